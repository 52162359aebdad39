// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/caption_text.h"

#include <algorithm>
#include <limits>

#include "qvocx6/base/canvas.h"
#include "qvocx6/elastic/layout_types.h"

namespace qvocx6::elastic {

namespace {

constexpr std::uint8_t kButtonShadow = 16;
constexpr std::uint8_t kButtonHighlight = 20;

bool isBlank(char c) {
  return c == ' ';
}

// The end of the word after `i` (blanks before it included); `i` at the end when no
// word follows.
std::size_t nextWordEnd(std::string_view p, std::size_t i) {
  std::size_t next = i;
  while (next < p.size() && isBlank(p[next])) ++next;
  if (next == p.size()) return i;
  while (next < p.size() && !isBlank(p[next])) ++next;
  return next;
}

// The end of the `count`-th word after `i`, stopping early at the last one.
std::size_t wordEndAfter(std::string_view p, std::size_t i, std::size_t count) {
  for (; count > 0; --count) {
    const std::size_t next = nextWordEnd(p, i);
    if (next == i) break;
    i = next;
  }
  return i;
}

// The lines of one paragraph (no line feeds inside), at most `maxLines` of them. A line
// takes words while its width fits; the words are tried in growing steps (1, 2, 4...
// words more, back to 1 after a miss), so a line of n bytes is measured O(log^2 n)
// times rather than once per word.
void wrapParagraph(std::string_view p, bool wordWrap, std::int32_t maxWidth, const TextWidth& width,
                   std::size_t maxLines, std::vector<std::string_view>& out) {
  if (out.size() >= maxLines) return;
  if (!wordWrap) {
    out.push_back(p);
    return;
  }
  std::size_t start = 0;
  for (;;) {
    // The first word always stands on the line, with the blanks before it.
    std::size_t end = nextWordEnd(p, start);
    if (end == start) end = p.size();
    for (std::size_t step = 1;;) {
      const std::size_t next = wordEndAfter(p, end, step);
      if (next == end) break;
      if (width(p.substr(start, next - start)) <= maxWidth) {
        end = next;
        step *= 2;
      } else if (step == 1) {
        break;
      } else {
        step = 1;
      }
    }
    out.push_back(p.substr(start, end - start));
    while (end < p.size() && isBlank(p[end])) ++end;
    if (end >= p.size() || out.size() >= maxLines) return;
    start = end;
  }
}

}  // namespace

std::string mnemonicDisplayText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      ++i;  // the next character shows (a doubled "&" shows one)
      if (i == text.size()) break;
    }
    out += text[i];
  }
  return out;
}

char tagMnemonic(std::string_view tag) {
  const std::size_t amp = tag.find('&');
  if (amp == std::string_view::npos || amp + 1 == tag.size()) return '*';
  const auto c = static_cast<unsigned char>(tag[amp + 1]);
  return c < 0x80 ? static_cast<char>(c) : '*';
}

std::string_view tagLabelText(std::string_view tag, bool split) {
  return split ? tag.substr(0, tag.find('|')) : tag;
}

std::vector<TabPiece> tabPieces(std::string_view line, std::int32_t tabStop,
                                const TextWidth& width) {
  std::vector<TabPiece> pieces;
  std::int32_t x = 0;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view piece = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
    pieces.push_back({piece, x});
    if (tab == std::string_view::npos) break;
    // Widths and tab stops from outside input saturate rather than overflow.
    if (!piece.empty()) x = saturate32(std::int64_t{x} + width(piece));
    if (tabStop > 0) x = saturate32((std::int64_t{x} / tabStop + 1) * tabStop);
    start = tab + 1;
  }
  return pieces;
}

std::int32_t expandedWidth(std::string_view line, std::int32_t tabStop, const TextWidth& width) {
  if (line.find('\t') == std::string_view::npos) return width(line);
  const TabPiece last = tabPieces(line, tabStop, width).back();
  return saturate32(std::int64_t{last.x} + (last.text.empty() ? 0 : width(last.text)));
}

TextBlock layoutText(Rect r, std::string_view text, bool wordWrap, int position,
                     std::int32_t lineHeight, const TextWidth& width) {
  position = std::clamp(position, 0, 8);
  // Lines past those that fill the rectangle change neither the band nor what is
  // drawn, so a huge caption is laid out only as far as it shows.
  const std::size_t maxLines =
      lineHeight > 0 ? static_cast<std::size_t>(std::max(r.height(), 0) / lineHeight) + 2
                     : std::numeric_limits<std::size_t>::max();
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; lines.size() < maxLines;) {
    const std::size_t lf = text.find('\n', start);
    std::string_view p = text.substr(start, lf == std::string_view::npos ? lf : lf - start);
    if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
    wrapParagraph(p, wordWrap, r.width(), width, maxLines, lines);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }

  TextBlock block;
  const std::int64_t textHeight = static_cast<std::int64_t>(lines.size()) * lineHeight;
  const auto band = static_cast<std::int32_t>(std::min<std::int64_t>(textHeight + 2, r.height()));
  // Edges are worked out in 64 bits and held to 32: a rectangle at the ends of the range
  // keeps its band and lines there.
  block.band = {r.left, r.top, r.right, saturate32(std::int64_t{r.top} + band)};
  if (position % 3 == 1) {
    block.band.top = saturate32((std::int64_t{r.top} + r.bottom - band) / 2);
  } else if (position % 3 == 2) {
    block.band.top = saturate32(std::int64_t{r.bottom} - band);
  }
  block.band.bottom = saturate32(std::int64_t{block.band.top} + band);
  const int horizontal = position / 3;
  block.align = horizontal == 1 ? kTextCenter : horizontal == 2 ? kTextRight : kTextLeft;

  std::int64_t y = block.band.top;
  for (const std::string_view line : lines) {
    if (y >= block.band.bottom || lineHeight <= 0) break;
    TextLine l;
    l.text = line;
    l.rect = {r.left, static_cast<std::int32_t>(y), r.right,
              saturate32(std::min<std::int64_t>(y + lineHeight, block.band.bottom))};
    const std::int64_t w = width(line);
    const std::int64_t left = horizontal == 1   ? r.left + (std::int64_t{r.right} - r.left - w) / 2
                              : horizontal == 2 ? r.right - w
                                                : r.left;
    l.extent = {saturate32(left), l.rect.top, saturate32(left + w), l.rect.bottom};
    block.lines.push_back(l);
    y += lineHeight;
  }
  return block;
}

std::span<const StylePass> captionStylePasses(int captionStyle) {
  static constexpr StylePass kRaised[] = {{{1, 1}, kButtonShadow}, {{-1, -1}, kButtonHighlight}};
  static constexpr StylePass kInset[] = {{{1, 1}, kButtonHighlight}, {{-1, -1}, kButtonShadow}};
  static constexpr StylePass kRaisedLight[] = {{{-1, -1}, kButtonHighlight}};
  static constexpr StylePass kInsetLight[] = {{{1, 1}, kButtonHighlight}};
  switch (captionStyle) {
    case csRaised:
      return kRaised;
    case csInset:
      return kInset;
    case csRaisedLight:
      return kRaisedLight;
    case csInsetLight:
      return kInsetLight;
    default:
      return {};
  }
}

}  // namespace qvocx6::elastic
