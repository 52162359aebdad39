#pragma once

#include <cstdint>

#include "grid_divisions.h"
#include "layout_types.h"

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

}  // namespace qvocx6::elastic
