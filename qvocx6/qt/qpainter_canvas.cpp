// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/qpainter_canvas.h"

#include <QFontMetrics>
#include <QPolygon>

#include "qvocx6/base/control.h"
#include "qvocx6/base/system_colors.h"
#include "qvocx6/qt/qt_objects.h"

namespace qvocx6::qt {

namespace {

// Converts a library rectangle to a QRect of width and height, clamping a negative width or height
// to zero so an inverted rectangle comes out empty instead of flipped.
QRect qrect(Rect r) {
  return QRect(r.left, r.top, std::max(0, r.width()), std::max(0, r.height()));
}

// Copies the points into a QPolygon in order, reserving room first so the append loop does not
// regrow it.
QPolygon qpolygon(std::span<const Point> points) {
  QPolygon poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) poly.append(QPoint(p.x, p.y));
  return poly;
}

QString qtext(std::string_view s) {
  // The explicit length means the view needs no terminating null, and any embedded null characters
  // are kept.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The library's 8 x 8 drag pattern: every other pixel, as a dense brush gives it.
const QBrush& patternBrush(const QColor& ink) {
  // One brush is shared by every call and every canvas and is overwritten on each call, so a
  // caller must use the returned reference before asking for another ink.
  static QBrush brush;
  brush = QBrush(ink, Qt::Dense4Pattern);
  return brush;
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, Resolution res, const QPalette* palette,
                               Feedback feedback)
    : p_(painter), res_(res), palette_(palette), feedback_(feedback) {
  // Fills and lines must land on whole pixels, so that XOR drawing done twice over the same pixels
  // cancels exactly and the one-pixel edge strips stay sharp.
  p_.setRenderHint(QPainter::Antialiasing, false);
}

const QFont& QPainterCanvas::qfont(const Font& font) {
  // The key joins name, size, weight and a style bit set (italic 1, underline 2, strikethrough 4),
  // so an italic struck-through font ends in "/5"; fonts that differ in any of these get separate
  // entries.
  const QString key = QString::fromStdString(font.name()) + QLatin1Char('/') +
                      QString::number(font.sizeCy()) + QLatin1Char('/') +
                      QString::number(font.weight()) + QLatin1Char('/') +
                      QString::number((font.italic() ? 1 : 0) | (font.underline() ? 2 : 0) |
                                      (font.strikethrough() ? 4 : 0));
  auto it = fonts_.find(key);
  // A font is converted with toQFont at the canvas resolution only the first time its key is seen
  // during this canvas's life.
  if (it == fonts_.end()) it = fonts_.insert(key, toQFont(font, res_));
  return *it;
}

void QPainterCanvas::fillRect(Rect r, std::uint32_t rgb) {
  // In the feedback-only layer every ordinary drawing call returns here, leaving only
  // xorPatternRect to paint.
  if (!drawing()) return;
  if (!r.isEmpty()) p_.fillRect(qrect(r), qColor(rgb));
}

void QPainterCanvas::frameRect(Rect r, std::uint32_t rgb) {
  if (!drawing()) return;
  if (r.isEmpty()) return;
  const QColor c = qColor(rgb);
  // Four one-pixel strips inside the rectangle: for {0,0,10,5} the top row is y 0, the bottom row
  // y 4, the left column x 0 and the right column x 9.
  p_.fillRect(QRect(r.left, r.top, r.width(), 1), c);
  p_.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), c);
  p_.fillRect(QRect(r.left, r.top, 1, r.height()), c);
  p_.fillRect(QRect(r.right - 1, r.top, 1, r.height()), c);
}

void QPainterCanvas::line(Point from, Point to, std::uint32_t rgb) {
  if (!drawing()) return;
  // Width 0 is Qt's cosmetic pen, always one pixel wide whatever the painter's transform.
  p_.setPen(QPen(qColor(rgb), 0));
  p_.drawLine(from.x, from.y, to.x, to.y);
}

