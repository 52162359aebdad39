// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/headless/recording_canvas.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace qvocx6::headless {

namespace {

// Prints a rectangle as "L T R B", the form every rectangle takes in the recorded lines and in the
// output of the `rect` command.
std::string rectText(Rect r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
         " " + std::to_string(r.bottom);
}

std::string colorText(std::uint32_t rgb) {
  // The buffer holds exactly "#RRGGBB" and its terminating NUL. Example: 0x00C8D0D4 has red D4,
  // green D0 and blue C8, so it prints "#D4D0C8". Bits above the low 24 are not printed.
  char buf[8];
  // Colours arrive with red in the low byte.
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF,
                (rgb >> 16) & 0xFF);
  return buf;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each code point counts
// once. For example, "é" stored as C3 A9 counts 1, and "ab" counts 2.
std::size_t codePoints(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

const char* edgeName(EdgeStyle s) {
  switch (s) {
    case EdgeStyle::Raised:
      return "raised";
    case EdgeStyle::Sunken:
      return "sunken";
    case EdgeStyle::Etched:
      return "etched";
    case EdgeStyle::Bump:
      return "bump";
    case EdgeStyle::RaisedInner:
      return "raisedInner";
    case EdgeStyle::SunkenOuter:
      return "sunkenOuter";
  }
  // Reached only for a value outside the listed enumerators, which a switch over an enum can still
  // receive.
  return "?";
}

const char* arrowName(ArrowDirection d) {
  switch (d) {
    case ArrowDirection::Left:
      return "left";
    case ArrowDirection::Right:
      return "right";
    case ArrowDirection::Up:
      return "up";
    case ArrowDirection::Down:
      return "down";
  }
  return "?";
}

// Each point adds a leading space and "x,y", so the result is appended straight after the keyword.
// An empty span adds nothing, giving for example "polyline #000000".
std::string pointsText(std::span<const Point> points) {
  std::string s;
  for (const Point& p : points) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
  return s;
}

std::string outlineText(std::uint32_t rgb) {
  // kNoOutline prints as "none", so a missing outline is never read as a real colour.
  return rgb == kNoOutline ? "none" : colorText(rgb);
}

std::string pictureText(const Picture& picture) {
  // The picture kind is printed as its integer enum value, followed by the pixel size as "WxH".
  // The pixels themselves are not recorded.
  return std::to_string(static_cast<int>(picture.kind())) + " " +
         std::to_string(picture.pixelWidth()) + "x" + std::to_string(picture.pixelHeight());
}

}  // namespace

TextMetrics headlessMetrics(const Font& font, Resolution res) {
  // sizeCy / 100 gives the size in 1/100 pt, so sizeCy counts 1/10000 pt. The clamp keeps a
  // negative or huge size inside int32 before mulDiv. Example: 8 pt is 80000, giving 800, which
  // the header works through to em 11 at 96 dpi.
  const auto hundredths =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(font.sizeCy() / 100, 0, INT32_MAX));
  // std::max keeps em at zero or above, whatever mulDiv returns for the given resolution.
  const std::int32_t em = std::max(0, mulDiv(hundredths, res.y, 7200));
  TextMetrics m;
  m.height = em + em / 4;
  m.ascent = em;
  m.averageCharWidth = (em + 1) / 2 + (font.bold() ? 1 : 0);
  return m;
}

Size headlessMeasure(std::string_view text, const Font& font, Resolution res) {
  const TextMetrics m = headlessMetrics(font, res);
  // `lines` starts at 1, so empty text measures as one line tall with width 0.
  std::size_t widest = 0, lines = 1, start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      widest = std::max(widest, codePoints(text.substr(start, i - start)));
      if (i < text.size()) ++lines;
      start = i + 1;
    }
  }
  // A text of millions of characters measures as wide as 32 bits allow.
  const auto times = [](std::size_t count, std::int32_t unit) {
    // Capping the count at INT32_MAX keeps the 64-bit product within range even for the largest
    // unit. saturate32 then caps the result to 32 bits.
    const std::int64_t n = static_cast<std::int64_t>(
        std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
    return saturate32(n * unit);
  };
  return {times(widest, m.averageCharWidth), times(lines, m.height)};
}

void RecordingCanvas::fillRect(Rect r, std::uint32_t rgb) {
  // Every drawing call only appends one line to ops_. Nothing is rasterised, so the sequence of
  // ops is the whole result of painting.
  ops_.push_back("fillRect " + rectText(r) + " " + colorText(rgb));
}

