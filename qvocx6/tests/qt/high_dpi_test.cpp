// SPDX-License-Identifier: LGPL-3.0-or-later
// The component widgets at a fractional device pixel ratio (the test runs with
// QT_SCALE_FACTOR=1.5): geometry stays in logical pixels, as at ratio 1, and the
// drawing is sharp (edges land on whole device pixels, without blended colours).
#include <QLineEdit>
#include <QSet>
#include <QtTest>

#include "qvocx6/qt/elastic_widget.h"
#include "qvocx6/qt/index_tab_widget.h"
#include "qvocx6/tests/qt/settle.h"

namespace {

// The colours along one row of device pixels.
QSet<QRgb> rowColours(const QImage& image, int y, int from, int to) {
  QSet<QRgb> colours;
  for (int x = from; x < to; ++x) colours.insert(image.pixel(x, y));
  return colours;
}

}  // namespace

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void logicalGeometryAndSharpEdges() {
    QvElasticWidget elastic;
    elastic.setProperty("AutoSizeChildren", 1);  // even, side by side
    elastic.setProperty("BorderWidth", 6);
    elastic.setProperty("ChildSpacing", 4);
    auto* a = new QLineEdit(&elastic);
    auto* b = new QLineEdit(&elastic);
    elastic.resize(306, 100);
    elastic.show();
    settle(elastic);
    QVERIFY2(qFuzzyCompare(elastic.devicePixelRatioF(), 1.5),
             qPrintable(QString::number(elastic.devicePixelRatioF())));
    // In logical pixels: a 6-pixel border, a 4-pixel gap, two equal halves.
    QCOMPARE(a->geometry().left(), 6);
    QCOMPARE(b->geometry().right(), 306 - 6 - 1);
    QCOMPARE(b->geometry().left() - a->geometry().right() - 1, 4);
    QCOMPARE(a->width(), b->width());

    // Down the gap between the children, across the 3-D edge at the top: drawn without
    // antialiasing, so the column meets the edge's two colours and the face, never a
    // blend of two of them.
    const QImage image = elastic.grab().toImage();
    QCOMPARE(image.size(), QSize(459, 150));
    const int gapX = (a->geometry().right() + 1 + b->geometry().left()) * 3 / 4;
    QSet<QRgb> column;
    for (int y = 0; y < 60; ++y) column.insert(image.pixel(gapX, y));
    QVERIFY2(column.size() <= 3, qPrintable(QString::number(column.size())));
    // The face across the gap is one flat colour.
    QCOMPARE(rowColours(image, 75, (a->geometry().right() + 1) * 3 / 2 + 1,
                        b->geometry().left() * 3 / 2 - 1)
                 .size(),
             1);
  }

  void indexTabClientAreaInLogicalPixels() {
    QvIndexTabWidget tabs;
    tabs.setProperty("Caption", "One|Two|Three");
    auto* page = new QLineEdit(&tabs);
    tabs.resize(300, 160);
    tabs.show();
    settle(tabs);
    // The client area the component reports (in twips, 15 to a logical pixel) lies in
    // the widget's logical size, not in its 1.5 times larger device size, and the page
    // fills it.
    const QRect client(tabs.property("ClientLeft").toInt() / 15,
                       tabs.property("ClientTop").toInt() / 15,
                       tabs.property("ClientWidth").toInt() / 15,
                       tabs.property("ClientHeight").toInt() / 15);
    QVERIFY(client.width() > 280 && client.height() > 100);
    QVERIFY(QRect(0, 0, 300, 160).contains(client));
    QVERIFY(client.contains(page->geometry()));
    QVERIFY(page->width() >= client.width() - 2 && page->height() >= client.height() - 2);
  }
};

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
