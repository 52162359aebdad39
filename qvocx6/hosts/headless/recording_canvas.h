// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "qvocx6/base/canvas.h"
#include "qvocx6/base/units.h"

namespace qvocx6::headless {

/// Text metrics that can be worked out by hand, at a vertical resolution dpi:
///   em      = MulDiv(size in 1/100 pt, dpi, 7200)   (8 pt at 96 dpi: 11)
///   height  = em + em / 4 (integer division)         (8 pt at 96 dpi: 13)
///   ascent  = em
///   advance = (em + 1) / 2 per character, + 1 when bold (8 pt at 96 dpi: 6)
/// A character is a UTF-8 code point; "&" prefixes are counted as written.
/// measureText gives (characters x advance, height) for one line; text with line
/// feeds measures its widest line and height x lines.
TextMetrics headlessMetrics(const Font& font, Resolution res);
Size headlessMeasure(std::string_view text, const Font& font, Resolution res);

/// Text in double quotes as the recording and the script runner print it: quotes,
/// backslashes, tabs, carriage returns and line feeds escaped with a backslash.
std::string quotedText(std::string_view s);
/// `s` with every byte outside printable ASCII, and the backslash, written as \\xHH,
/// for echoing untrusted text (binary bytes, NUL) on one line.
std::string printableText(std::string_view s);

/// A canvas that records every drawing operation as one line of text, such as
/// "fillRect 0 0 100 20 #D4D0C8". Colours print as #RRGGBB.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(Resolution res) : res_(res) {}

  void fillRect(Rect r, std::uint32_t rgb) override;
  void frameRect(Rect r, std::uint32_t rgb) override;
  void line(Point from, Point to, std::uint32_t rgb) override;
  void polygon(std::span<const Point> points, std::uint32_t fillRgb,
               std::uint32_t outlineRgb) override;
  void polyline(std::span<const Point> points, std::uint32_t rgb) override;
  void drawEdge(Rect r, EdgeStyle style) override;
  void invertRect(Rect r) override;
  void patternRect(Rect r) override;
  void xorPatternRect(Rect r) override;
  void drawText(Rect r, std::string_view text, const Font& font, std::uint32_t rgb,
                std::uint32_t flags) override;
  void drawRotatedText(Point origin, std::int32_t escapement, std::string_view text,
                       const Font& font, std::uint32_t rgb, Rect clip) override;
  Size measureText(std::string_view text, const Font& font) override;
  TextMetrics metrics(const Font& font) override;
  void drawPicture(Rect r, const Picture& picture) override;
  void tilePicture(Rect r, const Picture& picture) override;
  void focusRect(Rect r) override;
  void scrollArrow(Rect r, ArrowDirection direction, bool pushed) override;
  void clipTo(Rect r) override;
  void excludeClip(Rect r) override;
  void restoreClip() override;

  const std::vector<std::string>& ops() const { return ops_; }

 private:
  Resolution res_;
  std::vector<std::string> ops_;
};

}  // namespace qvocx6::headless
