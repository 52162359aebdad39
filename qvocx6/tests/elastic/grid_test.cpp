// SPDX-License-Identifier: LGPL-3.0-or-later
// The grid model as pure functions: divisions, cells, building, editing, dragging,
// the splitter between children, and the grid text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvocx6/elastic/grid_divisions.h"
#include "qvocx6/elastic/grid_drag.h"
#include "qvocx6/elastic/grid_edit.h"
#include "qvocx6/elastic/grid_info.h"
#include "qvocx6/elastic/paint_geometry.h"
#include "qvocx6/elastic/splitter.h"

namespace qvocx6::elastic {
namespace {

// Pure grid-model functions are checked on small hand-built axes: axisAt fills a GridAxis from
// parallel position, size and flag vectors, and positionsOf and sizesOf project an axis back out
// so a whole axis is compared in one assertion. Each test builds fresh axes or child rectangles,
// runs one stage (computeAxis, buildGridFromChildren, the edit, drag, splitter, paint or grid-text
// functions) and compares exact coordinates, so expected doubles must be exact results. Case
// tables name each row through SCOPED_TRACE or streamed text. No state is shared between tests.
GridAxis axisAt(std::vector<double> positions, std::vector<double> sizes = {},
                std::vector<std::uint32_t> flags = {}) {
  GridAxis a(positions.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i].position = positions[i];
    if (i < sizes.size()) a[i].size = sizes[i];
    if (i < flags.size()) a[i].flags = flags[i];
  }
  return a;
}

// Doubles are compared exactly by EXPECT_EQ on the vectors, so every expected value here must be
// exactly representable, such as 4 or 92.
std::vector<double> positionsOf(const GridAxis& a) {
  std::vector<double> out;
  for (const auto& d : a) out.push_back(d.position);
  return out;
}
std::vector<double> sizesOf(const GridAxis& a) {
  std::vector<double> out;
  for (const auto& d : a) out.push_back(d.size);
  return out;
}

// With margin 4, a height of 100 puts the boundaries at 4 and 96, and division 0 gets 96-4=92; the
// terminal boundary repeats that size. A false return means nothing overflowed. The text holds the
// counts, then each entry's position and size in hundredths: 4 becomes 400 and 92 becomes 9200.
TEST(ComputeAxis, FirstSetGridMatchesTheWorkedExample) {
  GridAxis rows(2), cols(2);
  EXPECT_FALSE(computeAxis(rows, 100, 6, 4, true));
  EXPECT_FALSE(computeAxis(cols, 200, 6, 4, true));
  EXPECT_EQ(positionsOf(rows), (std::vector<double>{4, 96}));
  EXPECT_EQ(sizesOf(rows), (std::vector<double>{92, 92}));
  EXPECT_EQ(positionsOf(cols), (std::vector<double>{4, 196}));
  EXPECT_EQ(sizesOf(cols), (std::vector<double>{192, 192}));
  const std::string expected = std::string("D1D1") +
                               ":\x01"
                               "400/9200" +
                               ":\x01"
                               "9600/9200" +
                               ":\x01"
                               "400/19200" +
                               ":\x01"
                               "19600/19200";
  EXPECT_EQ(writeGridInfo(rows, cols), expected);
  // A second pass keeps the layout: the sizes are the weights.
  computeAxis(rows, 100, 6, 4, true);
  EXPECT_EQ(sizesOf(rows), (std::vector<double>{92, 92}));
}

// Margin and spacing are 0, so the 200 pixels go 50 to the fixed division and 150 to the flexible
// ones in their 50:100 ratio. At 400 the flexible pair shares 350 as 1:2.
TEST(ComputeAxis, FixedDivisionsKeepTheirSizeAndFlexibleOnesKeepTheirRatios) {
  GridAxis a = axisAt({0, 0, 0, 0}, {50, 50, 100, 0}, {divFixed, 0, 0, 0});
  EXPECT_FALSE(computeAxis(a, 200, 0, 0, true));
  EXPECT_EQ(positionsOf(a), (std::vector<double>{0, 50, 100, 200}));
  EXPECT_FALSE(computeAxis(a, 400, 0, 0, true));
  EXPECT_DOUBLE_EQ(a[0].size, 50);
  EXPECT_DOUBLE_EQ(a[2].size, 2 * a[1].size);
  EXPECT_DOUBLE_EQ(a[1].size + a[2].size, 350);
  EXPECT_DOUBLE_EQ(a[3].position, 400);

  // Not honouring fixed divisions rescales them like the others; the flag stays.
  GridAxis loose = axisAt({0, 0, 0}, {50, 50, 0}, {divFixed, 0, 0});
  // Fixed division 0 is rescaled along with the others here: 50 and 50 fill 200 as 100 and 100,
  // and the terminal boundary copies the last size.
  computeAxis(loose, 200, 0, 0, false);
  EXPECT_EQ(sizesOf(loose), (std::vector<double>{100, 100, 100}));
  EXPECT_EQ(loose[0].flags, divFixed);
}

// The fixed 300 is larger than the 200 available, so the lone flexible division takes 200-300 =
// -100 and computeAxis returns true. The terminal boundary still lands at 200.
TEST(ComputeAxis, OverflowAndTheLastFlexibleDivision) {
  GridAxis tight = axisAt({0, 0, 0}, {300, 10, 0}, {divFixed, 0, 0});
  EXPECT_TRUE(computeAxis(tight, 200, 0, 0, true));
  EXPECT_DOUBLE_EQ(tight[1].size, -100);  // the flexible division goes negative
  EXPECT_DOUBLE_EQ(tight[2].position, 200);

  GridAxis single = axisAt({0, 0}, {50, 0}, {divFixed, 0});
  computeAxis(single, 200, 0, 0, true);
  EXPECT_EQ(single[0].flags & divFixed, 0u);  // a single row is never fixed
  GridAxis zero = axisAt({0, 0, 0}, {0, 30, 0}, {divFixed, 0, 0});
  computeAxis(zero, 200, 0, 0, true);
  EXPECT_EQ(zero[0].flags & divFixed, 0u);  // nor is a division without size
}

// Rows have boundaries at 4, 50 and 96. A point past either end gives the nearest end boundary,
// and an empty axis gives -1. divisionAt never returns the terminal index: 500 maps to the last
// division, 1.
TEST(GridCells, NearestBoundariesAndPlacement) {
  const GridAxis rows = axisAt({4, 50, 96});
  const GridAxis cols = axisAt({4, 100, 196});
  EXPECT_EQ(nearestBoundary(rows, 27), 1);  // equally near 4 and 50: the later one
  EXPECT_EQ(nearestBoundary(rows, -100), 0);
  EXPECT_EQ(nearestBoundary(GridAxis{}, 5), -1);
  EXPECT_EQ(divisionAt(rows, 60), 1);
  EXPECT_EQ(divisionAt(rows, 500), 1);

  struct Case {
    const char* name;
    LayoutChild child;
    GridCells cells;
    Rect placed;
  };
  // In the first case x 5..190 snaps to column boundaries 0 and 2 and y 5..45 snaps to row
  // boundaries 0 and 1. The placed rectangle sits half the spacing (2) inside each boundary, so
  // 4..196 becomes 6..194 and 4..50 becomes 6..48.
  const std::vector<Case> cases = {
      {"spans two columns", {0, {5, 5, 190, 45}}, {0, 0, 2, 1}, {6, 6, 194, 48}},
      {"a sliver covers at least one cell; the last boundary steps back",
       {0, {90, 90, 98, 98}},
       {1, 1, 2, 2},
       {102, 52, 194, 94}},
      {"a line may sit on a single boundary, without inset",
       {0, {90, 90, 98, 98}, false, true},
       {1, 2, 1, 2},
       {100, 96, 100, 96}},
  };
  // The line case differs from the sliver only in its line flag, yet it collapses onto boundary 1
  // across and boundary 2 down and is placed exactly on them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridCells cells = assignCell(c.child, rows, cols);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(placeInCells(cells, c.child.line, rows, cols, 4), c.placed);
  }
  // Cells past the grid are held to it.
  EXPECT_EQ(placeInCells({0, 0, 9, 9}, false, rows, cols, 4), (Rect{6, 6, 194, 94}));
}

