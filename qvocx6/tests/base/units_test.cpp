// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/units.h"

#include <gtest/gtest.h>

namespace qvocx6 {
namespace {

// Rows are a, b, c and the expected a*b/c. 3*1/2 = 1.5 gives 2, and -1.5 gives -2, so halves round
// away from zero. 7/4 gives 2. A zero divisor or an overflowing quotient gives -1, yet
// 0x7FFFFFFF*4/4 still returns 0x7FFFFFFF.
TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsFailure) {
  struct Case {
    std::int32_t a, b, c, expected;
  } cases[] = {
      {3, 1, 2, 2},         {-3, 1, 2, -2}, {5, 1, 4, 1},           {7, 1, 4, 2},
      {1, 1, 0, -1},        {-7, 1, -4, 2}, {0x7FFFFFFF, 2, 1, -1}, {0x7FFFFFFF, 4, 4, 0x7FFFFFFF},
      {96, 1440, 1440, 96},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
  }
}

// At 1440 twips an inch, 7 twips is 0.47 pixel at 96 dpi, which gives 0, but 0.58 at 120 dpi,
// which gives 1. One pixel is 15 twips across and 12 down.
TEST(Twips, ConvertWithTheResolutionOfEachAxis) {
  const Resolution r{96, 120};
  struct Case {
    std::int32_t twips, px, py;
  } cases[] = {{1440, 96, 120}, {15, 1, 1}, {7, 0, 1}, {8, 1, 1}, {-8, -1, -1}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(pixelsFromTwipsX(c.twips, r), c.px) << c.twips;
    EXPECT_EQ(pixelsFromTwipsY(c.twips, r), c.py) << c.twips;
  }
  EXPECT_EQ(twipsFromPixelsX(1, r), 15);
  EXPECT_EQ(twipsFromPixelsY(1, r), 12);
  EXPECT_EQ(twipsFromPixelsX(100, {144, 144}), 1000);
  EXPECT_EQ(himetricFromPixelsX(26, r), 688);
  EXPECT_EQ(pixelsFromHimetricX(688, r), 26);
}

}  // namespace
}  // namespace qvocx6
