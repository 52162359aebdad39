// SPDX-License-Identifier: LGPL-3.0-or-later
// The gallery as a person uses it: scan a file, switch to design mode and edit a
// control, save the form and load it back, and scan again.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/hosts/qt/gallery/gallery_window.h"

using namespace qvocx6;
using namespace qvocx6::qt;
using namespace qvocx6::qt::gallery;

class GalleryJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GalleryWindow> window;
  QTemporaryDir dir;

  QtForm& form() { return window->page(0).form(); }
  QTableWidget* results() { return window->findChild<QTableWidget*>("scanResults"); }
  template <class W>
  W* control(const char* name) {
    FormItem* i = form().item(name);
    return i ? qobject_cast<W*>(i->widget.data()) : nullptr;
  }
  void scanFile(const QString& path) {
    auto* file = control<QLineEdit>("txtFile");
    QVERIFY(file);
    file->setText(path);
    QTest::mouseClick(control<QPushButton>("cmdScan"), Qt::LeftButton);
  }
  QString cell(int row, int column) {
    const QTableWidgetItem* i = results()->item(row, column);
    return i ? i->text() : QString();
  }

 private slots:
  void init() {
    window = std::make_unique<GalleryWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void cleanup() { window.reset(); }

  void scanningAFileListsItsLinesAndFields() {
    const QString path = dir.filePath("list.csv");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("a, b\r\n\"x, y\",2,,3\r\n   spaced    out\r\n");
    f.close();
    scanFile(path);
    QCOMPARE(results()->rowCount(), 3);
    // RN, NF, L, F(1).. per row; quotes matched, the pair of commas an empty field.
    const QStringList rows[] = {{"0", "2", "a, b", "a", "b"},
                                {"1", "4", "\"x, y\",2,,3", "\"x, y\"", "2", "", "3"},
                                {"2", "2", "   spaced    out", "spaced", "out"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < rows[r].size(); ++c) QCOMPARE(cell(r, c), rows[r][c]);
    QCOMPARE(control<QProgressBar>("prgScan")->value(), 100);
    QVERIFY(window->findChild<QLabel*>("scanStatus")->text().startsWith("3 line"));
  }

  void aFileThatCannotBeOpenedIsReported() {
    scanFile(dir.filePath("missing.txt"));
    QCOMPARE(results()->rowCount(), 0);
    QCOMPARE(window->findChild<QLabel*>("scanStatus")->text(),
             QString("Scanner error 1: Can't open file"));
  }

  // In design mode a click selects instead of scanning, and the property panel moves
  // the control; the edited form saves, loads back and scans again.
  // The grid sample is built from its four children: its gaps must fall inside the
  // boundaries, or they become empty divisions and a boundary drag grows a blank band
  // instead of the neighbouring row or column.
  void elasticGridSampleIsTwoByTwo() {
    const DispatchPtr grid = window->page(1).form().object("Elastic3");
    QVERIFY(grid);
    for (const char* axis : {"GridRows", "GridCols"}) {
      Variant v;
      QVERIFY(!failed(getByName(*grid, axis, v)));
      QCOMPARE(v.i2Value(), std::int16_t{2});
    }
  }

  void designEditSaveLoadAndScanAgain() {
    window->setDesignMode(true);
    auto* scan = control<QPushButton>("cmdScan");
    QTest::mouseClick(&form(), Qt::LeftButton, {}, scan->geometry().center());
    QCOMPARE(results()->rowCount(), 0);
    QVERIFY(form().selected() && form().selected()->name == "cmdScan");
    QTableWidget* props = window->page(0).properties().table();
    const QList<QTableWidgetItem*> left = props->findItems("Left", Qt::MatchExactly);
    QCOMPARE(left.size(), 1);
    const Resolution r = form().resolution();
    props->item(left[0]->row(), 1)->setText(QString::number(twipsFromPixelsX(300, r)));
    QCOMPARE(scan->x(), 300);
    // A refused value is reported and changes nothing.
    const QList<QTableWidgetItem*> size = props->findItems("FontSize", Qt::MatchExactly);
    const QString before = props->item(size[0]->row(), 1)->text();
    props->item(size[0]->row(), 1)->setText("-3");
    QCOMPARE(window->statusBar()->currentMessage(), QString("cmdScan.FontSize: error 380"));
    QCOMPARE(props->item(size[0]->row(), 1)->text(), before);

    const QString saved = dir.filePath("gallery.qvform");
    QVERIFY(window->saveForm(saved));
    window->setDesignMode(false);
    QVERIFY(window->loadForm(saved));
    QCOMPARE(control<QPushButton>("cmdScan")->x(), 300);
    const QString path = dir.filePath("one.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("only line\n");
    f.close();
    scanFile(path);
    QCOMPARE(results()->rowCount(), 1);
    QCOMPARE(cell(0, 2), QString("only line"));
  }
};

QTEST_MAIN(GalleryJourneyTest)
#include "gallery_journey_test.moc"
