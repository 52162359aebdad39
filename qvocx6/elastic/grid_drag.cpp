// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/grid_drag.h"

namespace qvocx6::elastic {

// Tests each axis on its own against the reach, which can also match outer and terminal
// boundaries. With spacing 8 the reach is 7, so a point 5 from a row boundary and 3 from a column
// boundary hits only the column.
GridHit gridBoundaryHitTest(const GridAxis& rows, const GridAxis& cols, Point p,
                            std::int32_t spacing) {
  const std::int32_t reach = spacing / 2 + 3;
  std::int32_t rowDistance = 0, colDistance = 0;
  int row = nearestBoundary(rows, p.y, &rowDistance);
  int col = nearestBoundary(cols, p.x, &colDistance);
  if (row >= 0 && rowDistance > reach) row = -1;
  if (col >= 0 && colDistance > reach) col = -1;
  if (row >= 0 && col >= 0) {
    if (colDistance < rowDistance) {
      row = -1;
    } else {
      col = -1;
    }
  }
  return {row, col};
}

// Excludes entry 0 and the terminal entry at divisionCount. An empty axis has count 0, so none of
// its boundaries are inner.
bool isInnerBoundary(const GridAxis& axis, int b) {
  return b > 0 && b < divisionCount(axis);
}

std::vector<GridSplitterBar> gridSplitterBars(const GridAxis& rows, const GridAxis& cols,
                                              std::int32_t spacing) {
  std::vector<GridSplitterBar> bars;
  if (rows.empty() || cols.empty()) return bars;
  // Gives at least one pixel on each side, so spacing 0 or 1 still yields a 2-pixel bar; spacing 8
  // gives 4 on each side.
  const std::int32_t half = std::max(1, spacing / 2);
  const auto edge = [](const GridAxis& a, std::size_t i) { return truncToInt(a[i].position); };
  // Bars span from the outer to the terminal boundary of the other axis, truncated to whole
  // pixels.
  const std::int32_t top = edge(rows, 0), bottom = edge(rows, rows.size() - 1);
  const std::int32_t left = edge(cols, 0), right = edge(cols, cols.size() - 1);
  // Row bars are emitted before column bars, each group in boundary order.
  for (const bool row : {true, false}) {
    const GridAxis& axis = row ? rows : cols;
    for (int b = 0; b < static_cast<int>(axis.size()); ++b) {
      if (!isInnerBoundary(axis, b) || !(axis[static_cast<std::size_t>(b)].flags & divSplitter))
        continue;
      const std::int32_t at = edge(axis, static_cast<std::size_t>(b));
      // A row bar runs across all columns. A row boundary at 100.7 with spacing 8 becomes a bar
      // with top 96 and bottom 104.
      const Rect r = row ? Rect{left, at - half, right, at + half}
                         : Rect{at - half, top, at + half, bottom};
      bars.push_back({row, b, r});
    }
  }
  return bars;
}

namespace {

// Both helpers read a neighbouring entry without a bounds check, so callers pass only inner
// boundaries, as isInnerBoundary guards.
std::int32_t before(const GridAxis& axis, int b) {
  return truncToInt(axis[static_cast<std::size_t>(b) - 1].position);
}
std::int32_t after(const GridAxis& axis, int b) {
  return truncToInt(axis[static_cast<std::size_t>(b) + 1].position);
}

}  // namespace

std::int32_t clampGridFeedback(const GridAxis& axis, int b, std::int32_t coord,
                               std::int32_t spacing) {
  // Outer and terminal boundaries cannot be dragged, so the coordinate passes through unchanged.
  if (!isInnerBoundary(axis, b)) return coord;
  // addSat keeps the limits within 32 bits. Neighbours at 40 and 120 with spacing 8 allow 48 to
  // 112.
  return clampInto(coord, addSat(before(axis, b), spacing), addSat(after(axis, b), -spacing));
}

void dropGridBoundary(GridAxis& axis, int b, std::int32_t coord, std::int32_t spacing) {
  if (!isInnerBoundary(axis, b)) return;
  // Adds one extra pixel on each side, computed in 64 bits so spacing + 1 cannot overflow. The
  // same neighbours then allow 49 to 111, one pixel inside the feedback range.
  const std::int32_t x = clampInto(coord, addSat(before(axis, b), std::int64_t{spacing} + 1),
                                   addSat(after(axis, b), -std::int64_t{spacing} - 1));
  const auto i = static_cast<std::size_t>(b);
  axis[i].position = x;
  // Only the two divisions beside the boundary change, and their sizes use the neighbours'
  // untruncated positions. A drop at 111 between 40 and 120 gives sizes 71 and 9.
  axis[i].size = axis[i + 1].position - x;
  axis[i - 1].size = x - axis[i - 1].position;
}

}  // namespace qvocx6::elastic