void RecordingCanvas::frameRect(Rect r, std::uint32_t rgb) {
  ops_.push_back("frameRect " + rectText(r) + " " + colorText(rgb));
}

void RecordingCanvas::line(Point a, Point b, std::uint32_t rgb) {
  ops_.push_back("line " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                 std::to_string(b.x) + " " + std::to_string(b.y) + " " + colorText(rgb));
}

void RecordingCanvas::polygon(std::span<const Point> points, std::uint32_t fillRgb,
                              std::uint32_t outlineRgb) {
  ops_.push_back("polygon" + pointsText(points) + " " + colorText(fillRgb) + " " +
                 outlineText(outlineRgb));
}

void RecordingCanvas::polyline(std::span<const Point> points, std::uint32_t rgb) {
  ops_.push_back("polyline" + pointsText(points) + " " + colorText(rgb));
}

void RecordingCanvas::drawEdge(Rect r, EdgeStyle style) {
  ops_.push_back("edge " + rectText(r) + " " + edgeName(style));
}

void RecordingCanvas::invertRect(Rect r) {
  ops_.push_back("invert " + rectText(r));
}

void RecordingCanvas::patternRect(Rect r) {
  ops_.push_back("pattern " + rectText(r));
}

void RecordingCanvas::xorPatternRect(Rect r) {
  ops_.push_back("xorPattern " + rectText(r));
}

void RecordingCanvas::drawText(Rect r, std::string_view text, const Font& font, std::uint32_t rgb,
                               std::uint32_t flags) {
  // The font size is printed in whole points (sizeCy / 10000, truncated) and the flags as a
  // decimal number. The text and the font name go through quotedText, so spaces and line feeds
  // keep each op on a single line.
  ops_.push_back("text " + rectText(r) + " " + quotedText(text) + " " + quotedText(font.name()) +
                 " " + std::to_string(font.sizeCy() / 10000) + " " + colorText(rgb) + " " +
                 std::to_string(flags));
}

void RecordingCanvas::drawRotatedText(Point origin, std::int32_t escapement, std::string_view text,
                                      const Font& font, std::uint32_t rgb, Rect clip) {
  ops_.push_back("rotatedText " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " +
                 std::to_string(escapement) + " " + quotedText(text) + " " +
                 quotedText(font.name()) + " " + std::to_string(font.sizeCy() / 10000) + " " +
                 colorText(rgb) + " clip " + rectText(clip));
}

Size RecordingCanvas::measureText(std::string_view text, const Font& font) {
  // Measurement uses the same headless formulas at the resolution fixed at construction, so text
  // layout gives the same numbers on every run.
  return headlessMeasure(text, font, res_);
}

TextMetrics RecordingCanvas::metrics(const Font& font) {
  return headlessMetrics(font, res_);
}

void RecordingCanvas::drawPicture(Rect r, const Picture& picture) {
  ops_.push_back("picture " + rectText(r) + " " + pictureText(picture));
}

void RecordingCanvas::tilePicture(Rect r, const Picture& picture) {
  ops_.push_back("tilePicture " + rectText(r) + " " + pictureText(picture));
}

void RecordingCanvas::focusRect(Rect r) {
  ops_.push_back("focusRect " + rectText(r));
}

void RecordingCanvas::scrollArrow(Rect r, ArrowDirection direction, bool pushed) {
  // " pushed" is appended only when pushed is true; an unpushed arrow prints no state word.
  ops_.push_back("scrollArrow " + rectText(r) + " " + arrowName(direction) +
                 (pushed ? " pushed" : ""));
}

void RecordingCanvas::clipTo(Rect r) {
  // Clip changes are recorded in call order and are not tracked. restoreClip is recorded as just
  // another line, without checking that it matches an earlier clip.
  ops_.push_back("clip " + rectText(r));
}

void RecordingCanvas::excludeClip(Rect r) {
  ops_.push_back("exclude " + rectText(r));
}

void RecordingCanvas::restoreClip() {
  ops_.push_back("restoreClip");
}

// Bytes 0x20..0x7E other than the backslash pass through; all others become \xHH, built from the
// high and low nibble. For example, a line feed becomes "\x0A" and a backslash becomes "\x5C".
// Escaping the backslash keeps a literal "\x41" in the input distinguishable from an escaped byte.
std::string printableText(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

// Escapes the same five characters that tokenizeLine reads back. Any other control byte is copied
// through raw.
std::string quotedText(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

}  // namespace qvocx6::headless
