// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "qvocx6/base/export.h"
#include "qvocx6/base/font.h"
#include "qvocx6/base/geometry.h"
#include "qvocx6/base/picture.h"

namespace qvocx6 {

/// Line height and average width of a font as text measuring sees it.
struct QVOCX6_EXPORT TextMetrics {
  std::int32_t height = 0;
  std::int32_t ascent = 0;
  std::int32_t averageCharWidth = 0;
};

/// Edge styles for drawEdge.
enum class EdgeStyle : std::uint8_t { Raised, Sunken, Etched, Bump, RaisedInner, SunkenOuter };

/// Text placement flags for drawText.
enum TextFlags : std::uint32_t {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextVCenter = 4,
  kTextBottom = 8,
  kTextWordBreak = 16,
  kTextSingleLine = 32,
  kTextNoPrefix = 64,
};

/// Which way a scroll-arrow button points.
enum class ArrowDirection : std::uint8_t { Left, Right, Up, Down };

/// Text direction for drawRotatedText, in the platform's tenths of a degree,
/// counter-clockwise: 900 reads upward, 2700 downward.
inline constexpr std::int32_t kTextReadsUp = 900;
inline constexpr std::int32_t kTextReadsDown = 2700;

/// An outline colour meaning "no pen": the polygon is filled only.
inline constexpr std::uint32_t kNoOutline = 0xFFFFFFFFu;

/// The drawing operations the painters use. Colours are RGB with red in the low byte,
/// translated from host colours through resolveColor.
///
/// Clipping is a stack: clipTo and excludeClip narrow the current clip until the
/// matching restoreClip; every drawing operation is cut to the current clip.
class QVOCX6_EXPORT Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fillRect(Rect r, std::uint32_t rgb) = 0;
  virtual void frameRect(Rect r, std::uint32_t rgb) = 0;
  virtual void line(Point from, Point to, std::uint32_t rgb) = 0;
  /// A closed polygon filled with fillRgb and outlined with outlineRgb (kNoOutline:
  /// no pen).
  virtual void polygon(std::span<const Point> points, std::uint32_t fillRgb,
                       std::uint32_t outlineRgb) = 0;
  /// An open line through the points, 1 pixel wide; the last point is not drawn.
  virtual void polyline(std::span<const Point> points, std::uint32_t rgb) = 0;
  virtual void drawEdge(Rect r, EdgeStyle style) = 0;
  /// Inverts the area (XOR feedback, drawn twice to remove).
  virtual void invertRect(Rect r) = 0;
  /// Fills with the library's 8 x 8 pattern brush.
  virtual void patternRect(Rect r) = 0;
  /// XORs the pattern brush onto the area: the feedback of a dragged bar, removed by
  /// drawing it again.
  virtual void xorPatternRect(Rect r) = 0;
  virtual void drawText(Rect r, std::string_view text, const Font& font, std::uint32_t rgb,
                        std::uint32_t flags) = 0;
  /// One line of text whose baseline-side top-left corner is `origin`, turned by
  /// `escapement` tenths of a degree counter-clockwise, cut to `clip`. No "&"
  /// processing: the caller removes mnemonics and underlines them itself.
  virtual void drawRotatedText(Point origin, std::int32_t escapement, std::string_view text,
                               const Font& font, std::uint32_t rgb, Rect clip) = 0;
  virtual Size measureText(std::string_view text, const Font& font) = 0;
  virtual TextMetrics metrics(const Font& font) = 0;
  /// Draws the picture stretched into `r`.
  virtual void drawPicture(Rect r, const Picture& picture) = 0;
  /// Copies of the picture at natural size from the top-left of `r`, row after row,
  /// cut at the right and bottom of `r`.
  virtual void tilePicture(Rect r, const Picture& picture) = 0;
  virtual void focusRect(Rect r) = 0;
  /// A scroll-arrow button filling the square `r`.
  virtual void scrollArrow(Rect r, ArrowDirection direction, bool pushed) = 0;

  /// Narrows the clip to `r` until the matching restoreClip.
  virtual void clipTo(Rect r) = 0;
  /// Removes `r` from the clip until the matching restoreClip.
  virtual void excludeClip(Rect r) = 0;
  /// Undoes the last clipTo or excludeClip.
  virtual void restoreClip() = 0;

  /// RGB of a host colour. System colours come from the host's scheme; the default
  /// is the library's fixed table.
  virtual std::uint32_t resolveColor(OleColor c);
};

/// Undoes a clip change when it goes out of scope.
class QVOCX6_EXPORT ClipScope {
 public:
  ClipScope(Canvas& c, Rect r, bool exclude = false) : canvas_(c) {
    exclude ? canvas_.excludeClip(r) : canvas_.clipTo(r);
  }
  ~ClipScope() { canvas_.restoreClip(); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Canvas& canvas_;
};

}  // namespace qvocx6
