// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/canvas.h"
#include "qvocx6/elastic/grid_divisions.h"
#include "qvocx6/elastic/layout_types.h"

namespace qvocx6::elastic {

/// Where the caption goes: the inner rectangle for esClassic; for esFrameTop the band
/// from the client top to the inner top, for esFrameBottom the band from the inner
/// bottom down by BorderWidth + textHeight (both across the inner width).
Rect captionRect(Rect client, Rect inner, int style, std::int32_t borderWidth,
                 std::int32_t textHeight);

/// The design-time overlay of grid cell (row r, column c): the cell inset by half the
/// spacing on every side, values truncated.
Rect gridCellRect(const GridAxis& rows, const GridAxis& cols, int r, int c, std::int32_t spacing);

/// The mark of a fixed row (from x = 0 to the spacing, over the row's height) or of a
/// fixed column (from y = 0 to the spacing, over its width), enlarged by 2 on every side.
Rect fixedDivisionMark(const GridAxis& axis, int index, bool row, std::int32_t spacing);

/// The line drawn for a splitter boundary: across the grid (a row boundary from x = 0 to
/// the last column boundary, a column boundary from y = 0 to the last row boundary),
/// 2 * truncate(spacing / 2 + 0.5) pixels thick, centred on the boundary.
Rect splitterLine(const GridAxis& rows, const GridAxis& cols, int boundary, bool row,
                  std::int32_t spacing);

/// Whether a flood is shown: a direction other than fdNone and a percentage other than 0.
bool floodShown(int direction, std::int32_t percent);

/// The flood of `percent` in the inner rectangle: its moving edge at
/// percent * extent / 100 (truncated) from the side it fills from, held inside the
/// rectangle. fdRight fills from the left, fdLeft from the right, fdUp from the bottom,
/// fdDown from the top; fdNone gives an empty rectangle.
Rect floodRect(Rect inner, int direction, std::int32_t percent);

/// The inner rectangle less the flood (one rectangle: the flood spans the whole inner
/// rectangle across its direction).
Rect floodRest(Rect inner, int direction, std::int32_t percent);

/// The strip between the flood edge at one percentage and at another, across the whole
/// inner rectangle: all that changes on screen when the percentage changes. Empty for
/// fdNone or when the edge does not move.
Rect floodBand(Rect inner, int direction, std::int32_t before, std::int32_t after);

/// What the background-and-border step draws, worked out from the properties.
struct FramePlan {
  /// The border step runs (not with BorderWidth 0 and esClassic).
  bool border = false;
  /// A flood is shown: the inner rectangle is kept out of the border step.
  bool excludeInner = false;
  /// A raised or sunken 3-D edge around the client rectangle (esClassic, not flat).
  bool edge = false;
  EdgeStyle edgeStyle = EdgeStyle::Raised;
  /// The background fill of the border step (inside the 3-D edge).
  Rect fill;
  /// An etched frame (frame styles, not flat): its top (esFrameTop) or bottom
  /// (esFrameBottom) side moved in by half the text height, through the caption.
  bool etched = false;
  Rect etchedRect;
  /// The inner step runs afterwards (always without the border step; with it, only
  /// while a flood is shown, the border step's fill covering the inner area otherwise).
  bool inner = false;
};
FramePlan framePlan(Rect client, int style, int appearance, std::int32_t borderWidth,
                    std::int32_t textHeight, bool flood);

/// How a picture is drawn in the inner rectangle.
enum class PictureFit : std::uint8_t { Place, Stretch, Tile };
struct PicturePlacement {
  PictureFit fit = PictureFit::Place;
  /// Place: the picture's own rectangle; Stretch: the whole inner rectangle; Tile: the
  /// inner rectangle, copies from its top-left, cut at its right and bottom.
  Rect rect;
};

/// Where a picture of `size` pixels goes for PicturePos 0..10: the nine positions
/// offset by 0, half or all of (inner size - picture size) (halves truncated; the
/// difference may be negative), ppStretch and ppTile. A metafile is always stretched.
PicturePlacement picturePlacement(Rect inner, int picturePos, Size size, bool metafile);

}  // namespace qvocx6::elastic
