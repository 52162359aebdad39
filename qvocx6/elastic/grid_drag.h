// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "qvocx6/elastic/grid_divisions.h"

namespace qvocx6::elastic {

/// A grid boundary under a point: a row boundary or a column boundary (the other -1).
struct GridHit {
  int row = -1;
  int col = -1;
  bool hit() const { return row >= 0 || col >= 0; }
};

/// The row boundary nearest to y and the column boundary nearest to x, each a hit
/// within spacing / 2 + 3 pixels; when both hit the nearer wins, a tie goes to the row.
GridHit gridBoundaryHitTest(const GridAxis& rows, const GridAxis& cols, Point p,
                            std::int32_t spacing);

/// Whether boundary b of an axis can be dragged at all (never the outer or terminal one).
bool isInnerBoundary(const GridAxis& axis, int b);

/// A grid boundary a run-time user can drag (an inner one flagged as a splitter), as
/// a bar `spacing` wide across the grid.
struct GridSplitterBar {
  bool row = false;  // a row boundary (the bar runs across) or a column boundary
  int boundary = 0;
  Rect rect;
};
std::vector<GridSplitterBar> gridSplitterBars(const GridAxis& rows, const GridAxis& cols,
                                              std::int32_t spacing);

/// Where the drag feedback of boundary b may go: within `spacing` of its neighbours.
std::int32_t clampGridFeedback(const GridAxis& axis, int b, std::int32_t coord,
                               std::int32_t spacing);

/// Ends a drag of inner boundary b at `coord`: clamped one pixel further inside than
/// the feedback, the boundary moves there and the two divisions beside it take the
/// new sizes.
void dropGridBoundary(GridAxis& axis, int b, std::int32_t coord, std::int32_t spacing);

}  // namespace qvocx6::elastic
