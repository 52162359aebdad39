// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/geometry.h"

namespace qvocx6::elastic {

/// The text as it reads once drawn: "&&" shows one "&", a single "&" only marks the
/// next character (drawn underlined) and is not shown.
std::string mnemonicDisplayText(std::string_view text);

/// The mnemonic of a tag text: the character after its first "&", or "*" when there is
/// none. Only ASCII characters serve as keys: a "&" at the end or before a character
/// outside ASCII also gives "*".
char tagMnemonic(std::string_view tag);

/// The part of a tag that is drawn: with TagSplit only the text before the first "|".
std::string_view tagLabelText(std::string_view tag, bool split);

/// Width of a text as drawn, given the text as written (mnemonic marks included: the
/// measurer measures mnemonicDisplayText of it).
using TextWidth = std::function<std::int32_t(std::string_view)>;

/// A piece of a line between tabs and where it starts along the line. Tabs stand at
/// every `tabStop` pixels from the line's start; a tab always moves on to the next one.
struct TabPiece {
  std::string_view text;
  std::int32_t x = 0;
};
std::vector<TabPiece> tabPieces(std::string_view line, std::int32_t tabStop,
                                const TextWidth& width);
/// The width of a line with its tabs expanded as tabPieces places them.
std::int32_t expandedWidth(std::string_view line, std::int32_t tabStop, const TextWidth& width);

/// One line of a laid-out text: the characters, the rectangle it is drawn into (the
/// text rectangle's width, one line high, cut to the band) and the extent the text
/// itself covers there (its measured width, aligned as drawn).
struct TextLine {
  std::string_view text;
  Rect rect;
  Rect extent;
};

/// A text laid out in a rectangle for a position 0..8 (left, centre, right in threes;
/// top, centre, bottom within each three).
struct TextBlock {
  /// The band the text occupies: its height is min(text height + 2, rectangle height),
  /// at the top, centred ((top + bottom - band) / 2) or at the bottom.
  Rect band;
  /// Horizontal alignment as drawText flags (kTextLeft, kTextCenter, kTextRight).
  std::uint32_t align = 0;
  /// Lines that reach into the band, top to bottom.
  std::vector<TextLine> lines;
};

/// Lays out a text: lines end at line feeds (a carriage return before one is dropped);
/// with word wrap, lines also break between words where the next word would pass the
/// rectangle's right edge (the blanks at a break are dropped; a word wider than the
/// rectangle stands alone on its line).
TextBlock layoutText(Rect r, std::string_view text, bool wordWrap, int position,
                     std::int32_t lineHeight, const TextWidth& width);

/// One pass of a caption style, drawn before the main text: a system colour at an offset.
struct StylePass {
  Point offset;
  std::uint8_t systemColor = 0;
};

/// Button shadow (16) and button highlight (20) passes of a CaptionStyle 0..4: raised
/// shadow (+1, +1) then highlight (-1, -1); inset the reverse; raised light highlight
/// at (-1, -1); inset light highlight at (+1, +1); flat none.
std::span<const StylePass> captionStylePasses(int captionStyle);

/// The grid help text shown in design mode while a grid has no divisions.
inline constexpr std::string_view kGridHelpText =
    "To use the Grid mode:\n  1) Set the GridRows and GridCols properties\n"
    "  2) Use Shift-Ctrl Drag to resize the grid\n  3) Use Shift-Ctrl-Right click to get grid "
    "menu";

}  // namespace qvocx6::elastic
