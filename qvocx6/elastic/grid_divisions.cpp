// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/grid_divisions.h"

#include <algorithm>
#include <cstdlib>

namespace qvocx6::elastic {

// Works in three passes over the divisions: first settle which ones stay fixed, then rescale the
// flexible sizes to the room left, then lay the positions down from the first boundary. Example:
// extent 200, border 10 and spacing 8 with two flexible divisions of sizes 30 and 10 give room
// 188, sizes 141 and 47, and boundaries 6, 147 and 194.
bool computeAxis(GridAxis& axis, std::int32_t extent, std::int32_t border, std::int32_t spacing,
                 bool honourFixed) {
  const int count = divisionCount(axis);
  if (count == 0) return false;
  // The room spans from border - spacing/2 to extent - border + spacing/2, so one spacing is added
  // back after subtracting twice the border.
  double room = static_cast<double>(extent) - 2.0 * border + spacing;
  double free = count;
  const double half = spacing * 0.5;

  // Pass 1: which divisions stay fixed, and the room they take.
  for (int i = 0; i < count; ++i) {
    GridDivision& d = axis[static_cast<std::size_t>(i)];
    // free counts the divisions not yet fixed. Once it is down to one, later flags are cleared on
    // the axis itself, so at most count - 1 divisions stay fixed and the earliest flagged ones
    // keep the flag: with three of three fixed, the third becomes flexible. Without honourFixed,
    // free stays at count, so only a size of zero or less or a single-division axis clears the
    // flag.
    if (d.size <= 0 || free <= 1) d.flags &= ~divFixed;
    if (honourFixed && (d.flags & divFixed)) {
      room -= d.size;
      free -= 1;
    }
  }
  // Overflow is judged after the fixed sizes are taken. A negative room is still shared out below,
  // which gives the flexible divisions negative sizes.
  const bool overflow = room < 0;

  // Pass 2: the flexible divisions share the room by their previous sizes.
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    const GridDivision& d = axis[static_cast<std::size_t>(i)];
    if (!(honourFixed && (d.flags & divFixed))) sum += d.size;
  }
  // When the flexible sizes add up to zero, sum takes the value of room so the proportional
  // formula does not divide by that zero sum. Divisions of size zero take the even share room /
  // free instead: room 188 over two zero-size divisions gives 94 each.
  if (sum == 0) sum = room;
  if (free == 0) free = 1;
  for (GridDivision& d : axis) {
    // Fixed divisions keep their pixel size; after pass 1, only divisions with a positive size can
    // still carry the flag.
    if (honourFixed && (d.flags & divFixed) && d.size > 0) continue;
    d.size = d.size != 0 ? room * d.size / sum : room / free;
  }

  // Pass 3: positions.
  axis[0].position = border - half;
  for (int i = 0; i + 1 < count; ++i) {
    const GridDivision& d = axis[static_cast<std::size_t>(i)];
    // A negative size adds nothing, so the positions never run backwards before the terminal
    // boundary.
    axis[static_cast<std::size_t>(i) + 1].position = d.position + (d.size > 0 ? d.size : 0);
  }
  // The terminal boundary is pinned to the far edge rather than accumulated. Any rounding or
  // overflow therefore lands in the last division's span, which can then differ from its size.
  axis[static_cast<std::size_t>(count)].position = static_cast<double>(extent) - border + half;
  return overflow;
}

