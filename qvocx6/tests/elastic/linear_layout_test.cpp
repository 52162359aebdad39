// SPDX-License-Identifier: LGPL-3.0-or-later
// Linear layouts, tag-label room and proportional scaling as pure functions.
#include <gtest/gtest.h>

#include <vector>

#include "qvocx6/elastic/linear_layout.h"
#include "qvocx6/elastic/proportional_layout.h"
#include "qvocx6/elastic/tag_room.h"

namespace qvocx6::elastic {
namespace {

// Builds one LayoutChild per rectangle, keyed by its index. Only the child whose index equals
// elasticKey is flagged as a nested elastic, so the default -1 flags none.
std::vector<LayoutChild> children(std::vector<Rect> rects, int elasticKey = -1) {
  std::vector<LayoutChild> out;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    out.push_back({static_cast<std::int16_t>(i), rects[i], static_cast<int>(i) == elasticKey});
  }
  return out;
}

// One row of the table below. moved is the expected return of layoutLinear. after is compared
// index by index with the laid-out children, so it must hold as many rectangles as before.
struct LinearCase {
  const char* name;
  LinearParams params;
  std::vector<Rect> before;
  bool moved;
  std::vector<Rect> after;
  int elasticKey = -1;
};

// Limits default to 0. The even-vertical row with no limits expects a share of 31, so a maximum of
// 0 does not cap the share there.
LinearParams params(int mode, Rect inner, int spacing, int min = 0, int max = 0,
                    bool splitter = false) {
  LinearParams p;
  p.mode = mode;
  p.inner = inner;
  p.spacing = spacing;
  p.minSize = min;
  p.maxSize = max;
  p.splitter = splitter;
  return p;
}

TEST(LayoutLinear, SharesTheRoomAsEachModeSays) {
  // Rectangles are left, top, right, bottom, so this inner area spans 6..106 on both axes.
  const Rect inner{6, 6, 106, 106};  // 100 x 100
  // The first row worked through: 100 minus two gaps of 4 leaves 92, which is 30 each with 2 over.
  // The extra pixels go one each to the first two children in top order: child 1 at top 0, then
  // child 0, then child 2. That gives 6..37, 41..72 and 76..106, and the results stay in
  // enumeration order.
  const std::vector<LinearCase> cases = {
      {"even vertical: 92 shared as 31, 31, 30 from the top",
       params(azEvenVert, inner, 4),
       {{0, 50, 10, 60}, {0, 0, 10, 10}, {0, 90, 10, 95}},
       true,
       {{6, 41, 106, 72}, {6, 6, 106, 37}, {6, 76, 106, 106}}},
      {"even horizontal sorts by left edge, ties in enumeration order",
       params(azEvenHorz, inner, 4),
       {{5, 0, 9, 9}, {5, 0, 9, 9}, {1, 0, 2, 2}},
       true,
       {{41, 6, 72, 106}, {76, 6, 106, 106}, {6, 6, 37, 106}}},
      {"minimum above the share: every child gets exactly it, past the inner edge",
       params(azEvenHorz, inner, 4, 40),
       {{0, 0, 1, 1}, {2, 0, 3, 1}, {4, 0, 5, 1}},
       true,
       {{6, 6, 46, 106}, {50, 6, 90, 106}, {94, 6, 134, 106}}},
      {"maximum below the share: every child gets exactly it, no remainder",
       params(azEvenVert, inner, 4, 0, 20),
       {{0, 0, 1, 1}, {0, 2, 1, 3}},
       true,
       {{6, 6, 106, 26}, {6, 30, 106, 50}}},
      {"uneven: only the first listed child grows, the others keep their heights",
       params(azUnevenVert, inner, 4, 0, 30),
       {{0, 50, 1, 60}, {0, 0, 1, 20}},
       true,
       {{6, 30, 106, 60}, {6, 6, 106, 26}}},
      {"uneven with a splitter ignores the maximum",
       params(azUnevenVert, inner, 4, 0, 30, true),
       {{0, 50, 1, 60}, {0, 0, 1, 20}},
       true,
       {{6, 30, 106, 106}, {6, 6, 106, 26}}},
      {"elastics only: the nested elastic takes what is left",
       params(azElastHorz, inner, 4),
       {{0, 0, 10, 1}, {20, 0, 30, 1}, {40, 0, 70, 1}},
       true,
       {{6, 6, 16, 106}, {20, 6, 72, 106}, {76, 6, 106, 106}},
       1},
      {"elastics only without a nested elastic moves nothing",
       params(azElastHorz, inner, 4),
       {{0, 0, 10, 1}, {20, 0, 30, 1}},
       false,
       {{0, 0, 10, 1}, {20, 0, 30, 1}}},
      {"zero spacing",
       params(azEvenVert, inner, 0),
       {{0, 0, 1, 1}, {0, 5, 1, 6}, {0, 9, 1, 10}},
       true,
       {{6, 6, 106, 40}, {6, 40, 106, 73}, {6, 73, 106, 106}}},
      {"negative spacing overlaps the children and is shared as given",
       params(azEvenVert, inner, -10),
       {{0, 0, 1, 1}, {0, 5, 1, 6}},
       true,
       {{6, 6, 106, 61}, {6, 51, 106, 106}}},
      {"more spacing than room: the negative share is held at the minimum",
       params(azEvenVert, {0, 0, 10, 10}, 20, 0),
       {{0, 0, 1, 1}, {0, 5, 1, 6}},
       true,
       {{0, 0, 10, 0}, {0, 20, 10, 20}}},
  };
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built afresh for each row because layoutLinear rewrites the rectangles in place.
    auto kids = children(c.before, c.elasticKey);
    // The return says whether anything moved; the row without a nested elastic expects false and
    // its rectangles untouched.
    EXPECT_EQ(layoutLinear(kids, c.params), c.moved);
    // Streaming the index makes a failure name the child as well as the row.
    for (std::size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i].rect, c.after[i]) << i;
  }
}