// Each boundary lies half the spacing outside a child edge: the bottom 40 gives 42 and the top 50
// gives 48. The 42..48 gap becomes a division of size 6, and the terminal sizes stay 0.
TEST(BuildGrid, AddsBoundariesOutsideEdgesFartherThanTheTolerance) {
  const std::vector<LayoutChild> kids = {
      {0, {10, 10, 90, 40}}, {1, {110, 10, 190, 90}}, {2, {10, 50, 90, 90}}};
  const BuiltGrid g = buildGridFromChildren(kids, {200, 100}, 6, 4);
  EXPECT_EQ(positionsOf(g.rows), (std::vector<double>{4, 42, 48, 96}));
  EXPECT_EQ(sizesOf(g.rows), (std::vector<double>{38, 6, 48, 0}));
  EXPECT_EQ(positionsOf(g.cols), (std::vector<double>{4, 92, 108, 196}));
  EXPECT_EQ(sizesOf(g.cols), (std::vector<double>{88, 16, 88, 0}));
}

// Inserting at 1 splits that division's 100 into two halves of 50 that share position 100. The
// splitter flag stays on the first half, and deleting the new boundary merges the halves back
// exactly.
TEST(GridEdit, InsertDeleteAndCleanUp) {
  const GridAxis start = axisAt({0, 100, 200}, {100, 100, 100}, {0, divSplitter, 0});
  GridAxis a = start;
  ASSERT_TRUE(insertDivision(a, 1));
  EXPECT_EQ(positionsOf(a), (std::vector<double>{0, 100, 100, 200}));
  EXPECT_EQ(sizesOf(a), (std::vector<double>{100, 50, 50, 100}));
  EXPECT_EQ(a[1].flags, divSplitter);
  EXPECT_EQ(a[2].flags, 0u);
  ASSERT_TRUE(deleteDivision(a, 2));
  EXPECT_EQ(a, start);

  // Boundary 0 and the terminal boundary cannot be deleted, and a negative index cannot be
  // inserted.
  EXPECT_FALSE(deleteDivision(a, 0));
  EXPECT_FALSE(deleteDivision(a, 3));
  EXPECT_FALSE(insertDivision(a, -1));
  GridAxis single = axisAt({0, 100}, {100, 100});
  EXPECT_FALSE(deleteDivision(single, 1));  // the last cell stays

  // Children reference boundaries 0, 2 and 4, so 1 and 3 are dropped and their sizes merged: 25+25
  // gives 50 twice. The terminal size 25 is kept, and divUsed is cleared afterwards.
  GridAxis wide = axisAt({0, 25, 50, 75, 100}, {25, 25, 25, 25, 25});
  const std::int32_t used[] = {0, 2, 4, 2};
  cleanUpAxis(wide, used);
  EXPECT_EQ(positionsOf(wide), (std::vector<double>{0, 50, 100}));
  EXPECT_EQ(sizesOf(wide), (std::vector<double>{50, 50, 25}));
  for (const auto& d : wide) EXPECT_EQ(d.flags & divUsed, 0u);
}

