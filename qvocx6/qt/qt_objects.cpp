// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/qt_objects.h"

#include <QCache>
#include <QHash>
#include <QPixmap>

#include "qvocx6/base/control.h"

namespace qvocx6::qt {

// Converts the size to pixels as hundredths of a point times the vertical DPI over 7200 (72 points
// per inch × 100): 1000 hundredths at 96 DPI gives about 13 pixels.
QFont toQFont(const Font& font, Resolution res) {
  QFont f(QString::fromStdString(font.name()));
  f.setStyleHint(QFont::SansSerif);
  const auto hundredths = static_cast<std::int32_t>(font.sizeCy() / 100);
  // The pixel size is held at 1 or more, so a very small or zero size still yields a usable font.
  f.setPixelSize(std::max(1, mulDiv(hundredths, res.y, 7200)));
  // Rounds the weight down to a multiple of ten and keeps it within Qt's 100–900 scale, so 655
  // becomes 650 and 40 becomes 100.
  f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.weight() / 10 * 10, 100, 900)));
  f.setItalic(font.italic());
  f.setUnderline(font.underline());
  f.setStrikeOut(font.strikethrough());
  return f;
}

FontPtr fontFromQFont(const QFont& font) {
  // pointSizeF() is -1 for a font set by pixel size, so such fonts fall back to 8 points.
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
  FontPtr f = Font::create(font.family().toStdString(), points,
                           static_cast<std::int16_t>(font.weight()));
  f->setItalic(font.italic());
  f->setUnderline(font.underline());
  f->setStrikethrough(font.strikeOut());
  return f;
}

QImage toQImage(const Picture& picture) {
  // The cache's cost is each image's byte size, so it holds about 64 MiB of images and drops the
  // least recently used ones beyond that.
  static QCache<std::uint32_t, QImage> cache(64 * 1024 * 1024);
  if (const QImage* hit = cache.object(picture.handle())) return *hit;
  const int w = static_cast<int>(picture.pixelWidth());
  const int h = static_cast<int>(picture.pixelHeight());
  // Zero sizes, or a pixel buffer shorter than width × height, give a null image, which is not
  // cached.
  if (w <= 0 || h <= 0 || picture.pixels().size() < std::size_t(w) * std::size_t(h)) return {};
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    std::copy_n(picture.pixels().data() + std::size_t(y) * std::size_t(w), w,
                reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
  }
  // The cache owns the heap copy; the returned QImage shares its data with it.
  cache.insert(picture.handle(), new QImage(image), static_cast<qsizetype>(image.sizeInBytes()));
  return image;
}

PicturePtr pictureFromImage(const QImage& source, Resolution res) {
  if (source.isNull()) return nullptr;
  // ARGB32 makes each pixel one 32-bit word, the layout the picture's pixel vector stores, so rows
  // can be copied word for word.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint32_t> pixels(std::size_t(image.width()) * std::size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::copy_n(row, image.width(), pixels.data() + std::size_t(y) * std::size_t(image.width()));
  }
  PicturePtr picture = Picture::create(PictureKind::Bitmap, himetricFromPixelsX(image.width(), res),
                         himetricFromPixelsY(image.height(), res),
                         static_cast<std::uint32_t>(image.width()),
                         static_cast<std::uint32_t>(image.height()), std::move(pixels));
  // Every picture made from an image can later be named by its handle as a cursor.
  rememberCursorPicture(picture);
  return picture;
}

PicturePtr loadPictureFile(const QString& path, Resolution res) {
  QImage image;
  if (!image.load(path)) return nullptr;
  return pictureFromImage(image, res);
}

namespace {
// Weak pointers let a picture be freed while still registered; an expired entry then yields the
// arrow cursor.
QHash<std::uint32_t, std::weak_ptr<Picture>>& cursorPictures() {
  static QHash<std::uint32_t, std::weak_ptr<Picture>> pictures;
  return pictures;
}
}  // namespace

void rememberCursorPicture(const PicturePtr& picture) {
  if (picture) cursorPictures().insert(picture->handle(), picture);
}

QCursor toQCursor(std::uint32_t cursor) {
  switch (cursor) {
    case kCursorArrow:
      return Qt::ArrowCursor;
    case kCursorIBeam:
      return Qt::IBeamCursor;
    case kCursorWait:
      return Qt::WaitCursor;
    case kCursorCross:
      return Qt::CrossCursor;
    case kCursorUpArrow:
      return Qt::UpArrowCursor;
    case kCursorSizeNWSE:
      return Qt::SizeFDiagCursor;
    case kCursorSizeNESW:
      return Qt::SizeBDiagCursor;
    case kCursorSizeWE:
      return Qt::SizeHorCursor;
    case kCursorSizeNS:
      return Qt::SizeVerCursor;
    case kCursorSizeAll:
      return Qt::SizeAllCursor;
    case kCursorIcon:
      return Qt::PointingHandCursor;
    case kCursorNo:
      return Qt::ForbiddenCursor;
    case kCursorAppStarting:
      return Qt::BusyCursor;
    case kCursorHelp:
      return Qt::WhatsThisCursor;
    case kCursorSplitHorz:
      return Qt::SplitHCursor;
    case kCursorSplitVert:
      return Qt::SplitVCursor;
    default:
      break;
  }
  // A handle with no entry gives an empty weak pointer, so lock() returns null and the arrow is
  // used.
  if (const PicturePtr picture = cursorPictures().value(cursor).lock())
    return QCursor(QPixmap::fromImage(toQImage(*picture)));
  return Qt::ArrowCursor;
}

}  // namespace qvocx6::qt
