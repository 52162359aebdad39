// SPDX-License-Identifier: LGPL-3.0-or-later
// Tab layout: strip, page and client areas, tab placement per mode, faces, scrolling,
// outlines, hit tests, dog ears, keyboard steps and page placement.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "qvocx6/indextab/page_placement.h"
#include "qvocx6/indextab/tab_hit_test.h"
#include "qvocx6/indextab/tab_layout.h"
#include "qvocx6/indextab/tab_navigation.h"
#include "qvocx6/indextab/tab_outline.h"
#include "qvocx6/indextab/tab_strip.h"

namespace qvocx6 {
// Readable failures for rectangles and points.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
void PrintTo(const Point& p, std::ostream* os) {
  *os << "(" << p.x << "," << p.y << ")";
}
}  // namespace qvocx6

namespace qvocx6::indextab {
namespace {

// Builds n tabs that differ only in caption width; every other TabInfo field keeps its default.
std::vector<TabInfo> tabsOfWidth(int n, int width) {
  std::vector<TabInfo> tabs(static_cast<std::size_t>(n));
  for (auto& t : tabs) t.captionWidth = width;
  return tabs;
}

// A text height E of 8 gives the automatic tab height H = 14 that most expected values below are
// built on.
LayoutInput input(Rect control, TabPositionSettings p = tpTop) {
  LayoutInput in;
  in.control = control;
  in.position = p;
  in.textHeight = 8;
  return in;
}

// The page edge lies rows * H in from the tab side, and the strip reaches 3 pixels past it on top
// and left strips, 4 on bottom and right ones (82 to 100 against a page ending at 86); each row
// after the first shortens the page on its far side by one stagger, e.g. 3 rows with stagger 5 end
// it at 100 - 2 * 5 = 90.
TEST(TabLayout, StripPageAndClientPerPosition) {
  const Rect control{0, 0, 200, 100};
  struct Case {
    TabPositionSettings position;
    int rows;
    int stagger;
    Rect strip;
    Rect page;
  } cases[] = {
      {tpTop, 1, 0, {0, 0, 200, 17}, {0, 14, 200, 100}},
      {tpBottom, 1, 0, {0, 82, 200, 100}, {0, 0, 200, 86}},
      {tpLeft, 1, 0, {0, 0, 17, 100}, {14, 0, 200, 100}},
      {tpRight, 1, 0, {182, 0, 200, 100}, {0, 0, 186, 100}},
      {tpRightIn, 1, 0, {182, 0, 200, 100}, {0, 0, 186, 100}},
      {tpTop, 2, 10, {0, 0, 200, 31}, {0, 28, 190, 100}},
      {tpLeft, 3, 5, {0, 0, 45, 100}, {42, 0, 200, 90}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stripRect(control, c.position, c.rows, 14), c.strip) << c.position;
    EXPECT_EQ(pageRect(control, c.position, c.rows, 14, c.stagger), c.page) << c.position;
  }
  // Without the flag the client area is the page inset by 2; with it, inset by the given width, so
  // -2 grows it by 2.
  EXPECT_EQ(clientArea({0, 14, 200, 100}, false, 0), (Rect{2, 16, 198, 98}));
  EXPECT_EQ(clientArea({0, 14, 200, 100}, true, 3), (Rect{3, 17, 197, 97}));
  EXPECT_EQ(clientArea({0, 14, 200, 100}, true, -2), (Rect{-2, 12, 202, 102}));
}

// With pictures the automatic height follows the tallest one, 30 + 6 = 36, not the text.
TEST(TabLayout, TabHeight) {
  const std::int32_t pictures[] = {16, 30};
  struct Case {
    std::optional<std::int32_t> set;
    std::span<const std::int32_t> pictures;
    TabStyleSettings style;
    std::int32_t h;
  } cases[] = {
      {std::nullopt, {}, tsStraight, 14},  // E = 8: 8 + 6
      {std::nullopt, {}, tsButtons, 16},   // buttons 2 more
      {std::nullopt, pictures, tsStraight, 36},
      {20, pictures, tsButtons, 20},  // a set height is taken as it is
      {0, {}, tsStraight, 0},         // 1 twip at 96 dpi: no strip
  };
  for (const Case& c : cases) EXPECT_EQ(tabHeightFor(8, c.set, c.pictures, c.style), c.h);
}

TEST(TabLayout, SingleRowPlacementAndFaces) {
  // Automatic widths: caption + H * 2 / 3 + 4 (13 for H = 14).
  auto tabs = tabsOfWidth(3, 24);
  TabLayout l = computeTabLayout(input({0, 0, 200, 100}), tabs);
  EXPECT_EQ(l.tabHeight, 14);
  EXPECT_EQ(l.strip, (Rect{0, 0, 200, 17}));
  // Tab 1 starts exactly where tab 0 ends; the 24-pixel label is centred, (37 - 24) / 2 rounded
  // down to 6, inside a text area starting 4 in and E tall.
  EXPECT_EQ(l.tabs[0].tab, (Rect{0, 0, 37, 17}));
  EXPECT_EQ(l.tabs[1].tab, (Rect{37, 0, 74, 17}));
  EXPECT_EQ(l.tabs[0].text, (Rect{4, 4, 32, 12}));
  EXPECT_EQ(l.tabs[0].label, (Rect{6, 4, 30, 12}));

  // A 16 x 16 bitmap: H = 22, the tab grows by the picture + 3, the label moves past it.
  tabs[0].hasPicture = true;
  tabs[0].picture = {16, 16};
  l = computeTabLayout(input({0, 0, 200, 100}), tabs);
  EXPECT_EQ(l.tabHeight, 22);
  // At H = 22 the tab is 24 + 22 * 2 / 3 + 4 = 42 wide plus 16 + 3 for the picture, 61, and 22 + 3
  // = 25 deep.
  EXPECT_EQ(l.tabs[0].tab, (Rect{0, 0, 61, 25}));
  EXPECT_EQ(l.tabs[0].picture, (Rect{9, 4, 25, 20}));
  EXPECT_EQ(l.tabs[0].label, (Rect{28, 8, 52, 16}));
  EXPECT_EQ(l.tabs[0].text, (Rect{7, 4, 54, 20}));
  // A metafile never enlarges the strip; it takes a square of H - 6.
  tabs[0].pictureScales = true;
  tabs[0].picture = {500, 500};
  l = computeTabLayout(input({0, 0, 200, 100}), tabs);
  EXPECT_EQ(l.tabHeight, 14);
  // 13 is the automatic allowance at H = 14, 8 the square of 14 - 6 and 3 the gap after it.
  EXPECT_EQ(l.tabs[0].tab.width(), 24 + 13 + 8 + 3);

  // Bottom and right faces move 2 pixels outward; vertical tabs grow along y.
  l = computeTabLayout(input({0, 0, 200, 100}, tpBottom), tabsOfWidth(1, 24));
  EXPECT_EQ(l.tabs[0].tab, (Rect{0, 82, 37, 99}));
  EXPECT_EQ(l.tabs[0].label, (Rect{6, 88, 30, 96}));
  l = computeTabLayout(input({0, 0, 100, 200}, tpRightIn), tabsOfWidth(1, 24));
  EXPECT_EQ(l.tabs[0].tab, (Rect{82, 0, 99, 37}));
  EXPECT_EQ(l.tabs[0].label, (Rect{88, 6, 96, 30}));
  EXPECT_EQ(l.tabs[0].text, (Rect{88, 4, 96, 32}));
}

TEST(TabLayout, FixedWidthsHiddenTabsAndEdgeSnap) {
  LayoutInput in = input({0, 0, 300, 100});
  in.tabsPerPage = 3;
  auto tabs = tabsOfWidth(3, 10);
  TabLayout l = computeTabLayout(in, tabs);
  // Three tabs per page on a 300-pixel strip give each tab 100 pixels, whatever its caption width.
  EXPECT_EQ(l.tabs[1].tab, (Rect{100, 0, 200, 17}));
  // The last tab ends at the control's edge: shown ending 1 pixel before it.
  EXPECT_EQ(displayedTabRect(l, 2), (Rect{200, 0, 299, 17}));
  tabs[1].hidden = true;
  l = computeTabLayout(in, tabs);
  // A hidden tab keeps its slot with zero width, so tab 2 moves up to start at 100.
  EXPECT_EQ(l.tabs[1].tab.width(), 0);
  EXPECT_EQ(l.tabs[2].tab.left, 100);
}

TEST(TabLayout, MultiRowSlotsStaggerAndFrontRow) {
  LayoutInput in = input({0, 0, 300, 200});
  in.multiRow = true;
  in.tabsPerPage = 3;
  in.stagger = 10;
  in.currTab = 4;
  const auto tabs = tabsOfWidth(7, 20);
  // Seven tabs at three a row need three rows, each tab (300 - 2 * 10) / 3 = 93 wide; the front
  // row with the current tab sits nearest the page at y 28, the row (6, 0, 1) one stagger in at y
  // 14, tab 2 alone at y 0, x 20, so the page starts at 3 * 14 = 42 and ends two staggers short,
  // at 280.
  const TabLayout l = computeTabLayout(in, tabs);
  EXPECT_EQ(l.rows, 3);
  EXPECT_EQ(l.firstTab, 3);  // the front row holds 3, 4, 5
  const Rect expected[] = {{103, 14, 196, 31}, {196, 14, 289, 31}, {20, 0, 113, 17},
                           {0, 28, 93, 45},    {93, 28, 186, 45},  {186, 28, 279, 45},
                           {10, 14, 103, 31}};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(l.tabs[i].tab, expected[i]) << "tab " << i;
  EXPECT_EQ(l.page, (Rect{0, 42, 280, 200}));
  EXPECT_EQ(l.scrollOffset, 0);
  // A current tab outside the tabs leaves FirstTab a tab index.
  in.currTab = -1;
  in.firstTab = 40;
  // With no current tab a FirstTab past the end is pulled back to the last index, 6.
  EXPECT_EQ(computeTabLayout(in, tabs).firstTab, 6);
}

TEST(TabLayout, ScrollingAndEnsureVisible) {
  LayoutInput in = input({0, 0, 200, 100});
  const auto tabs = tabsOfWidth(10, 24);  // 37 pixels each
  in.firstTab = 2;
  TabLayout l = computeTabLayout(in, tabs);
  // At 37 pixels a tab, starting at tab 2 scrolls 2 * 37 = 74 pixels and shows tab 2 at the
  // strip's start.
  EXPECT_EQ(l.scrollOffset, 74);
  EXPECT_EQ(displayedTabRect(l, 2), (Rect{0, 0, 37, 17}));
  EXPECT_TRUE(forwardEarShown(l));
  scrollTo(l, 5);
  EXPECT_FALSE(forwardEarShown(l));  // tab 9 now ends at 185

  // ensureVisible answers a new FirstTab: for tab 9 from 0, it ends at 370 and needs an offset of
  // at least 170, first reached at 5 * 37 = 185 (4 gives 148); an index outside 0 to 9 leaves
  // FirstTab as it is.
  struct Case {
    int first;
    int curr;
    int result;
  } cases[] = {
      {0, 9, 5},   // grows until tab 9 ends inside the strip
      {5, 1, 1},   // starts before the strip: it becomes the first
      {2, 4, 2},   // already visible
      {0, -1, 0},  // no current tab
      {0, 12, 0},
  };
  for (const Case& c : cases) {
    scrollTo(l, c.first);
    EXPECT_EQ(ensureVisible(l, c.curr), c.result) << c.first << " " << c.curr;
  }
  in.firstTab = 25;
  // A single row also clamps FirstTab 25 to the last tab, 9; clampFirstTab keeps a value within 0
  // to count - 1.
  EXPECT_EQ(computeTabLayout(in, tabs).firstTab, 9);
  EXPECT_EQ(clampFirstTab(-5, 3), 0);
  EXPECT_EQ(clampFirstTab(10, 3), 2);
}

TEST(TabLayout, Outlines) {
  using Pts = std::vector<Point>;
  // Points run from the page end of one side round the outer edge to the page end of the other;
  // for a 14-deep top tab the cases expect a 1-pixel bevel when straight, a slant of 4 across 12
  // rows, a 3-pixel chamfer, a 4-pixel cut on the leading corner only, and no points at all for
  // buttons.
  struct Case {
    TabStyleSettings style;
    TabPositionSettings position;
    Rect r;
    int h;
    Pts points;
  } cases[] = {
      {tsStraight,
       tpTop,
       {10, 0, 50, 17},
       14,
       {{10, 17}, {10, 1}, {11, 0}, {49, 0}, {50, 1}, {50, 17}}},
      {tsSlanted,
       tpTop,
       {10, 0, 50, 17},
       14,
       {{10, 17}, {10, 12}, {14, 0}, {46, 0}, {50, 12}, {50, 17}}},
      {tsChamfered,
       tpTop,
       {10, 0, 50, 17},
       14,
       {{10, 17}, {10, 3}, {13, 0}, {47, 0}, {50, 3}, {50, 17}}},
      {tsCutCorner,
       tpTop,
       {10, 0, 50, 17},
       14,
       {{10, 17}, {10, 4}, {14, 0}, {49, 0}, {50, 1}, {50, 17}}},
      {tsRounded,
       tpTop,
       {10, 0, 50, 21},
       18,
       {{10, 21}, {10, 6}, {12, 2}, {16, 0}, {44, 0}, {48, 2}, {50, 6}, {50, 21}}},
      {tsStraight,
       tpBottom,
       {10, 80, 50, 97},
       14,
       {{10, 80}, {10, 96}, {11, 97}, {49, 97}, {50, 96}, {50, 80}}},
      {tsStraight,
       tpLeft,
       {0, 10, 17, 50},
       14,
       {{17, 10}, {1, 10}, {0, 11}, {0, 49}, {1, 50}, {17, 50}}},
      {tsStraight,
       tpRight,
       {183, 10, 200, 50},
       14,
       {{183, 10}, {199, 10}, {200, 11}, {200, 49}, {199, 50}, {183, 50}}},
      {tsButtons, tpTop, {10, 0, 50, 17}, 14, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tabOutline(c.r, c.style, c.position, c.h), c.points) << c.style << " " << c.position;
  }
}

// The first drawn tab in index order holding the point, checked the slow way.
std::int32_t slowHit(const TabLayout& l, std::span<const TabInfo> tabs, Point pt) {
  // The reference answer: -1 while the strip is off or the point lies outside it; a single row
  // skips tabs scrolled off before FirstTab; the first non-hidden tab in index order whose
  // displayed rectangle holds the point decides, and if it is disabled or a spacer the answer is
  // -1 without looking further.
  if (l.stripOff || !l.strip.contains(pt)) return -1;
  for (std::int32_t i = l.multiRow ? 0 : l.firstTab; i < l.numTabs(); ++i) {
    if (tabs[i].hidden || !displayedTabRect(l, i).contains(pt)) continue;
    return tabs[i].disabled || tabs[i].spacer ? -1 : i;
  }
  return -1;
}

TEST(TabLayout, HitTestMatchesEveryPixel) {
  auto tabs = tabsOfWidth(7, 20);
  tabs[1].disabled = true;
  tabs[3].spacer = true;
  tabs[5].hidden = true;
  tabs[2].captionWidth = 3;
  struct Case {
    TabPositionSettings position;
    bool multiRow;
    int tabsPerPage;
    int firstTab;
    Rect control;
  } cases[] = {
      {tpTop, false, 0, 0, {0, 0, 180, 90}},    {tpTop, false, 0, 2, {0, 0, 180, 90}},
      {tpBottom, false, 3, 0, {0, 0, 150, 90}}, {tpLeft, false, 0, 1, {0, 0, 90, 160}},
      {tpTop, true, 3, 0, {0, 0, 300, 90}},     {tpBottom, true, 2, 0, {0, 0, 120, 120}},
      {tpLeft, true, 3, 0, {0, 0, 90, 200}},    {tpRightIn, true, 4, 0, {0, 0, 90, 200}},
      {tpTop, true, 3, 0, {0, 0, 25, 90}},  // narrower than the stagger
  };
  for (const Case& c : cases) {
    LayoutInput in = input(c.control, c.position);
    in.multiRow = c.multiRow;
    in.tabsPerPage = c.tabsPerPage;
    in.firstTab = c.firstTab;
    in.currTab = 4;
    in.stagger = 10;
    const TabLayout l = computeTabLayout(in, tabs);
    // Every pixel of the control and a 2-pixel margin round it must match slowHit, which covers
    // tab seams, row overlaps and the strip's edges.
    for (int y = -2; y < c.control.bottom + 2; ++y) {
      for (int x = -2; x < c.control.right + 2; ++x) {
        ASSERT_EQ(hitTest(l, tabs, {x, y}), slowHit(l, tabs, {x, y}))
            << c.position << " multi " << c.multiRow << " at " << x << "," << y;
      }
    }
  }
  // The rows of a staggered strip overlap by 3 pixels: the lower tab index wins.
  LayoutInput in = input({0, 0, 300, 200});
  in.multiRow = true;
  in.tabsPerPage = 3;
  in.stagger = 10;
  in.currTab = 4;
  const auto seven = tabsOfWidth(7, 20);
  const TabLayout l = computeTabLayout(in, seven);
  // Tab 4 spans x 93 to 186, y 28 to 45 and tab 0 spans x 103 to 196, y 14 to 31: (100, 29) lies
  // only in tab 4, (105, 29) in both and gets 0, and (50, 5) falls in tab 2 on the top row.
  EXPECT_EQ(hitTest(l, seven, {100, 29}), 4);
  EXPECT_EQ(hitTest(l, seven, {105, 29}), 0);
  EXPECT_EQ(hitTest(l, seven, {50, 5}), 2);
  in.multiRow = false;
  in.stripOff = true;
  // A switched-off strip answers -1 even for a point within where the strip would be.
  EXPECT_EQ(hitTest(computeTabLayout(in, seven), seven, {5, 1}), -1);
}

TEST(TabLayout, DogEars) {
  LayoutInput in = input({0, 0, 200, 100});
  in.firstTab = 2;
  const auto tabs = tabsOfWidth(10, 24);
  const TabLayout l = computeTabLayout(in, tabs);
  // The ears are E-sized squares in the strip's two corners; the back one answers only while tabs
  // are scrolled off (FirstTab 2 here, none at 0), the forward one only when the last argument is
  // true.
  EXPECT_EQ(dogEarHit(l, {3, 3}, true), DogEar::Back);
  EXPECT_EQ(dogEarHit(l, {195, 3}, true), DogEar::Forward);
  EXPECT_EQ(dogEarHit(l, {195, 3}, false), DogEar::None);
  EXPECT_EQ(dogEarHit(l, {100, 3}, true), DogEar::None);
  EXPECT_EQ(dogEarHit(l, {3, 40}, true), DogEar::None);  // below the strip
  EXPECT_EQ(dogEarSquare(l, DogEar::Back), (Rect{0, 0, 8, 8}));
  EXPECT_EQ(dogEarSquare(l, DogEar::Forward), (Rect{192, 0, 200, 8}));
  in.firstTab = 0;
  EXPECT_EQ(dogEarHit(computeTabLayout(in, tabs), {3, 3}, true), DogEar::None);
  struct Corner {
    TabPositionSettings position;
    Rect back;
    Rect forward;
  } corners[] = {
      {tpBottom, {0, 92, 8, 100}, {192, 92, 200, 100}},
      {tpLeft, {0, 0, 8, 8}, {0, 92, 8, 100}},
      {tpRight, {192, 0, 200, 8}, {192, 92, 200, 100}},
  };
  // Side strips put the back ear at the top and the forward one at the bottom; bottom and right
  // strips move them to y or x 92, 8 from the far edge.
  for (const Corner& c : corners) {
    const TabLayout v = computeTabLayout(input({0, 0, 200, 100}, c.position), tabs);
    EXPECT_EQ(dogEarSquare(v, DogEar::Back), c.back) << c.position;
    EXPECT_EQ(dogEarSquare(v, DogEar::Forward), c.forward) << c.position;
  }
}

TEST(TabLayout, KeyboardSteps) {
  auto tabs = tabsOfWidth(6, 10);
  tabs[1].disabled = true;
  tabs[3].spacer = true;
  tabs[4].hidden = true;
  // Only tabs 0, 2 and 5 can be chosen (1 disabled, 3 a spacer, 4 hidden); steps skip the rest,
  // Down moves like Right, a single row stops at its ends while multi-row wraps round, -1 steps
  // right to 0, 10 steps left to 5, and key 65 leaves the tab unchanged.
  struct Case {
    int from;
    int key;
    bool multiRow;
    int to;
  } cases[] = {
      {0, vk::kRight, false, 2},  {2, vk::kDown, false, 5},  {5, vk::kRight, false, 5},
      {5, vk::kRight, true, 0},   {0, vk::kLeft, true, 5},   {0, vk::kUp, false, 0},
      {0, vk::kEnd, false, 5},    {0, vk::kEnd, true, 5},    {5, vk::kHome, false, 0},
      {-1, vk::kRight, false, 0}, {10, vk::kLeft, false, 5}, {10, vk::kEnd, false, 10},
      {2, 65, false, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tabForKey(tabs, c.from, c.key, c.multiRow), c.to)
        << c.from << " key " << c.key << " multi " << c.multiRow;
  }
  // With every tab disabled no step is possible, so the current tab stays; stepTab over no tabs
  // reports false.
  for (auto& t : tabs) t.disabled = true;
  EXPECT_EQ(tabForKey(tabs, 0, vk::kRight, true), 0);
  EXPECT_FALSE(stepTab({}, 0, 1, true));
}

TEST(TabLayout, PagePlacement) {
  const Rect client{2, 16, 298, 198};
  struct Case {
    int curr;
    bool runTime;
    std::vector<int> dx;  // each page's offset from the page rectangle
  } cases[] = {
      {1, true, {-340, 0, 340}},   {0, true, {0, 340, 360}},       {5, true, {-360, -340, 0}},
      {-1, true, {340, 360, 380}}, {5, false, {-420, -400, -380}},
  };
  // Each page is the client area inset 1; while running, the current page sits in place, pages
  // before it start 340 to the left and pages after it 340 to the right, each further one 20
  // beyond; current 5 leaves the last page in place, -1 moves all three right, and design time
  // with current 5 moves all three left from 420.
  const Rect page{3, 17, 297, 197};
  for (const Case& c : cases) {
    const auto rects = placePages(client, 300, 3, c.curr, c.runTime);
    ASSERT_EQ(rects.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rects[i], page.offset(c.dx[i], 0)) << c.curr << " " << i;
  }
  EXPECT_TRUE(placePages(client, 300, 0, 0, true).empty());
  const auto columns = pagesSideBySide(client, 3);
  ASSERT_EQ(columns.size(), 3u);
  // 296 pixels split three ways step by 98 with columns 97 wide; a 2-pixel client split five ways
  // is expected to put the fifth column at x 4 with no width.
  EXPECT_EQ(columns[0], (Rect{2, 16, 99, 198}));
  EXPECT_EQ(columns[2], (Rect{198, 16, 295, 198}));
  EXPECT_EQ(pagesSideBySide({0, 0, 2, 10}, 5)[4], (Rect{4, 0, 4, 10}));
}

// Controls, captions, pictures and heights at the ends of the 32-bit range: the layout,
// its scrolling, outlines and hit tests stay defined (no overflow) in every position
// and style; hit tests still answer a tab index or -1.
TEST(TabLayout, ExtremeGeometryStaysDefined) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The rectangles include one spanning the whole range, slivers at each end and one with its
  // corners swapped.
  const Rect controls[] = {
      {kMin, kMin, kMax, kMax},
      {kMax - 10, kMax - 10, kMax, kMax},
      {kMin, kMin, kMin + 10, kMin + 10},
      {0, 0, kMax, kMax},
      {kMin, kMin, 0, 0},
      {kMax, kMax, kMin, kMin},
  };
  // Caption widths of kMax and kMin, a kMax picture and a scaling picture drive the width sums to
  // the range's ends.
  std::vector<TabInfo> tabs = tabsOfWidth(4, kMax);
  tabs[1].captionWidth = 30;
  tabs[1].hasPicture = true;
  tabs[1].picture = {kMax, kMax};
  tabs[2].hasPicture = true;
  tabs[2].pictureScales = true;
  tabs[3].captionWidth = kMin;
  const TabPositionSettings positions[] = {tpTop, tpBottom, tpLeft, tpRight, tpRightIn};
  const TabStyleSettings styles[] = {tsSlanted,  tsRounded,   tsChamfered,
                                     tsStraight, tsCutCorner, tsButtons};
  const Point points[] = {{0, 0}, {kMin, kMin}, {kMax, kMax}, {kMax, kMin}, {kMin, kMax}};
  for (const Rect& control : controls) {
    for (const TabPositionSettings p : positions) {
      for (const TabStyleSettings style : styles) {
        for (const bool multiRow : {false, true}) {
          LayoutInput in = input(control, p);
          in.style = style;
          in.textHeight = kMax;
          in.setTabHeight = kMax;
          in.borderWidth = kMax;
          in.multiRow = multiRow;
          in.tabsPerPage = multiRow ? 3 : 0;
          in.stagger = kMax;
          in.currTab = 3;
          const TabLayout l = computeTabLayout(in, tabs);
          // Only ranges are checked here, FirstTab within the four tabs and hit tests within -1 to
          // numTabs - 1; the discarded calls below just run the outline and ear arithmetic on
          // these values.
          const std::int32_t first = ensureVisible(l, 3);
          EXPECT_GE(first, 0);
          EXPECT_LE(first, 3);
          for (std::int32_t i = 0; i < l.numTabs(); ++i) {
            const Rect r = displayedTabRect(l, i);
            (void)tabOutline(r, style, p, l.tabHeight);
          }
          for (const Point pt : points) {
            const std::int32_t hit = hitTest(l, tabs, pt);
            EXPECT_GE(hit, -1);
            EXPECT_LT(hit, l.numTabs());
            (void)dogEarHit(l, pt, forwardEarShown(l));
          }
          (void)dogEarSquare(l, DogEar::Back);
          (void)dogEarSquare(l, DogEar::Forward);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qvocx6::indextab
