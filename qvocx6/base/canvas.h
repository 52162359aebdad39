#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "font.h"
#include "geometry.h"
#include "picture.h"

namespace qvocx6 {

/// Line height and average width of a font as text measuring sees it.
struct TextMetrics {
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

/// The drawing operations the painters use. Colours are RGB (already translated
/// from host colours).
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fillRect(Rect r, std::uint32_t rgb) = 0;
  virtual void frameRect(Rect r, std::uint32_t rgb) = 0;
  virtual void line(Point from, Point to, std::uint32_t rgb) = 0;
  virtual void polygon(std::span<const Point> points, std::uint32_t fillRgb,
                       std::uint32_t outlineRgb) = 0;
  virtual void drawEdge(Rect r, EdgeStyle style) = 0;
  /// Inverts the area (XOR feedback, drawn twice to remove).
  virtual void invertRect(Rect r) = 0;
  /// Fills with the library's 8 x 8 pattern brush.
  virtual void patternRect(Rect r) = 0;
  virtual void drawText(Rect r, std::string_view text, const Font& font, std::uint32_t rgb,
                        std::uint32_t flags) = 0;
  virtual Size measureText(std::string_view text, const Font& font) = 0;
  virtual TextMetrics metrics(const Font& font) = 0;
  virtual void drawPicture(Rect r, const Picture& picture) = 0;
  virtual void focusRect(Rect r) = 0;
};

}  // namespace qvocx6
