// SPDX-License-Identifier: LGPL-3.0-or-later
// The QPainter canvas's pixels for the operations whose geometry the painters rely
// on: clipping, exclusion, XOR feedback, tiling, polygons without a pen, edges,
// rotated text and host colours.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "qvocx6/base/control.h"
#include "qvocx6/qt/qpainter_canvas.h"

using namespace qvocx6;
using namespace qvocx6::qt;

namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

QImage paint(const std::function<void(Canvas&)>& draw, const QPalette* palette = nullptr) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  QPainterCanvas canvas(p, {96, 96}, palette);
  draw(canvas);
  return image;
}

PicturePtr checker2x2() {
  // Red, blue / blue, red (ARGB).
  return Picture::create(PictureKind::Bitmap, 53, 53, 2, 2,
                         {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000});
}

}  // namespace

class QPainterCanvasTest : public QObject {
  Q_OBJECT

 private slots:
  void clipsNarrowAndRestore() {
    const QImage img = paint([](Canvas& c) {
      c.clipTo({10, 10, 20, 20});
      c.excludeClip({12, 12, 14, 14});
      c.fillRect({0, 0, 40, 40}, kRed);
      c.restoreClip();
      c.restoreClip();
      c.fillRect({30, 30, 32, 32}, kBlue);
    });
    QCOMPARE(img.pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(img.pixelColor(19, 19), QColor(Qt::red));
    QCOMPARE(img.pixelColor(20, 20), QColor(Qt::white));  // right and bottom lie outside
    QCOMPARE(img.pixelColor(12, 12), QColor(Qt::white));  // excluded
    QCOMPARE(img.pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(img.pixelColor(31, 31), QColor(Qt::blue));   // clip restored
  }

  // Feedback drawn twice leaves no trace.
  void xorFeedbackRemovesItself_data() {
    QTest::addColumn<bool>("pattern");
    QTest::newRow("invert") << false;
    QTest::newRow("pattern") << true;
  }
  void xorFeedbackRemovesItself() {
    QFETCH(bool, pattern);
    const QImage before = paint([](Canvas& c) { c.fillRect({5, 5, 35, 35}, kRed); });
    const QImage once = paint([&](Canvas& c) {
      c.fillRect({5, 5, 35, 35}, kRed);
      pattern ? c.xorPatternRect({0, 10, 40, 14}) : c.invertRect({0, 10, 40, 14});
    });
    const QImage twice = paint([&](Canvas& c) {
      c.fillRect({5, 5, 35, 35}, kRed);
      for (int i = 0; i < 2; ++i)
        pattern ? c.xorPatternRect({0, 10, 40, 14}) : c.invertRect({0, 10, 40, 14});
    });
    QVERIFY(once != before);
    QCOMPARE(twice, before);
  }

  void tilesAreCutAtTheRectangle() {
    const QImage img = paint([](Canvas& c) { c.tilePicture({1, 1, 6, 4}, *checker2x2()); });
    QCOMPARE(img.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(img.pixelColor(2, 1), QColor(Qt::blue));
    QCOMPARE(img.pixelColor(3, 1), QColor(Qt::red));   // second copy
    QCOMPARE(img.pixelColor(5, 3), QColor(Qt::red));   // third column, second row
    QCOMPARE(img.pixelColor(6, 1), QColor(Qt::white)); // cut at the right edge
    QCOMPARE(img.pixelColor(1, 4), QColor(Qt::white)); // and at the bottom
  }

  void stretchedPicturesFillTheRectangle() {
    const QImage img = paint([](Canvas& c) { c.drawPicture({0, 0, 20, 20}, *checker2x2()); });
    QCOMPARE(img.pixelColor(4, 4), QColor(Qt::red));
    QCOMPARE(img.pixelColor(15, 4), QColor(Qt::blue));
    QCOMPARE(img.pixelColor(15, 15), QColor(Qt::red));
    QCOMPARE(img.pixelColor(25, 25), QColor(Qt::white));
  }

  void polygonsWithoutPenAreFilledOnly() {
    const Point square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    const QImage img = paint([&](Canvas& c) { c.polygon(square, kRed, kNoOutline); });
    const QImage outlined = paint([&](Canvas& c) { c.polygon(square, kRed, kBlue); });
    QCOMPARE(img.pixelColor(20, 20), QColor(Qt::red));
    QCOMPARE(img.pixelColor(20, 10), QColor(Qt::red));
    QCOMPARE(outlined.pixelColor(20, 10), QColor(Qt::blue));
  }

  // Raised edges are light above and left, dark below and right; sunken the reverse.
  void edgesShadeTheirSides() {
    const QImage raised = paint([](Canvas& c) { c.drawEdge({5, 5, 35, 35}, EdgeStyle::Raised); });
    const QImage sunken = paint([](Canvas& c) { c.drawEdge({5, 5, 35, 35}, EdgeStyle::Sunken); });
    QVERIFY(raised.pixelColor(20, 6).lightness() > raised.pixelColor(20, 33).lightness());
    QVERIFY(sunken.pixelColor(20, 6).lightness() < sunken.pixelColor(20, 33).lightness());
    QCOMPARE(raised.pixelColor(20, 20), QColor(Qt::white));  // the inside is untouched
  }

  // Text turned to read upward stays in its clip and runs up from its origin.
  void rotatedTextReadsUpwardInsideItsClip() {
    const FontPtr font = Font::create("Sans Serif", 10);
    const QImage img = paint([&](Canvas& c) {
      c.drawRotatedText({10, 38}, kTextReadsUp, "HHHH", *font, 0, {8, 2, 30, 39});
    });
    int top = 40, bottom = -1, left = 40, right = -1;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (img.pixelColor(x, y).lightness() < 128) {
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    QVERIFY(bottom >= 0);
    QVERIFY(bottom - top > right - left);  // taller than wide: it runs up the page
    QVERIFY(top >= 2 && bottom <= 38 && left >= 8 && right < 30);
  }

  void systemColoursComeFromThePalette() {
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(1, 2, 3));
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter p(&image);
    QPainterCanvas withPalette(p, {96, 96}, &pal);
    QPainterCanvas withoutPalette(p, {96, 96});
    QCOMPARE(withPalette.resolveColor(systemColor(15)), 0x030201u);
    QCOMPARE(withoutPalette.resolveColor(systemColor(15)), colorToRgb(systemColor(15)));
    QCOMPARE(withPalette.resolveColor(0x123456), 0x123456u);  // plain colours pass as they are
  }
};

QTEST_MAIN(QPainterCanvasTest)
#include "qpainter_canvas_test.moc"