// With tolerance 4 at x=30, the row boundary at 50 is still hit at y=55 but not at 56. When a row
// boundary and a column boundary are equally near, the row wins; at (101,53) the column is nearer
// (1 against 3).
TEST(GridDrag, HitTestAndClampedDrop) {
  const GridAxis rows = axisAt({4, 50, 96});
  GridAxis cols = axisAt({4, 100, 196}, {96, 96, 96});
  struct Case {
    Point p;
    int row, col;
  };
  const std::vector<Case> cases = {
      {{100, 50}, 1, -1},  // equally near both: the row boundary
      {{98, 52}, 1, -1},  {{101, 53}, -1, 1}, {{100, 70}, -1, 1},
      {{30, 30}, -1, -1}, {{30, 55}, 1, -1},  {{30, 56}, -1, -1},
  };
  for (const Case& c : cases) {
    const GridHit h = gridBoundaryHitTest(rows, cols, c.p, 4);
    EXPECT_EQ(h.row, c.row) << c.p.x << "," << c.p.y;
    EXPECT_EQ(h.col, c.col) << c.p.x << "," << c.p.y;
  }
  // Feedback for boundary 1 is held between 4+4=8 and 196-4=192. Dropping the same far target puts
  // the boundary at 191, which leaves the next division 5 wide.
  EXPECT_EQ(clampGridFeedback(cols, 1, 2, 4), 8);
  EXPECT_EQ(clampGridFeedback(cols, 1, 300, 4), 192);
  dropGridBoundary(cols, 1, 300, 4);
  EXPECT_EQ(positionsOf(cols), (std::vector<double>{4, 191, 196}));
  EXPECT_EQ(sizesOf(cols), (std::vector<double>{187, 5, 96}));
  const GridAxis before = cols;
  dropGridBoundary(cols, 0, 50, 4);
  dropGridBoundary(cols, 2, 50, 4);
  EXPECT_EQ(cols, before);  // the outer and terminal boundaries never move
}