TEST(LayoutLinear, LeavesRoomForTagLabelsOnEverySide) {
  const Rect inner{0, 0, 200, 100};
  struct Case {
    const char* name;
    int mode;
    TagRoom tag;
    Rect after;
  };
  // One child; 1440 twips at 96 dpi = 96 pixels; -100 = labels as wide as the child.
  const std::vector<Case> cases = {
      {"twips on the left", azEvenVert, {1440, tgLeft, {96, 96}}, {96, 0, 200, 100}},
      {"twips on the right", azEvenVert, {1440, tgRight, {96, 96}}, {0, 0, 104, 100}},
      {"twips above use the vertical resolution",
       azEvenHorz,
       {720, tgAbove, {96, 48}},
       {0, 24, 200, 100}},
      {"twips below", azEvenHorz, {720, tgBelow, {96, 96}}, {0, 0, 200, 52}},
      {"a label as wide as its control", azEvenVert, {-100, tgLeft, {96, 96}}, {100, 0, 200, 100}},
      {"a label a third of its control's height below",
       azEvenHorz,
       {-50, tgBelow, {96, 96}},
       {0, 0, 200, 67}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A lone child has no gap to share, so each expected edge moves by the label room alone. On
    // the right, 96 pixels gives 200 - 96 = 104. Above, 720 twips at 48 vertical dpi is 24 pixels.
    LinearParams p = params(c.mode, inner, 4);
    p.tag = c.tag;
    // Percent rooms are traced against the child itself. With -100 on the left, child and label
    // split the 200 evenly, so the left edge is 100. With -50 below, height h plus h/2 fills 100,
    // so h is about 66.7, expected as 67.
    std::vector<LayoutChild> kids = {{0, {10, 10, 50, 30}}};
    ASSERT_TRUE(layoutLinear(kids, p));
    EXPECT_EQ(kids[0].rect, c.after);
  }
}

// Room is measured from the child's edge, and the gap of 4 is taken off the label's near side. On
// the left, 96 pixels gives 100 - 96 = 4 to 100 - 4 = 96. For -50 above, half of the height 50
// gives 75 to 96. Below, 96 pixels gives 154 to 246.
TEST(TagRoom, LabelRectanglesLieOutsideTheChild) {
  const Rect child{100, 100, 200, 150};
  const Resolution res{96, 96};
  EXPECT_EQ(tagLabelRect(child, {1440, tgLeft, res}, 4), (Rect{4, 100, 96, 150}));
  EXPECT_EQ(tagLabelRect(child, {-50, tgAbove, res}, 4), (Rect{100, 75, 200, 96}));
  EXPECT_EQ(tagLabelRect(child, {-50, tgRight, res}, 4), (Rect{204, 100, 250, 150}));
  EXPECT_EQ(tagLabelRect(child, {1440, tgBelow, res}, 4), (Rect{100, 154, 200, 246}));
  // Room from outside input never overflows.
  const Rect wide = withTagRoom(child, {-2147483647 - 1, tgLeft, res});
  EXPECT_LT(wide.left, child.left);
}

TEST(ScaleRect, ScalesEachEdgeFromTheRecording) {
  const Size recorded{300, 200};
  // Each axis scales on its own. Width 300 to 600 doubles x (10 to 20, 100 to 200), while height
  // 200 to 100 halves y (10 to 5, 50 to 25).
  EXPECT_EQ(scaleRect({10, 10, 100, 50}, recorded, {600, 100}), (Rect{20, 5, 200, 25}));
  // Both axes scale by 1.5, so 1.5 and 4.5 come out as 2 and 5: halves round up.
  EXPECT_EQ(scaleRect({1, 1, 3, 3}, recorded, {450, 300}), (Rect{2, 2, 5, 5}));  // rounds
  EXPECT_EQ(scaleRect({10, 10, 100, 50}, recorded, recorded), (Rect{10, 10, 100, 50}));
  // An axis recorded without extent keeps its edges rather than collapsing.
  EXPECT_EQ(scaleRect({1, 2, 3, 4}, {0, 10}, {50, 20}), (Rect{1, 4, 3, 8}));
}

}  // namespace
}  // namespace qvocx6::elastic
