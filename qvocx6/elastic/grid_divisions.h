// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qvocx6/elastic/layout_types.h"

namespace qvocx6::elastic {

/// Flag bits of a grid division.
enum DivisionFlags : std::uint32_t {
  /// The division keeps its pixel size when the elastic resizes.
  divFixed = 1,
  /// The boundary can be dragged at run time.
  divSplitter = 2,
  /// Scratch mark of the grid clean-up.
  divUsed = 4,
};

/// One boundary of a grid axis and the division that starts at it. For a flexible
/// division `size` is also its weight.
struct GridDivision {
  double position = 0;
  double size = 0;
  std::uint32_t flags = 0;
  bool operator==(const GridDivision&) const = default;
};

/// The boundaries of one axis: count + 1 entries (the outer boundary, one per
/// division, and the terminal boundary); empty when the axis has no grid.
using GridAxis = std::vector<GridDivision>;

/// The number of divisions of an axis.
inline int divisionCount(const GridAxis& axis) {
  return axis.empty() ? 0 : static_cast<int>(axis.size()) - 1;
}

/// Recomputes one axis for a client extent: the fixed divisions (when honoured) keep
/// their sizes, the flexible ones share the rest of the room in proportion to their
/// previous sizes (evenly when all are zero), at least one division always staying
/// flexible; positions run from border - spacing/2 to extent - border + spacing/2.
/// Returns true when the fixed divisions need more than the room (overflow).
bool computeAxis(GridAxis& axis, std::int32_t extent, std::int32_t border, std::int32_t spacing,
                 bool honourFixed);

/// The boundary nearest to `edge`, comparing truncated positions; the later one wins a
/// tie. -1 for an empty axis. `distance` receives the distance when given.
int nearestBoundary(const GridAxis& axis, std::int32_t edge, std::int32_t* distance = nullptr);

/// The division of an axis that holds `coord`, held to the first and last division.
int divisionAt(const GridAxis& axis, std::int32_t coord);

/// The cell a child spans: boundaries at its left, top, right and bottom edges.
struct GridCells {
  std::int32_t col0 = 0;
  std::int32_t row0 = 0;
  std::int32_t col1 = 0;
  std::int32_t row1 = 0;
  bool operator==(const GridCells&) const = default;
};

/// Snaps a child to its nearest boundaries; a child that is not a line covers at
/// least one cell.
GridCells assignCell(const LayoutChild& child, const GridAxis& rows, const GridAxis& cols);

/// The rectangle of a child in its cells, inset by half the spacing (lines: none).
/// Cell indexes past the grid are held to it.
Rect placeInCells(const GridCells& cells, bool line, const GridAxis& rows, const GridAxis& cols,
                  std::int32_t spacing);

/// Rows and columns built from the children's edges: an edge farther than the
/// tolerance from every boundary so far adds one half a spacing outside it.
struct BuiltGrid {
  GridAxis rows;
  GridAxis cols;
};
BuiltGrid buildGridFromChildren(std::span<const LayoutChild> children, Size client,
                                std::int32_t border, std::int32_t spacing);

}  // namespace qvocx6::elastic