void QPainterCanvas::polygon(std::span<const Point> points, std::uint32_t fillRgb,
                             std::uint32_t outlineRgb) {
  if (!drawing()) return;
  if (points.empty()) return;
  p_.setBrush(qColor(fillRgb));
  // kNoOutline selects a fill with no outline at all.
  if (outlineRgb == kNoOutline)
    p_.setPen(Qt::NoPen);
  else
    p_.setPen(QPen(qColor(outlineRgb), 0));
  p_.drawPolygon(qpolygon(points));
  // The brush is reset so that later outline drawing on this painter is not filled with this
  // polygon's colour.
  p_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::polyline(std::span<const Point> points, std::uint32_t rgb) {
  if (!drawing()) return;
  // A polyline needs at least two points; fewer draws nothing.
  if (points.size() < 2) return;
  p_.setPen(QPen(qColor(rgb), 0));
  p_.drawPolyline(qpolygon(points));
}

// Light strips on the top row and left column stop one pixel short, so the dark bottom and right
// strips drawn after them own the corners. For {0,0,10,5}: light top x 0 to 8 and left y 0 to 3,
// dark bottom row y 4 and right column x 9. It has no drawing() check of its own; drawEdge makes
// it.
void QPainterCanvas::bevel(Rect r, std::uint32_t topLeft, std::uint32_t bottomRight) {
  if (r.isEmpty()) return;
  const QColor light = qColor(topLeft);
  const QColor dark = qColor(bottomRight);
  p_.fillRect(QRect(r.left, r.top, r.width() - 1, 1), light);
  p_.fillRect(QRect(r.left, r.top, 1, r.height() - 1), light);
  p_.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), dark);
  p_.fillRect(QRect(r.right - 1, r.top, 1, r.height()), dark);
}

void QPainterCanvas::drawEdge(Rect r, EdgeStyle style) {
  if (!drawing()) return;
  const std::uint32_t highlight = resolveColor(systemColor(20));
  const std::uint32_t light = resolveColor(systemColor(22));
  const std::uint32_t shadow = resolveColor(systemColor(16));
  const std::uint32_t dark = resolveColor(systemColor(21));
  // Two-pixel edges are an outer ring on r and an inner ring one pixel in; Etched and Bump pair
  // opposite ring orders, while RaisedInner and SunkenOuter draw a single ring.
  const Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  switch (style) {
    case EdgeStyle::Raised:
      bevel(r, light, dark);
      bevel(inner, highlight, shadow);
      break;
    case EdgeStyle::Sunken:
      bevel(r, shadow, highlight);
      bevel(inner, dark, light);
      break;
    case EdgeStyle::Etched:
      bevel(r, shadow, highlight);
      bevel(inner, highlight, shadow);
      break;
    case EdgeStyle::Bump:
      bevel(r, light, dark);
      bevel(inner, shadow, highlight);
      break;
    case EdgeStyle::RaisedInner:
      bevel(r, highlight, shadow);
      break;
    case EdgeStyle::SunkenOuter:
      bevel(r, shadow, highlight);
      break;
  }
}

void QPainterCanvas::invertRect(Rect r) {
  if (!drawing()) return;
  if (r.isEmpty()) return;
  p_.save();
  // XOR with white flips every colour bit, so inverting the same rectangle twice restores it; save
  // and restore keep the composition mode from leaking into later calls.
  p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p_.fillRect(qrect(r), Qt::white);
  p_.restore();
}

void QPainterCanvas::patternRect(Rect r) {
  if (!drawing()) return;
  if (r.isEmpty()) return;
  // A white ground under the black dense pattern gives an opaque alternating pattern, unlike the
  // XOR version below.
  p_.fillRect(qrect(r), Qt::white);
  p_.fillRect(qrect(r), patternBrush(Qt::black));
}

void QPainterCanvas::xorPatternRect(Rect r) {
  // There is no drawing() check here, so the feedback draws in both the Draw and Only layers; in
  // LeaveOut it is only recorded for feedbackLeftOut, and an empty rectangle records nothing.
  if (r.isEmpty()) return;
  if (feedback_ == Feedback::LeaveOut) {
    feedbackLeftOut_ = true;
    return;
  }
  p_.save();
  p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // Only the pattern's pixels are XORed with white, so every other pixel inverts and drawing the
  // same rectangle again erases the feedback.
  p_.fillRect(qrect(r), patternBrush(Qt::white));
  p_.restore();
}

