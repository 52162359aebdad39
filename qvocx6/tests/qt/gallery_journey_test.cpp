// SPDX-License-Identifier: LGPL-3.0-or-later
// The gallery as a person uses it: scan a file, switch to design mode and edit a
// control, save the form and load it back, and scan again; what Save and Load do with
// file names, other pages' forms and unsaved changes.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "qvocx6/hosts/qt/gallery/gallery_window.h"
#include "qvocx6/qt/index_tab_widget.h"

using namespace qvocx6;
using namespace qvocx6::qt;
using namespace qvocx6::qt::gallery;

class GalleryJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GalleryWindow> window;
  QTemporaryDir dir;

  QTableWidget* results() { return window->findChild<QTableWidget*>("scanResults"); }
  template <class W>
  W* control(const char* name) {
    return window->page(0).control<W>(QString::fromLatin1(name));
  }
  void scanFile(const QString& path) {
    auto* file = control<QLineEdit>("txtFile");
    QVERIFY(file);
    file->setText(path);
    QTest::mouseClick(control<QPushButton>("cmdScan"), Qt::LeftButton);
  }
  // Drags the inner row (or column) boundary of the elastic page's grid 20 pixels on,
  // in user mode.
  void dragGridBoundary(bool rows) {
    GalleryPage& page = window->page(1);
    QWidget* grid = page.control("Elastic3");
    QCoreApplication::processEvents();
    (void)grid->grab();
    const QRect a = page.control("txtNorthWest")->geometry();
    const QRect b = page.control("cmdSouthEast")->geometry();
    // The middle of the gap between the north-west and south-east children.
    const QPoint gap((a.right() + b.left()) / 2, (a.bottom() + b.top()) / 2);
    const QPoint from = rows ? QPoint(a.center().x(), gap.y()) : QPoint(gap.x(), a.center().y());
    const QPoint by = rows ? QPoint(0, 20) : QPoint(20, 0);
    QTest::mousePress(grid, Qt::LeftButton, {}, from);
    QTest::mouseMove(grid, from + by / 2);
    QTest::mouseMove(grid, from + by);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, from + by);
    QCoreApplication::processEvents();
    (void)grid->grab();
  }
  QString cell(int row, int column) {
    const QTableWidgetItem* i = results()->item(row, column);
    return i ? i->text() : QString();
  }
  // Writes a property through the page's panel, as a person enters it: typed, or an
  // enumeration's value picked in its drop-down.
  static void edit(GalleryPage& page, const char* control, const char* property,
                   const QString& value) {
    QWidget* w = page.control(QString::fromLatin1(control));
    QVERIFY(w);
    page.properties().showWidget(w);
    QWidget* editor = page.properties().editor(QString::fromLatin1(property));
    QVERIFY2(editor, property);
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      const int at = box->findData(value.toInt());
      QVERIFY(at >= 0);
      box->setCurrentIndex(at);
      emit box->activated(at);
      return;
    }
    QVERIFY(page.properties().edit(QString::fromLatin1(property), value));
  }
  static int number(GalleryPage& page, const char* control, const char* property) {
    const QWidget* w = page.control(QString::fromLatin1(control));
    return w ? w->property(property).toInt() : -1;
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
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
    // Lines are numbered from 1.
    const QStringList rows[] = {{"1", "2", "a, b", "a", "b"},
                                {"2", "4", "\"x, y\",2,,3", "\"x, y\"", "2", "", "3"},
                                {"3", "2", "   spaced    out", "spaced", "out"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < rows[r].size(); ++c) QCOMPARE(cell(r, c), rows[r][c]);
    QCOMPARE(control<QProgressBar>("prgScan")->value(), 100);
    QVERIFY(window->findChild<QLabel*>("scanStatus")->text().startsWith("3 line"));
  }

  // A long scan runs inside one Action write; the window still repaints meanwhile, and
  // what it shows then is the rows so far.
  void theTableFillsWhileTheScanRuns() {
    const QString path = dir.filePath("long.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 200000; ++i) f.write("alpha beta gamma\n");
    f.close();
    int rowsSeen = -1;
    QString statusSeen;
    QTimer::singleShot(0, this, [&] {
      rowsSeen = results()->rowCount();
      statusSeen = window->findChild<QLabel*>("scanStatus")->text();
    });
    scanFile(path);
    QVERIFY(statusSeen.startsWith("Scanning"));
    QVERIFY(rowsSeen > 0);
    QVERIFY(window->findChild<QLabel*>("scanStatus")->text().startsWith("200000 line"));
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
    const QWidget* grid = window->page(1).control("Elastic3");
    QVERIFY(grid);
    for (const char* axis : {"GridRows", "GridCols"}) QCOMPARE(grid->property(axis).toInt(), 2);
  }

  // Both inner boundaries of the grid are splitters in user mode: a drag of the row
  // boundary grows the top row, of the column boundary the left column.
  void bothGridBoundariesDragInUserMode() {
    window->showPage(1);
    QWidget* nw = window->page(1).control("txtNorthWest");
    const struct {
      const char* boundary;
      bool rows;
    } cases[] = {{"row", true}, {"column", false}};
    for (const auto& c : cases) {
      const QRect a = nw->geometry();
      dragGridBoundary(c.rows);
      const int grown = c.rows ? nw->height() - a.height() : nw->width() - a.width();
      QVERIFY2(grown >= 10, c.boundary);
    }
  }

  // Using the components in user mode changes no setting the person made: a scan, a
  // tab click, a boundary drag leave nothing to save; an edit in design mode does.
  void usingTheFormsLeavesNothingToSave() {
    {
      QFile f(dir.filePath("use.txt"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("one two\n");
    }
    scanFile(dir.filePath("use.txt"));
    QCOMPARE(results()->rowCount(), 1);
    window->showPage(1);
    dragGridBoundary(false);
    window->showPage(2);
    QTest::mouseClick(window->page(2).findChild<QPushButton*>("tab1"), Qt::LeftButton);
    QCOMPARE(number(window->page(2), "Tab1", "CurrTab"), 1);
    for (int i = 0; i < window->pageCount(); ++i)
      QVERIFY2(!window->hasUnsavedChanges(window->page(i)), qPrintable(window->page(i).title()));
    // A move in design mode is an edit, seen before and after leaving design mode.
    window->setDesignMode(true);
    window->showPage(3);
    GalleryPage& host = window->page(3);
    auto* move = host.control<QPushButton>("cmdMove");
    QTest::mouseClick(move, Qt::LeftButton);
    QCOMPARE(host.selected(), move);
    const QPoint from = move->rect().center();
    QTest::mousePress(move, Qt::LeftButton, {}, from);
    QTest::mouseMove(move, from + QPoint(15, 15));
    QTest::mouseRelease(move, Qt::LeftButton, {}, from + QPoint(15, 15));
    QVERIFY(window->hasUnsavedChanges(host));
    // The moved control comes over its siblings.
    QWidget* topmost = nullptr;
    for (QObject* o : move->parentWidget()->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible()) topmost = w;
    QCOMPARE(topmost, move);
    window->setDesignMode(false);
    QVERIFY(window->hasUnsavedChanges(host));
    QVERIFY(!window->hasUnsavedChanges(window->page(0)));
  }

  void designEditSaveLoadAndScanAgain() {
    window->setDesignMode(true);
    GalleryPage& page = window->page(0);
    auto* scan = control<QPushButton>("cmdScan");
    QTest::mouseClick(scan, Qt::LeftButton);
    QCOMPARE(results()->rowCount(), 0);
    QCOMPARE(page.selected(), scan);
    QCOMPARE(page.properties().shown(), scan);
    QVERIFY(page.properties().edit("text", "&Scan it"));
    QCOMPARE(scan->text(), QString("&Scan it"));
    QCOMPARE(window->statusBar()->currentMessage(), QString("cmdScan.text set"));
    const QString saved = dir.filePath("gallery.qvform");
    QVERIFY(window->saveForm(saved));
    scan->setText("changed after the save");
    window->setDesignMode(false);
    {
      QFile sample(dir.filePath("two.txt"));
      QVERIFY(sample.open(QIODevice::WriteOnly));
      sample.write("first\nsecond\n");
    }
    scanFile(dir.filePath("two.txt"));
    QCOMPARE(results()->rowCount(), 2);
    // A loaded form starts without the rows of the scan before it.
    QVERIFY(window->loadForm(saved));
    QCOMPARE(results()->rowCount(), 0);
    QCOMPARE(window->findChild<QLabel*>("scanStatus")->text(), QString("Ready."));
    QCOMPARE(control<QPushButton>("cmdScan")->text(), QString("&Scan it"));
    const QString path = dir.filePath("one.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("only line\n");
    f.close();
    scanFile(path);
    QCOMPARE(results()->rowCount(), 1);
    QCOMPARE(cell(0, 2), QString("only line"));
  }

  // A form read from a file sets the page's own controls too: the mode list shows the
  // loaded elastic's mode, not the one chosen before the load.
  void loadingShowsTheLoadedModeInThePageControls() {
    window->showPage(1);
    GalleryPage& page = window->page(1);
    auto* modes = page.findChild<QComboBox*>("elasticMode");
    QVERIFY(modes);
    edit(page, "Elastic1", "AutoSizeChildren", "8");
    QCOMPARE(modes->currentText(), QString("azGrid"));
    const QString saved = dir.filePath("grid.qvform");
    QVERIFY(window->saveForm(saved));
    modes->setCurrentIndex(1);
    QCOMPARE(number(page, "Elastic1", "AutoSizeChildren"), 1);
    QVERIFY(window->loadForm(saved));
    QCOMPARE(number(page, "Elastic1", "AutoSizeChildren"), 8);
    QCOMPARE(modes->currentText(), QString("azGrid"));
    // Laying the loaded children out when they are painted is no change to save, and
    // the index tab page's form loads whole (no pages added while it loads).
    QTest::qWait(20);
    QVERIFY(!window->hasUnsavedChanges(page));
    window->showPage(2);
    const QString tabs = dir.filePath("tabs.qvform");
    QVERIFY(window->saveForm(tabs));
    QVERIFY2(window->loadForm(tabs), qPrintable(window->lastProblem()));
    QTest::qWait(20);
    QVERIFY(!window->hasUnsavedChanges(window->page(2)));
  }

  // What the panel edits on a plain control is saved with the form, counts as a
  // change and loads back: each kind of row on each class of control. A file whose
  // properties are not the control's, or not of their types, is refused whole.
  void plainControlPropertiesRoundTrip() {
    window->showPage(3);
    GalleryPage& page = window->page(3);
    const struct {
      const char* control;
      const char* property;
      const char* value;
    } cases[] = {
        {"lblHint", "wordWrap", "True"},
        {"lblHint", "margin", "7"},
        {"lblHint", "textFormat", "RichText"},
        {"lblHint", "toolTip", "a hint"},
        {"cmdMove", "flat", "True"},
        {"cmdMove", "autoRepeatDelay", "420"},
        {"txtName", "echoMode", "Password"},
        {"txtName", "maxLength", "12"},
        {"txtName", "placeholderText", "Name"},
        {"chkActive", "tristate", "True"},
        {"chkActive", "enabled", "False"},
        {"prgLevel", "format", "%v of %m"},
        {"prgLevel", "orientation", "Vertical"},
        {"prgLevel", "maximum", "250"},
    };
    const QString file = dir.filePath("plain.qvform");
    for (const auto& c : cases) {
      const QString what = QString("%1.%2").arg(c.control, c.property);
      QWidget* w = page.control(c.control);
      QVERIFY2(w, c.control);
      page.properties().showWidget(w);
      QVERIFY(window->saveForm(file));
      const QVariant before = w->property(c.property);
      QVERIFY2(page.properties().edit(c.property, c.value), qPrintable(what));
      const QVariant edited = w->property(c.property);
      QVERIFY2(edited != before, qPrintable(what));
      QVERIFY2(window->hasUnsavedChanges(page), qPrintable(what));
      QVERIFY(window->saveForm(file));
      w->setProperty(c.property, before);
      QVERIFY(window->loadForm(file));
      QVERIFY2(w->property(c.property) == edited, qPrintable(what));
      w->setProperty(c.property, before);
    }
    // Refused: an unknown name, a value of another type, a key that is no enumerator.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    QVERIFY(good.contains("\"widget\""));
    page.control<QLineEdit>("txtName")->setMaxLength(5);
    for (const char* bad : {R"({"noSuch": 1})", R"({"maxLength": "12"})", R"({"maxLength": 1.5})",
                            R"({"echoMode": "Sideways"})", R"([1])"}) {
      QJsonDocument doc = QJsonDocument::fromJson(good);
      QJsonObject root = doc.object();
      QJsonArray controls = root["controls"].toArray();
      for (qsizetype i = 0; i < controls.size(); ++i) {
        QJsonObject c = controls[i].toObject();
        if (c["name"] != "txtName") continue;
        c["widget"] = QJsonDocument::fromJson(bad).isArray()
                          ? QJsonValue(QJsonDocument::fromJson(bad).array())
                          : QJsonValue(QJsonDocument::fromJson(bad).object());
        controls[i] = c;
      }
      root["controls"] = controls;
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(QJsonDocument(root).toJson());
      f.close();
      QVERIFY2(!window->loadForm(file), bad);
      QCOMPARE(page.control<QLineEdit>("txtName")->maxLength(), 5);
    }
  }

  // Another page's form is refused by name and leaves this page's form working.
  void anotherPagesFormIsRefused() {
    window->showPage(1);
    const QString elastic = dir.filePath("elastic.qvform");
    QVERIFY(window->saveForm(elastic));
    window->showPage(2);
    QVERIFY(!window->loadForm(elastic));
    QVERIFY(window->lastProblem().contains("Elastic page"));
    QCOMPARE(window->statusBar()->currentMessage(), window->lastProblem());
    GalleryPage& tabs = window->page(2);
    QVERIFY(tabs.control("Tab1") && !tabs.control("txtFirst"));
    auto* second = window->page(2).findChild<QPushButton*>("tab1");
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(number(tabs, "Tab1", "CurrTab"), 1);
    QVERIFY(second->isChecked());
    // Neither a file that is no form at all.
    const QString junk = dir.filePath("junk.qvform");
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a form");
    f.close();
    QVERIFY(!window->loadForm(junk));
    QVERIFY(tabs.control("Tab1"));
  }

  // Save adds the form extension to a bare name, so that the Load dialog's filter
  // shows the file, and the dialogs open in the folder last used.
  void saveAddsTheExtensionAndRemembersTheFolder() {
    const struct {
      const char* given;
      const char* written;
    } cases[] = {{"bare", "bare.qvform"},          {"named.qvform", "named.qvform"},
                 {"upper.QVFORM", "upper.QVFORM"}, {"other.json", "other.json.qvform"},
                 {"form.v2", "form.v2.qvform"},    {"my.backup", "my.backup.qvform"}};
    for (const auto& c : cases) {
      QVERIFY(window->saveForm(dir.filePath(c.given)));
      QVERIFY2(QFile::exists(dir.filePath(c.written)), c.written);
    }
    for (const char* plain : {"bare", "form.v2", "my.backup"})
      QVERIFY(!QFile::exists(dir.filePath(plain)));
    // A failure says why, and a page switch clears the message.
    const struct {
      QString path;
      const char* because;
    } failures[] = {{dir.filePath("no/such/folder/x.qvform"), "does not exist"},
                    {dir.filePath("box.qvform"), "it is a folder"}};
    QVERIFY(QDir(dir.path()).mkpath("box.qvform"));
    for (const auto& f : failures) {
      QVERIFY(!window->saveForm(f.path));
      QVERIFY2(window->lastProblem().contains(f.because), qPrintable(window->lastProblem()));
    }
    QVERIFY(!window->loadForm(dir.filePath("missing.qvform")));
    QVERIFY2(window->lastProblem().contains("no such file"), qPrintable(window->lastProblem()));
    QCOMPARE(window->statusBar()->currentMessage(), window->lastProblem());
    window->showPage(2);
    QCOMPARE(window->statusBar()->currentMessage(), QString());
    QCOMPARE(window->lastFolder(), QFileInfo(dir.path()).absoluteFilePath());
    QString opened;
    window->setFileChooser([&](bool, const QString& folder) {
      opened = folder;
      return QString();
    });
    GalleryWindow again;
    again.setFileChooser([&](bool, const QString& folder) {
      opened = folder;
      return QString();
    });
    again.loadInteractively();
    QCOMPARE(opened, window->lastFolder());
  }

  // The dialogs keep "Files of type" on Forms while the person moves between folders:
  // by double-clicking a folder, by typing its name (which must enter it, not save a
  // file named after it with the extension added), by going back up.
  void theFileDialogKeepsItsFilterWhileNavigating() {
    QTemporaryDir top;
    QVERIFY(QDir(top.path()).mkpath("sub/deeper"));
    for (const bool save : {true, false}) {
      const auto dialog = GalleryWindow::formFileDialog(window.get(), save, top.path());
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      QVERIFY(types && name);
      QCOMPARE(types->currentText(), QString("Forms (*.qvform)"));
      auto* view = dialog->findChild<QListView*>("listView");
      QVERIFY(view);
      QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
      const QModelIndex sub = view->model()->index(0, 0, view->rootIndex());
      QCOMPARE(sub.data().toString(), QString("sub"));
      const QPoint at = view->visualRect(sub).center();
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
      QTRY_COMPARE(dialog->directory().dirName(), QString("sub"));
      QCOMPARE(types->currentText(), QString("Forms (*.qvform)"));
      name->setFocus();
      QTest::keyClicks(name, "deeper");
      QTest::keyClick(name, Qt::Key_Return);
      QTRY_COMPARE(dialog->directory().dirName(), QString("deeper"));
      QVERIFY(dialog->isVisible());
      QCOMPARE(types->currentText(), QString("Forms (*.qvform)"));
      QCOMPARE(dialog->selectedNameFilter(), QString("Forms (*.qvform)"));
      QTest::keyClick(name, Qt::Key_Up, Qt::AltModifier);
      QTRY_COMPARE(dialog->directory().dirName(), QString("sub"));
      QCOMPARE(types->currentText(), QString("Forms (*.qvform)"));
    }
  }

  // Unsaved changes are offered for saving before a load and on closing: Cancel
  // keeps everything, Discard goes on, Save writes the form to its file first.
  void unsavedChangesAreOfferedForSaving() {
    GalleryPage& page = window->page(0);
    const QString file = dir.filePath("scanner.qvform");
    QVERIFY(window->saveForm(file));
    const struct {
      QMessageBox::StandardButton answer;
      bool closes;
      bool fileHasEdit;
    } cases[] = {{QMessageBox::Cancel, false, false},
                 {QMessageBox::Discard, true, false},
                 {QMessageBox::Save, true, true}};
    for (const auto& c : cases) {
      QVERIFY(window->loadForm(file));
      QVERIFY(!window->hasUnsavedChanges(page));
      int asked = 0;
      window->setSavePrompt([&](GalleryPage& p) {
        ++asked;
        return &p == &page ? c.answer : QMessageBox::Cancel;
      });
      int chosen = 0;
      window->setFileChooser([&](bool, const QString&) {
        ++chosen;
        return QString();  // the person then cancels the load
      });
      edit(page, "cmdScan", "text", "Edited");
      QVERIFY(window->hasUnsavedChanges(page));
      window->loadInteractively();
      QCOMPARE(asked, 1);
      QCOMPARE(chosen, c.answer == QMessageBox::Cancel ? 0 : 1);
      // Closing asks again unless the changes were saved.
      QCOMPARE(window->close(), c.closes);
      QCOMPARE(asked, c.fileHasEdit ? 1 : 2);
      std::vector<FormFileEntry> check;
      QVERIFY(readWidgetForm(file, check) == kOk);
      const auto scan = std::find_if(check.begin(), check.end(),
                                     [](const FormFileEntry& e) { return e.name == "cmdScan"; });
      QVERIFY(scan != check.end());
      QCOMPARE(scan->text == "Edited", c.fileHasEdit);
      if (c.fileHasEdit) QVERIFY(!window->hasUnsavedChanges(page));
      window->show();
    }
  }

  // The window as first shown has nothing to save, whichever pages were visited, and
  // fits the screen's available area.
  void aFreshWindowHasNoChangesAndFitsTheScreen() {
    for (int i = 0; i < window->pageCount(); ++i) {
      window->showPage(i);
      QTest::qWait(20);
    }
    for (int i = 0; i < window->pageCount(); ++i)
      QVERIFY2(!window->hasUnsavedChanges(window->page(i)), qPrintable(window->page(i).title()));
    // At the smallest size the panel's values stay in sight: the panel does not scroll
    // with the page.
    window->resize(window->minimumSize());
    for (int i = 0; i < window->pageCount(); ++i) {
      window->showPage(i);
      QCoreApplication::processEvents();
      QWidget* values = window->page(i).properties().table()->viewport();
      QVERIFY(values->isVisible());
      QCOMPARE(values->visibleRegion().boundingRect(), values->rect());
      QVERIFY(window->page(i).properties().table()->columnWidth(1) >= 60);
    }
    const QRect room = window->screen()->availableGeometry();
    QVERIFY(window->frameGeometry().height() <= room.height());
    QVERIFY(window->frameGeometry().width() <= room.width());
  }

  // Alt+letter reaches one thing on each page: the menus, the controls' captions and
  // tags, and the index tabs' captions use each mnemonic letter once.
  void mnemonicsDoNotClash() {
    auto letters = [](const QString& text) {
      QString out;
      for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') out += text[i + 1].toUpper();
        ++i;
      }
      return out;
    };
    QString menus;
    for (QAction* a : window->menuBar()->actions()) menus += letters(a->text());
    QCOMPARE(menus, QString("FH"));
    for (int i = 0; i < window->pageCount(); ++i) {
      QString used = menus;
      for (QWidget* w : window->page(i).controls()) {
        // A caption, a button's or a label's text, and the Tag an elastic draws.
        const QString text = w->property("Caption").isValid() ? w->property("Caption").toString()
                             : qobject_cast<QLineEdit*>(w)    ? QString()
                                                              : w->property("text").toString();
        used += letters(text + "|" + w->property("Tag").toString());
      }
      for (QLabel* l : window->page(i).below()->findChildren<QLabel*>())
        if (l->buddy()) used += letters(l->text());
      for (const QChar c : used)
        QVERIFY2(used.count(c) == 1, qPrintable(window->page(i).title() + ": " + used));
    }
  }

  // Each tab has a page: a Caption of ten tabs gets pages for the new ones, and the
  // seventh tab shows its own.
  void everyTabGetsItsOwnPage() {
    window->showPage(2);
    GalleryPage& page = window->page(2);
    edit(page, "Tab1", "Caption", "One|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten");
    auto* tab = page.control<QvIndexTabWidget>("Tab1");
    QCOMPARE(tab->hostedWidgets().size(), 10);
    edit(page, "Tab1", "CurrTab", "6");
    QTest::qWait(20);
    QLabel* seventh = nullptr;
    for (QWidget* w : tab->hostedWidgets())
      if (auto* l = qobject_cast<QLabel*>(w); l && l->text().startsWith("Seven:")) seventh = l;
    QVERIFY(seventh);
    const QRect shown(seventh->mapTo(window.get(), QPoint()), seventh->size());
    const QRect whole(tab->mapTo(window.get(), QPoint()), tab->size());
    QVERIFY(whole.intersects(shown));
  }
  // The form follows the window: a wider and taller window gives the form, the
  // elastics in it and their children more room.
  void theFormFollowsTheWindow() {
    window->showPage(1);
    GalleryPage& page = window->page(1);
    const QStringList names{"Form1", "Elastic1", "txtFirst", "Elastic3", "cmdSouthEast"};
    auto sizes = [&] {
      QCoreApplication::processEvents();
      (void)page.grab();
      QList<QSize> out;
      for (const QString& n : names) out << page.control(n)->size();
      return out;
    };
    window->resize(1000, 680);
    const QList<QSize> before = sizes();
    window->resize(1400, 900);
    const QList<QSize> after = sizes();
    for (qsizetype i = 0; i < names.size(); ++i)
      QVERIFY2(after[i].width() > before[i].width(), qPrintable(names[i]));
    QVERIFY(after[0].height() > before[0].height());
    QVERIFY(after[3].height() > before[3].height());
  }

  // Every AutoSizeChildren mode places the sample's children differently, and at the
  // window's default size each child lies inside the sample with room to show itself.
  void everyLayoutModeShowsOnTheSample() {
    window->resize(1040, 700);
    window->showPage(1);
    GalleryPage& page = window->page(1);
    auto* modes = page.findChild<QComboBox*>("elasticMode");
    QWidget* sample = page.control("Elastic1");
    QList<QList<QRect>> seen;
    for (int mode = 0; mode < modes->count(); ++mode) {
      modes->setCurrentIndex(mode);
      QCOMPARE(sample->property("AutoSizeChildren").toInt(), mode);
      QCoreApplication::processEvents();
      (void)sample->grab();
      QList<QRect> places;
      // Inside the sample's border.
      const int border = sample->property("BorderWidth").toInt();
      const QRect client = sample->rect().adjusted(border, border, -border, -border);
      for (QWidget* w : sample->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName().isEmpty()) continue;
        places << w->geometry();
        const QString what = modes->itemText(mode) + " " + w->objectName();
        QVERIFY2(client.contains(w->geometry()), qPrintable(what));
        QVERIFY2(w->width() >= 40 && w->height() >= 16, qPrintable(what));
      }
      QVERIFY2(!seen.contains(places), qPrintable(modes->itemText(mode)));
      seen << places;
    }
  }

  // The panel edits an enumeration through a drop-down of its names, a flag through a
  // check box; a value the component refuses is reported in its own words and the
  // editor shows the value kept.
  void thePanelWritesAndReportsRefusals() {
    window->showPage(1);
    GalleryPage& page = window->page(1);
    auto* first = page.control<QLineEdit>("txtFirst");
    page.properties().showWidget(first);
    auto* echo = qobject_cast<QComboBox*>(page.properties().editor("echoMode"));
    QVERIFY(echo);
    QCOMPARE(echo->currentText(), QString("Normal"));
    QVERIFY(page.properties().edit("echoMode", "Password"));
    QCOMPARE(first->echoMode(), QLineEdit::Password);
    // The wheel over an editor without the focus leaves its value alone.
    {
      QWheelEvent wheel(QPointF(5, 5), echo->mapToGlobal(QPointF(5, 5)), {}, {0, -120},
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(echo, &wheel);
      QCOMPARE(first->echoMode(), QLineEdit::Password);
      QCOMPARE(echo->currentText(), QString("Password"));
    }
    // A colour's swatch names a system colour beside its value, and only then.
    QWidget* sample = page.control("Elastic1");
    page.properties().showWidget(sample);
    auto* back = qobject_cast<QPushButton*>(page.properties().editor("BackColor"));
    QVERIFY(back);
    QVERIFY(sample->setProperty("BackColorSystem", "ButtonFace"));
    QVERIFY2(back->text().endsWith("ButtonFace"), qPrintable(back->text()));
    QVERIFY(page.properties().edit("BackColor", "#123456"));
    QCOMPARE(back->text(), QString("#123456"));
    page.properties().showWidget(page.control("Elastic2"));
    QVERIFY(qobject_cast<QCheckBox*>(page.properties().editor("Splitter")));
    QVERIFY(page.properties().edit("Splitter", "False"));
    QCOMPARE(page.control("Elastic2")->property("Splitter").toBool(), false);
    // The panel's names are shown whole, and Tab leaves the table.
    QTableWidget* table = page.properties().table();
    QVERIFY(!table->tabKeyNavigation());
    const QFontMetrics metrics(table->font());
    QVERIFY(table->columnWidth(0) >= metrics.horizontalAdvance("ForeColorDisabled"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    table->setFocus();
    table->setCurrentCell(1, 0);  // Left
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), page.properties().editor("Left"));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != table &&
            !table->isAncestorOf(QApplication::focusWidget()));

    QWidget* grid = page.control("Elastic3");
    page.properties().showWidget(grid);
    QVERIFY(page.properties().edit("GridRows", "-1"));
    QCOMPARE(window->statusBar()->currentMessage(),
             QString("Elastic3.GridRows: Invalid property value"));
    QCOMPARE(grid->property("GridRows").toInt(), 2);
    QCOMPARE(qobject_cast<QLineEdit*>(page.properties().editor("GridRows"))->text(), QString("2"));
  }

  // A tab chosen with the mouse moves the page's Current tab buttons and the panel.
  void theCurrentTabControlsFollowAClick() {
    window->showPage(2);
    GalleryPage& page = window->page(2);
    auto* tab = page.control("Tab1");
    page.properties().showWidget(tab);
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(tab);
    QVERIFY(strip && strip->childCount() >= 3);
    const QRect third = strip->child(2)->rect();
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->mapFromGlobal(third.center()));
    QCOMPARE(tab->property("CurrTab").toInt(), 2);
    QVERIFY(page.findChild<QPushButton*>("tab2")->isChecked());
    QVERIFY(!page.findChild<QPushButton*>("tab0")->isChecked());
    QCOMPARE(qobject_cast<QLineEdit*>(page.properties().editor("CurrTab"))->text(), QString("2"));
  }
  // Design mode reaches into the components: a click selects a control inside an
  // elastic or a page of an index tab, a handle drag sizes a control where its
  // container keeps places, and where an elastic lays its children out the gallery
  // says so instead of fighting it.
  void designModeSelectsAndSizesControlsInsideComponents() {
    window->setDesignMode(true);
    window->showPage(3);
    GalleryPage& host = window->page(3);
    QVERIFY(host.form().designMode());
    auto* name = host.control<QLineEdit>("txtName");
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(host.selected(), name);
    QCOMPARE(host.properties().shown(), name);
    const QSize before = name->size();
    auto drag = [&](GalleryPage& page, QPoint from, QPoint by) {
      QWidget* under = page.childAt(from);
      QVERIFY(under);
      QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(&page, from));
      QTest::mouseMove(under, under->mapFrom(&page, from + by));
      QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(&page, from + by));
    };
    drag(host, host.handleRects().at(4).center(), {30, 10});  // the bottom right handle
    QCOMPARE(name->size(), before + QSize(30, 10));
    QTest::qWait(20);
    QCOMPARE(name->size(), before + QSize(30, 10));  // azNone keeps it
    // The panel shows the new size.
    QCOMPARE(qobject_cast<QLineEdit*>(host.properties().editor("Width"))->text(),
             QString::number(name->width()));

    window->showPage(1);
    GalleryPage& elastic = window->page(1);
    QVERIFY(elastic.control<QvComponentWidget>("Elastic1")->designMode());
    auto* first = elastic.control<QLineEdit>("txtFirst");
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(elastic.selected(), first);
    drag(elastic, first->mapTo(&elastic, first->rect().center()), {0, 40});
    QVERIFY2(window->statusBar()->currentMessage().contains("puts txtFirst back"),
             qPrintable(window->statusBar()->currentMessage()));

    // A selected component moves by the band inside its frame, where its container
    // keeps places (the sample set to azNone). The mode list then keeps the place.
    auto* modes = elastic.findChild<QComboBox*>("elasticMode");
    modes->setCurrentIndex(0);
    auto* inner = elastic.control<QWidget>("Elastic4");
    QTest::mouseClick(inner, Qt::LeftButton);
    QCOMPARE(elastic.selected(), inner);
    const QRect was = inner->geometry();
    drag(elastic, inner->mapTo(&elastic, QPoint(2, inner->height() / 4)), {-30, 12});
    QCOMPARE(inner->geometry(), was.translated(-30, 12));
    modes->setCurrentIndex(1);
    modes->setCurrentIndex(0);
    QCOMPARE(inner->geometry(), was.translated(-30, 12));
    // A loaded form's places too.
    const QString saved = dir.filePath("moved.qvform");
    QVERIFY(window->saveForm(saved));
    inner->move(0, 0);
    QVERIFY(window->loadForm(saved));
    modes->setCurrentIndex(3);
    modes->setCurrentIndex(0);
    QCOMPARE(inner->geometry(), was.translated(-30, 12));

    window->showPage(2);
    GalleryPage& tabs = window->page(2);
    auto* general = tabs.control<QLabel>("lblGeneral");
    QTest::mouseClick(general, Qt::LeftButton);
    QCOMPARE(tabs.selected(), general);
  }
};

QTEST_MAIN(GalleryJourneyTest)
#include "gallery_journey_test.moc"