// Two stacked children with a gap between them, built into a grid and the row boundary
// under the north child dragged up 20 pixels. A gap wider than the build tolerance becomes
// a division of its own: the drag grows that empty band and the south child stays put.
// A spacing wide enough to take the gap gives two rows, and the south child grows.
TEST(GridDrag, DropGrowsTheNeighbouringDivisionAndItsChild) {
  const Size client{224, 184};
  const std::vector<LayoutChild> kids{{0, {8, 8, 100, 80}}, {1, {8, 96, 100, 176}}};
  struct Case {
    std::int32_t spacing;
    int rows;
    Rect north;
    Rect south;
  } cases[] = {
      {4, 3, {6, 6, 100, 60}, {6, 96, 100, 178}},
      {10, 2, {6, 6, 100, 60}, {6, 70, 100, 178}},
  };
  for (const Case& c : cases) {
    BuiltGrid g = buildGridFromChildren(kids, client, 6, c.spacing);
    computeAxis(g.rows, client.cy, 6, c.spacing, true);
    computeAxis(g.cols, client.cx, 6, c.spacing, true);
    ASSERT_EQ(divisionCount(g.rows), c.rows) << c.spacing;
    const GridCells north = assignCell(kids[0], g.rows, g.cols);
    const GridCells south = assignCell(kids[1], g.rows, g.cols);
    // row1 of the north child's cells is the row boundary just below it, which is the one dragged.
    const int b = north.row1;
    dropGridBoundary(g.rows, b, truncToInt(g.rows[static_cast<std::size_t>(b)].position) - 20,
                     c.spacing);
    computeAxis(g.rows, client.cy, 6, c.spacing, true);
    EXPECT_EQ(placeInCells(north, false, g.rows, g.cols, c.spacing), c.north) << c.spacing;
    EXPECT_EQ(placeInCells(south, false, g.rows, g.cols, c.spacing), c.south) << c.spacing;
  }
}

// The children are listed out of order along x, yet the gap at x=55 reports child 1 (10..50) first
// and child 2 (60..100) second, so pairs follow position rather than list order.
TEST(Splitter, HitsOnlyTheGapsBetweenChildren) {
  const std::vector<LayoutChild> kids = {
      {0, {110, 10, 150, 90}}, {1, {10, 10, 50, 90}}, {2, {60, 10, 100, 90}}};
  const Rect inner{6, 6, 194, 94};
  const TagRoom none;
  const SplitterGap gap = splitterHitTest(kids, inner, {55, 50}, true, none);
  ASSERT_TRUE(gap.hit());
  EXPECT_EQ(gap.first, 1);
  EXPECT_EQ(gap.second, 2);
  // The limit runs from the first child's left plus 2 to the second child's right minus 2
  // (12..98), and likewise vertically (12..88).
  EXPECT_EQ(splitterLimit(gap), (Rect{12, 12, 98, 88}));
  // x=5 and x=8 lie before the first child, 170 lies after the last one, and 30 lies inside a
  // child; none of them is a gap.
  for (const Point p : {Point{5, 50}, Point{8, 50}, Point{170, 50}, Point{30, 50}}) {
    EXPECT_FALSE(splitterHitTest(kids, inner, p, true, none).hit()) << p.x;
  }
  // A label's room counts as the child's slot.
  EXPECT_FALSE(splitterHitTest(kids, inner, {55, 50}, true, {-20, tgLeft, {}}).hit());

  // A drop at 58 ends the first child half the spacing before it, at 56. A drop at 5 is held so
  // that the first child keeps a width of 1 (10..11), and the second child then starts one spacing
  // later, at 15.
  const SplitterDrop mid = dropSplitter(gap, 58, 4, true, none);
  EXPECT_EQ(mid.first, (Rect{10, 10, 56, 90}));
  EXPECT_EQ(mid.second, (Rect{60, 10, 100, 90}));
  const SplitterDrop far = dropSplitter(gap, 5, 4, true, none);
  EXPECT_EQ(far.first, (Rect{10, 10, 11, 90}));
  EXPECT_EQ(far.second, (Rect{15, 10, 100, 90}));
  const std::vector<LayoutChild> column = {{0, {10, 10, 90, 40}}, {1, {10, 50, 90, 90}}};
  const SplitterGap vgap = splitterHitTest(column, inner, {50, 45}, false, none);
  ASSERT_TRUE(vgap.hit());
  EXPECT_EQ(dropSplitter(vgap, 70, 4, false, none).first, (Rect{10, 10, 90, 68}));

  // The bars a user can take hold of: every gap, in order along the axis, across the
  // inner rectangle; label room is the child's.
  EXPECT_EQ(splitterBars(kids, inner, true, none),
            (std::vector<Rect>{{50, 6, 60, 94}, {100, 6, 110, 94}}));
  EXPECT_EQ(splitterBars(column, inner, false, none), (std::vector<Rect>{{6, 40, 194, 50}}));
  // With the left label room counted, the bars shrink to 2 pixels each: 50..52 and 100..102.
  EXPECT_EQ(splitterBars(kids, inner, true, {-20, tgLeft, {}}),
            (std::vector<Rect>{{50, 6, 52, 94}, {100, 6, 102, 94}}));
}