void QPainterCanvas::drawText(Rect r, std::string_view text, const Font& font, std::uint32_t rgb,
                              std::uint32_t flags) {
  if (!drawing()) return;
  int qflags = 0;
  // Centre wins over right and vertical centre over bottom: kTextCenter with kTextRight gives
  // AlignHCenter; with neither, left and top.
  qflags |= (flags & kTextCenter) ? Qt::AlignHCenter : (flags & kTextRight) ? Qt::AlignRight
                                                                             : Qt::AlignLeft;
  qflags |= (flags & kTextVCenter) ? Qt::AlignVCenter : (flags & kTextBottom) ? Qt::AlignBottom
                                                                               : Qt::AlignTop;
  if (flags & kTextWordBreak) qflags |= Qt::TextWordWrap;
  if (flags & kTextSingleLine) qflags |= Qt::TextSingleLine;
  // Unless kTextNoPrefix is given, '&' underlines the next character as a mnemonic and "&&" shows
  // one ampersand.
  if (!(flags & kTextNoPrefix)) qflags |= Qt::TextShowMnemonic;
  p_.setFont(qfont(font));
  p_.setPen(qColor(rgb));
  p_.drawText(qrect(r), qflags, qtext(text));
}

void QPainterCanvas::drawRotatedText(Point origin, std::int32_t escapement, std::string_view text,
                                     const Font& font, std::uint32_t rgb, Rect clip) {
  if (!drawing()) return;
  p_.save();
  // The clip is intersected with any existing one; restore at the end undoes the clip, translation
  // and rotation together.
  p_.setClipRect(qrect(clip), Qt::IntersectClip);
  p_.translate(origin.x, origin.y);
  // Escapement turns counter-clockwise on the screen; Qt's rotation turns clockwise.
  p_.rotate(-escapement / 10.0);
  // Escapement is in tenths of a degree: 900 becomes rotate(-90), so the text runs upward from the
  // origin.
  const QFont& f = qfont(font);
  p_.setFont(f);
  p_.setPen(qColor(rgb));
  // A point given to drawText is the baseline, so placing it at the ascent puts the top of the
  // text at the origin.
  p_.drawText(QPoint(0, QFontMetrics(f).ascent()), qtext(text));
  p_.restore();
}

Size QPainterCanvas::measureText(std::string_view text, const Font& font) {
  const QFontMetrics fm(qfont(font));
  // Width is the widest line, height the line count times the font height: "ab\ncdef" measures
  // "cdef" by two lines; empty text is one empty line, width 0.
  const QStringList lines = qtext(text).split(QLatin1Char('\n'));
  int widest = 0;
  for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
  return {widest, static_cast<std::int32_t>(lines.size()) * fm.height()};
}

TextMetrics QPainterCanvas::metrics(const Font& font) {
  const QFontMetrics fm(qfont(font));
  return {fm.height(), fm.ascent(), fm.averageCharWidth()};
}

void QPainterCanvas::drawPicture(Rect r, const Picture& picture) {
  if (!drawing()) return;
  // A null image draws nothing; otherwise the image is scaled to fill r.
  const QImage image = toQImage(picture);
  if (!image.isNull() && !r.isEmpty()) p_.drawImage(qrect(r), image);
}

void QPainterCanvas::tilePicture(Rect r, const Picture& picture) {
  if (!drawing()) return;
  const QImage image = toQImage(picture);
  // A null image has zero size, and the loops below would then never advance, so it must return
  // here.
  if (image.isNull() || r.isEmpty()) return;
  p_.save();
  p_.setClipRect(qrect(r), Qt::IntersectClip);
  // Tiles start at r's top-left in steps of the image size; for a 100-pixel-wide r and a 32-pixel
  // image x runs 0, 32, 64, 96, and the clip cuts the last tile to 4 pixels.
  for (int y = r.top; y < r.bottom; y += image.height())
    for (int x = r.left; x < r.right; x += image.width()) p_.drawImage(QPoint(x, y), image);
  p_.restore();
}

void QPainterCanvas::focusRect(Rect r) {
  if (!drawing()) return;
  // Under 2 by 2 pixels there is no room for a frame. XOR with a dotted pen means a second
  // identical call erases the rectangle.
  if (r.width() < 2 || r.height() < 2) return;
  p_.save();
  p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  QPen pen(Qt::white, 0, Qt::DotLine);
  p_.setPen(pen);
  p_.setBrush(Qt::NoBrush);
  // With a cosmetic pen the outline covers width plus one pixels, so width - 1 keeps it inside r.
  p_.drawRect(r.left, r.top, r.width() - 1, r.height() - 1);
  p_.restore();
}

