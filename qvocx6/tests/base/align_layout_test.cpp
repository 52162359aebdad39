// SPDX-License-Identifier: LGPL-3.0-or-later
// The alignment pass as a pure function: siblings in, rectangles out.
#include <gtest/gtest.h>

#include <vector>

#include "qvocx6/base/align_layout.h"

namespace qvocx6 {
namespace {

// One table row: the siblings in listing order, the area they share, and the placements in the
// order ComputeAlignment returns them, which is not index order.
struct Case {
  const char* name;
  std::vector<AlignItem> items;
  Rect area;
  std::vector<AlignPlacement> expected;
};

// lib sets the second field true and repeats the alignment in the third; host sets false and 0
// there, and host items never appear in any expected output.
AlignItem lib(int align, Rect r) {
  return {align, true, align, r};
}
AlignItem host(int align, Rect r) {
  return {align, false, 0, r};
}

// Rects read left, top, right, bottom. In the second row item 2 (height 20) takes 0..20, item 1
// (height 30) takes 20..50, and fill item 0 gets 50..300. In the last row the 350-high top
// overruns the area, leaving the fill an empty 350..350 band.
TEST(ComputeAlignment, PlacesLibraryControlsAfterHostAlignedOnes) {
  const Rect area{0, 0, 400, 300};
  const std::vector<Case> cases = {
      {"nothing aligned", {host(0, {5, 5, 50, 50}), lib(0, {0, 0, 10, 10})}, area, {}},
      {"the later of two tops ends on top; fill takes the rest",
       {lib(5, {0, 0, 10, 10}), lib(1, {0, 0, 10, 30}), lib(1, {0, 0, 10, 20})},
       area,
       {{2, {0, 0, 400, 20}}, {1, {0, 20, 400, 50}}, {0, {0, 50, 400, 300}}}},
      {"a host-aligned picture at the top shrinks the area first",
       {lib(1, {0, 0, 10, 30}), host(1, {0, 0, 400, 40})},
       area,
       {{0, {0, 40, 400, 70}}}},
      {"host bottom, left and right controls",
       {host(2, {0, 0, 1, 10}), host(3, {0, 0, 15, 1}), host(4, {0, 0, 25, 1}),
        lib(5, {0, 0, 1, 1})},
       area,
       {{3, {15, 0, 375, 290}}}},
      {"bottom, left and right library controls in reverse listing order",
       {lib(2, {0, 0, 1, 10}), lib(3, {0, 0, 15, 1}), lib(4, {0, 0, 25, 1})},
       area,
       {{2, {375, 0, 400, 300}}, {1, {0, 0, 15, 300}}, {0, {15, 290, 375, 300}}}},
      {"an area used up never turns a rectangle inside out",
       {lib(5, {0, 0, 1, 1}), lib(1, {0, 0, 10, 350})},
       area,
       {{1, {0, 0, 400, 350}}, {0, {0, 350, 400, 350}}}},
  };
  // ASSERT_EQ on the size ends the test before the inner loop could index past expected.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = ComputeAlignment(c.items, c.area);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].index, c.expected[i].index) << i;
      EXPECT_EQ(got[i].rect, c.expected[i].rect) << i;
    }
  }
}

}  // namespace
}  // namespace qvocx6