// Scans every entry, the outer and terminal boundaries included, and returns -1 for an empty axis.
int nearestBoundary(const GridAxis& axis, std::int32_t edge, std::int32_t* distance) {
  int best = -1;
  std::int64_t bestDistance = 0;
  for (int i = 0; i < static_cast<int>(axis.size()); ++i) {
    // The difference is taken in 64 bits because a truncated position and an edge at opposite ends
    // of the 32-bit range would overflow an int32 subtraction.
    const std::int64_t d =
        std::llabs(std::int64_t{truncToInt(axis[static_cast<std::size_t>(i)].position)} - edge);
    // Example: edge 50 between boundaries at 40 and 60 picks 60.
    if (best < 0 || d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  // addSat with a zero offset narrows the 64-bit distance to the int32 out-parameter.
  if (distance) *distance = addSat(bestDistance, 0);
  return best;
}

// Returns the first division whose next boundary lies beyond coord, so a coord exactly on a
// boundary belongs to the division after it. With boundaries 6, 100 and 194: coord 100 gives 1,
// coord 0 gives 0, and coord 300 gives 1.
int divisionAt(const GridAxis& axis, std::int32_t coord) {
  const int count = divisionCount(axis);
  if (count == 0) return -1;
  for (int i = 0; i < count; ++i) {
    if (coord < axis[static_cast<std::size_t>(i) + 1].position) return i;
  }
  return count - 1;
}

// Each edge snaps to its nearest boundary on its own, so a child can span several divisions. The
// GridCells fields run col0, row0, col1, row1, matching left, top, right, bottom.
GridCells assignCell(const LayoutChild& child, const GridAxis& rows, const GridAxis& cols) {
  GridCells c{nearestBoundary(cols, child.rect.left), nearestBoundary(rows, child.rect.top),
              nearestBoundary(cols, child.rect.right), nearestBoundary(rows, child.rect.bottom)};
  // Line children keep the raw snapped boundaries, so both of their edges may sit on one boundary.
  if (!child.line) {
    const int rowCount = divisionCount(rows);
    const int colCount = divisionCount(cols);
    // A top edge snapped to the terminal boundary would start past the last division, so it is
    // pulled back one. Then a bottom at or above the top is pushed one below it: top and bottom
    // both on boundary 2 give rows 2 to 3.
    if (c.row0 == rowCount) c.row0 = rowCount - 1;
    if (c.row0 >= c.row1) c.row1 = c.row0 + 1;
    if (c.col0 == colCount) c.col0 = colCount - 1;
    if (c.col0 >= c.col1) c.col1 = c.col0 + 1;
  }
  return c;
}

Rect placeInCells(const GridCells& cells, bool line, const GridAxis& rows, const GridAxis& cols,
                  std::int32_t spacing) {
  // Clamps the index into the entries, so an index past the terminal boundary reads the terminal
  // position.
  const auto at = [](const GridAxis& axis, std::int32_t i) {
    const std::int32_t last = static_cast<std::int32_t>(axis.size()) - 1;
    return axis[static_cast<std::size_t>(std::clamp(i, 0, last))].position;
  };
  // Boundaries lie half a spacing outside the child edges, and this inset recovers those edges:
  // boundaries 6 and 100 with spacing 8 give 10 to 96.
  const double inset = line ? 0.0 : spacing * 0.5;
  return {truncToInt(at(cols, cells.col0) + inset), truncToInt(at(rows, cells.row0) + inset),
          truncToInt(at(cols, cells.col1) - inset), truncToInt(at(rows, cells.row1) - inset)};
}

namespace {

// One axis from the children's leading and trailing edges.
GridAxis buildAxis(std::span<const LayoutChild> children, std::int32_t extent, std::int32_t border,
                   std::int32_t spacing, bool horizontal) {
  // Uses integer arithmetic: spacing 8 gives 12, and spacing 1 gives 3 through the floor.
  const std::int32_t tolerance = std::max(3, spacing * 3 / 2);
  const double half = spacing * 0.5;
  // Starts with the outer and terminal boundaries at the same places computeAxis puts them.
  GridAxis axis(2);
  axis[0].position = border - half;
  axis[1].position = extent - (border - half);
  const auto addIfFar = [&](std::int32_t edge, double at) {
    std::int32_t distance = 0;
    // The distance is measured from the child's edge, not from where the new boundary would go. It
    // is also measured against boundaries added for earlier children, so the order of the children
    // can decide which boundaries appear. With border 10, spacing 8 and extent 200, a left edge at
    // 50 is 44 from boundary 6, so a boundary goes at 46; a right edge at 190 is 4 from 194 and
    // adds none.
    nearestBoundary(axis, edge, &distance);
    if (distance > tolerance) axis.push_back({at, 0, 0});
  };
  for (const LayoutChild& c : children) {
    const std::int32_t lead = horizontal ? c.rect.left : c.rect.top;
    const std::int32_t trail = horizontal ? c.rect.right : c.rect.bottom;
    addIfFar(lead, lead - half);
    addIfFar(trail, trail + half);
  }
  // Entries were appended out of order. The stable sort keeps their insertion order when positions
  // are equal.
  std::stable_sort(axis.begin(), axis.end(), [](const GridDivision& a, const GridDivision& b) {
    return a.position < b.position;
  });
  // Each size becomes the gap to the next boundary. The last entry keeps size 0, since every entry
  // was created with it.
  for (std::size_t i = 0; i + 1 < axis.size(); ++i) {
    axis[i].size = axis[i + 1].position - axis[i].position;
  }
  return axis;
}

}  // namespace

// Rows come from the top and bottom edges against the client height, and columns from the left and
// right edges against the width.
BuiltGrid buildGridFromChildren(std::span<const LayoutChild> children, Size client,
                                std::int32_t border, std::int32_t spacing) {
  return {buildAxis(children, client.cy, border, spacing, false),
          buildAxis(children, client.cx, border, spacing, true)};
}

}  // namespace qvocx6::elastic