// The bar is the boundary position plus or minus half the width: 60 with width 6 gives 57..63. It
// spans the row axis from its first to its last boundary, 10..90.
TEST(GridDrag, SplitterBarsAreTheFlaggedInnerBoundaries) {
  // Outer and terminal boundaries are never bars, even when flagged.
  const GridAxis rows = axisAt({10, 50, 90}, {}, {divSplitter, 0, divSplitter});
  const GridAxis cols = axisAt({10, 60, 110, 160}, {}, {0, divSplitter, 0, 0});
  const std::vector<GridSplitterBar> bars = gridSplitterBars(rows, cols, 6);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_FALSE(bars[0].row);
  EXPECT_EQ(bars[0].boundary, 1);
  EXPECT_EQ(bars[0].rect, (Rect{57, 10, 63, 90}));
  const GridAxis splitRows = axisAt({10, 50, 90}, {}, {0, divSplitter, 0});
  // Row bars come before column bars, and a width of 0 still gives a bar 2 pixels thick (49..51).
  const std::vector<GridSplitterBar> both = gridSplitterBars(splitRows, cols, 0);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_TRUE(both[0].row);
  EXPECT_EQ(both[0].rect, (Rect{10, 49, 160, 51}));
  EXPECT_TRUE(gridSplitterBars({}, cols, 6).empty());
}

TEST(PaintGeometry, OverlayAndCaptionRectangles) {
  const GridAxis rows = axisAt({4, 50, 96});
  const GridAxis cols = axisAt({4, 100.7, 196});
  EXPECT_EQ(gridCellRect(rows, cols, 0, 1, 5), (Rect{103, 6, 193, 47}));
  EXPECT_EQ(fixedDivisionMark(rows, 1, true, 4), (Rect{-2, 48, 6, 98}));
  EXPECT_EQ(fixedDivisionMark(cols, 0, false, 4), (Rect{2, -2, 102, 6}));
  EXPECT_EQ(splitterLine(rows, cols, 1, true, 5), (Rect{0, 47, 196, 53}));
  EXPECT_EQ(splitterLine(rows, cols, 1, false, 4), (Rect{98, 0, 102, 96}));
  const Rect client{0, 0, 200, 100};
  // A top frame caption fills the band above the inner rectangle (0..19) across its width, a
  // bottom frame fills the band below it (81..100), and the classic style returns the inner
  // rectangle itself.
  EXPECT_EQ(captionRect(client, {6, 19, 194, 94}, esFrameTop, 6, 13), (Rect{6, 0, 194, 19}));
  EXPECT_EQ(captionRect(client, {6, 6, 194, 81}, esFrameBottom, 6, 13), (Rect{6, 81, 194, 100}));
  EXPECT_EQ(captionRect(client, {6, 6, 194, 94}, esClassic, 6, 13), (Rect{6, 6, 194, 94}));
}

TEST(GridInfo, RoundTripsPositionsSizesAndFlags) {
  const GridAxis rows = axisAt({4, 30.5, 96}, {26.5, 65.5, 65.5}, {0, divSplitter | divFixed, 0});
  const GridAxis cols = axisAt({4, 50, 120, 196}, {46, 70, 76, 76}, {divFixed, 0, divSplitter, 0});
  const std::string text = writeGridInfo(rows, cols);
  // The counts are divisions, one fewer than boundaries: 3 row boundaries give D2 and 4 column
  // boundaries give D3. The positions 30.5 and 65.5 are written as 3050 and 6550.
  EXPECT_EQ(text.substr(0, 4), "D2D3");
  EXPECT_NE(text.find(std::string(":\x07"
                                  "3050/6550")),
            std::string::npos);
  GridAxis backRows(3), backCols(4);
  ASSERT_TRUE(readGridInfo(text, backRows, backCols));
  EXPECT_EQ(backRows, rows);
  EXPECT_EQ(backCols, cols);
  // A grid with an empty axis writes no text at all.
  EXPECT_EQ(writeGridInfo(rows, GridAxis{}), "");
}