void QPainterCanvas::scrollArrow(Rect r, ArrowDirection direction, bool pushed) {
  if (!drawing()) return;
  if (r.isEmpty()) return;
  fillRect(r, resolveColor(systemColor(15)));
  drawEdge(r, pushed ? EdgeStyle::Sunken : EdgeStyle::Raised);
  // A filled triangle in button text, a third of the square across.
  const int side = std::max(2, std::min(r.width(), r.height()) / 3);
  const int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0);
  const int cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
  const int h = side / 2;
  Point tri[3];
  switch (direction) {
    case ArrowDirection::Left:
      tri[0] = {cx - h, cy}, tri[1] = {cx + h, cy - side}, tri[2] = {cx + h, cy + side};
      break;
    case ArrowDirection::Right:
      tri[0] = {cx + h, cy}, tri[1] = {cx - h, cy - side}, tri[2] = {cx - h, cy + side};
      break;
    case ArrowDirection::Up:
      tri[0] = {cx, cy - h}, tri[1] = {cx - side, cy + h}, tri[2] = {cx + side, cy + h};
      break;
    case ArrowDirection::Down:
      tri[0] = {cx, cy + h}, tri[1] = {cx - side, cy - h}, tri[2] = {cx + side, cy - h};
      break;
  }
  const std::uint32_t ink = resolveColor(systemColor(18));
  // The same ink for fill and outline makes the outline add the triangle's edge pixels.
  polygon(tri, ink, ink);
}

void QPainterCanvas::clipTo(Rect r) {
  // Each clipTo and excludeClip pushes a painter state that only restoreClip pops, so calls must
  // pair, and pen, font or mode set in between are rolled back as well.
  p_.save();
  p_.setClipRect(qrect(r), Qt::IntersectClip);
}

void QPainterCanvas::excludeClip(Rect r) {
  // Without clipping, the starting region is the painter's whole window rectangle, from which r is
  // cut.
  const QRegion current = p_.hasClipping() ? p_.clipRegion() : QRegion(p_.window());
  p_.save();
  p_.setClipRegion(current.subtracted(QRegion(qrect(r))));
}

void QPainterCanvas::restoreClip() {
  p_.restore();
}

std::uint32_t QPainterCanvas::resolveColor(OleColor c) {
  return resolveWith(palette_, c);
}

std::uint32_t QPainterCanvas::resolveWith(const QPalette* palette, OleColor c) {
  // A plain colour, or any colour when there is no palette, goes through colorToRgb; the low byte
  // of a system colour picks its palette role.
  if (!isSystemColor(c) || !palette) return colorToRgb(c);
  const QPalette& pal = *palette;
  switch (c & 0xFF) {
    case syscolor::MenuBar:
      return rgbOf(pal.color(QPalette::Window));
    case syscolor::WindowBackground:
      return rgbOf(pal.color(QPalette::Base));
    case syscolor::MenuText:
      return rgbOf(pal.color(QPalette::WindowText));
    case syscolor::WindowText:
      return rgbOf(pal.color(QPalette::Text));
    case syscolor::Highlight:
      return rgbOf(pal.color(QPalette::Highlight));
    case syscolor::HighlightText:
      return rgbOf(pal.color(QPalette::HighlightedText));
    case syscolor::ButtonFace:
      return rgbOf(pal.color(QPalette::Button));
    case syscolor::ButtonShadow:
      return rgbOf(pal.color(QPalette::Dark));
    case syscolor::GrayText:
      // Gray text takes the palette's Text colour from the Disabled group.
      return rgbOf(pal.color(QPalette::Disabled, QPalette::Text));
    case syscolor::ButtonText:
      return rgbOf(pal.color(QPalette::ButtonText));
    case syscolor::ButtonHighlight:
      return rgbOf(pal.color(QPalette::Light));
    case syscolor::ButtonDarkShadow:
      return rgbOf(pal.color(QPalette::Shadow));
    case syscolor::ButtonLight:
      return rgbOf(pal.color(QPalette::Midlight));
    case syscolor::InfoText:
      return rgbOf(pal.color(QPalette::ToolTipText));
    case syscolor::InfoBackground:
      return rgbOf(pal.color(QPalette::ToolTipBase));
    default:
      // System colours with no palette role here fall back to colorToRgb.
      return colorToRgb(c);
  }
}

}  // namespace qvocx6::qt