TEST(GridInfo, IgnoresTextsForOtherGridsAndKeepsWhatATruncatedOneHeld) {
  const GridAxis rows = axisAt({4, 96}, {92, 92});
  const GridAxis cols = axisAt({4, 196}, {192, 192});
  const std::string good = writeGridInfo(rows, cols);
  const GridAxis zeroRows(2), zeroCols(2);
  struct Case {
    const char* name;
    std::string text;
    int rows, cols;  // the grid it is read into
    bool applied;
    int entries;  // complete entries taken, rows first
  };
  // Text is applied only when its counts match the target grid and are sane. A text cut part way
  // still returns true and keeps only the complete entries before the cut, and a trailing colon
  // starts no entry.
  const std::vector<Case> cases = {
      {"whole", good, 1, 1, true, 4},
      {"empty", "", 1, 1, false, 0},
      {"other row count", good, 2, 1, false, 0},
      {"other column count", good, 1, 2, false, 0},
      {"no grid to apply to", good, 0, 1, false, 0},
      {"no second D", "D1", 1, 1, false, 0},
      {"enormous", "D1D1" + std::string(kGridInfoLimit, ':'), 1, 1, false, 0},
      {"a negative count",
       "D-1D1:\x01"
       "1/1",
       1, 1, false, 0},
      {"cut before the last entry", good.substr(0, good.rfind(':')), 1, 1, true, 3},
      {"cut before a size", good.substr(0, good.rfind('/')), 1, 1, true, 3},
      {"a colon at the very end", good.substr(0, good.rfind(':') + 1), 1, 1, true, 3},
      {"counts only", "D1D1", 1, 1, true, 0},
  };
  for (const Case& c : cases) {
    // A grid of n divisions holds n+1 boundaries, and a count of 0 gives an empty axis.
    GridAxis r(static_cast<std::size_t>(c.rows ? c.rows + 1 : 0));
    GridAxis k(static_cast<std::size_t>(c.cols ? c.cols + 1 : 0));
    const GridAxis r0 = r, k0 = k;
    EXPECT_EQ(readGridInfo(c.text, r, k), c.applied) << c.name;
    if (!c.applied) {
      EXPECT_TRUE(r == r0 && k == k0) << c.name;
      continue;
    }
    // The first `entries` entries come from the text, the others stay as they were.
    GridAxis wantRows = zeroRows, wantCols = zeroCols;
    // Entries fill the 2 row boundaries first and then the 2 column boundaries, so entries 0 and 1
    // are rows and 2 and 3 are columns.
    for (int e = 0; e < c.entries; ++e) {
      if (e < 2) {
        wantRows[static_cast<std::size_t>(e)] = rows[static_cast<std::size_t>(e)];
      } else {
        wantCols[static_cast<std::size_t>(e - 2)] = cols[static_cast<std::size_t>(e - 2)];
      }
    }
    EXPECT_EQ(r, wantRows) << c.name;
    EXPECT_EQ(k, wantCols) << c.name;
  }
  // Numbers read as the C library reads integers: overlong ones saturate.
  GridAxis bigRows(2), bigCols(2);
  // 99999999999 saturates to 2147483647 hundredths, which is 21474836.47. A leading plus sign is
  // accepted, and the non-numeric last entry reads as 0.
  ASSERT_TRUE(
      readGridInfo("D1D1:\x01"
                   "99999999999/-5:\x01"
                   "0/0:\x03"
                   "+7/0:\x01"
                   "x/y",
                   bigRows, bigCols));
  EXPECT_DOUBLE_EQ(bigRows[0].position, 21474836.47);
  EXPECT_DOUBLE_EQ(bigRows[0].size, -0.05);
  EXPECT_EQ(bigCols[0].flags, divSplitter);
  EXPECT_DOUBLE_EQ(bigCols[1].position, 0);
}

}  // namespace
}  // namespace qvocx6::elastic
