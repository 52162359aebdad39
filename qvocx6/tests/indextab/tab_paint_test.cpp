// SPDX-License-Identifier: LGPL-3.0-or-later
// Index tab drawing, as recorded operations: tab shapes per style and position, 3-D
// light and shadow, captions (rotated on side strips, with their underlined mnemonic),
// caption styles, focus rectangles, dog ears, page frames of stacked rows, tab colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qvocx6/hosts/headless/recording_canvas.h"
#include "qvocx6/indextab/tab_paint.h"

namespace qvocx6::indextab {
namespace {

// A control of 200 x 150 pixels whose tabs are 30 pixels of caption each, with a text
// height E of 8: H = 14, strips 17 deep, automatic tabs 43 long.
struct Scene {
  Rect control{0, 0, 200, 150};
  std::vector<std::string> captions{"Tab&1", "Tab&2", "Tab&3"};
  std::vector<TabInfo> infos;
  std::vector<TabFace> faces;
  LayoutInput in;
  TabPaintInput paint;
  FontPtr font = Font::createDefault();
  TabLayout layout;

  Scene() { in.textHeight = 8; }

  std::vector<std::string> ops() {
    in.control = control;
    infos.resize(captions.size());
    faces.resize(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
      infos[i].captionWidth = 30;
      if (const Picture* pic = faces[i].picture) {
        infos[i].hasPicture = true;
        infos[i].picture = {static_cast<std::int32_t>(pic->pixelWidth()),
                            static_cast<std::int32_t>(pic->pixelHeight())};
      }
      infos[i].hidden = faces[i].hidden;
      infos[i].disabled = faces[i].disabled;
      infos[i].spacer = faces[i].spacer = captions[i].starts_with("-");
      faces[i].caption = captions[i];
    }
    layout = computeTabLayout(in, infos);
    paint.layout = &layout;
    paint.font = font.get();
    paint.style = in.style;
    paint.flat = in.flat;
    paint.currTab = in.currTab;
    headless::RecordingCanvas canvas({96, 96});
    paintIndexTab(canvas, paint, faces);
    return canvas.ops();
  }
};

// Whether every expected line is recorded, in this order (others may come between).
::testing::AssertionResult recordedInOrder(const std::vector<std::string>& ops,
                                           const std::vector<std::string>& expected) {
  auto at = ops.begin();
  for (const std::string& e : expected) {
    at = std::find(at, ops.end(), e);
    if (at == ops.end()) {
      std::string all;
      for (const std::string& op : ops) all += "  " + op + "\n";
      return ::testing::AssertionFailure() << "missing (in order): " << e << "\nrecorded:\n"
                                           << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

bool recordedStarting(const std::vector<std::string>& ops, std::string_view prefix) {
  return std::any_of(ops.begin(), ops.end(),
                     [&](const std::string& op) { return op.starts_with(prefix); });
}

struct ShapeCase {
  const char* name;
  TabPositionSettings position;
  TabStyleSettings style;
  bool flat;
  std::int32_t currTab;
  std::vector<std::string> expected;
};

TEST(TabPaint, ShapesPerStyleAndPosition) {
  const ShapeCase cases[] = {
      // The current tab is 1 pixel shorter at each end; its shadow is the outline 1 pixel
      // further along and down, in black; the fill has no pen; the first half of the
      // outline is lit, the rest shaded.
      {"top straight 3D current", tpTop, tsStraight, false, 0,
       {"polyline 2,18 2,2 3,1 42,1 43,2 43,18 #000000",
        "polygon 1,17 1,1 2,0 41,0 42,1 42,17 #D4D0C8 none",
        "polyline 1,17 1,1 2,0 41,0 #FFFFFF", "polyline 41,0 42,1 42,17 #808080"}},
      // Flat: one polygon outlined in the outline colour.
      {"bottom slanted flat", tpBottom, tsSlanted, true, 0,
       {"polygon 0,132 0,137 4,149 39,149 43,137 43,132 #D4D0C8 #000000"}},
      // A back tab on a single row: its background first (1 pixel wider and deeper), then
      // 1 in along and 2 across; the lit part ends one point later on a left strip.
      {"left chamfered 3D back tab", tpLeft, tsChamfered, false, 0,
       {"fillRect 0 43 18 87 #D4D0C8", "polyline 16,45 6,45 3,48 3,83 6,86 16,86 #000000",
        "polygon 15,44 5,44 2,47 2,82 5,85 15,85 #D4D0C8 none",
        "polyline 15,44 5,44 2,47 2,82 #FFFFFF", "polyline 2,82 5,85 15,85 #808080"}},
      {"right-in rounded flat", tpRightIn, tsRounded, true, 0,
       {"polygon 182,0 195,0 198,1 199,4 199,39 198,42 195,43 182,43 #D4D0C8 #000000"}},
      // A right strip lights fewer points (the outer side is in shadow); its shadow copy
      // lies 1 pixel toward the page (left) and along (down).
      {"right cut corner 3D current", tpRight, tsCutCorner, false, 0,
       {"polyline 181,2 194,2 198,6 198,42 197,43 181,43 #000000",
        "polygon 182,1 195,1 199,5 199,41 198,42 182,42 #D4D0C8 none",
        "polyline 182,1 195,1 199,5 #FFFFFF", "polyline 199,5 199,41 198,42 182,42 #808080"}},
      // Buttons (H = 16, tabs 44 long): a raised or sunken face 1 in along and 2 across,
      // moved outward by 1 (top) or 2 (bottom).
      {"top buttons", tpTop, tsButtons, false, 1,
       {"fillRect 1 1 43 16 #D4D0C8", "edge 1 1 43 16 raised", "fillRect 45 1 87 16 #D4D0C8",
        "edge 45 1 87 16 sunken"}},
      {"bottom buttons", tpBottom, tsButtons, true, 0,
       {"fillRect 1 134 43 149 #D4D0C8", "edge 1 134 43 149 sunken"}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.in.position = c.position;
    s.in.style = c.style;
    s.in.flat = c.flat;
    s.in.currTab = c.currTab;
    EXPECT_TRUE(recordedInOrder(s.ops(), c.expected));
  }
}

struct CaptionCase {
  const char* name;
  TabPositionSettings position;
  CapStyleSettings captionStyle;
  bool boldFont;
  bool focused;
  std::vector<std::string> expected;
};

TEST(TabPaint, CaptionsFocusAndCaptionStyles) {
  const CaptionCase cases[] = {
      // Centred while "Tab1" (24 pixels) is narrower than the 30-pixel label.
      {"top flat caption", tpTop, csFlat, false, false,
       {R"(text 6 4 36 12 "Tab&1" "MS Sans Serif" 8 #000000 37)"}},
      // Raised: a dark copy right-down, a light one left-up, then the caption.
      {"raised", tpTop, csRaised, false, false,
       {R"(text 7 5 37 13 "Tab&1" "MS Sans Serif" 8 #808080 37)",
        R"(text 5 3 35 11 "Tab&1" "MS Sans Serif" 8 #FFFFFF 37)",
        R"(text 6 4 36 12 "Tab&1" "MS Sans Serif" 8 #000000 37)"}},
      {"inset light", tpTop, csInsetLight, false, false,
       {R"(text 7 5 37 13 "Tab&1" "MS Sans Serif" 8 #FFFFFF 37)",
        R"(text 6 4 36 12 "Tab&1" "MS Sans Serif" 8 #000000 37)"}},
      // A font that is already bold draws the current caption twice, 1 pixel apart.
      {"bold twice", tpTop, csFlat, true, false,
       {R"(text 6 4 36 12 "Tab&1" "MS Sans Serif" 8 #000000 37)",
        R"(text 7 4 37 12 "Tab&1" "MS Sans Serif" 8 #000000 37)"}},
      // Side strips: the mnemonic's '&' is removed and its character ("1", 21 to 28
      // pixels into the bold text) underlined E - 2 pixels in from the baseline side.
      {"left reads up", tpLeft, csFlat, false, false,
       {R"(rotatedText 4 36 900 "Tab1" "MS Sans Serif" 8 #000000 clip 4 6 12 36)",
        "line 10 15 10 8 #000000"}},
      {"right-in reads down", tpRightIn, csFlat, false, false,
       {R"(rotatedText 196 6 2700 "Tab1" "MS Sans Serif" 8 #000000 clip 188 6 196 36)",
        "line 190 27 190 34 #000000"}},
      {"right reads up", tpRight, csFlat, false, false,
       {R"(rotatedText 188 36 900 "Tab1" "MS Sans Serif" 8 #000000 clip 188 6 196 36)"}},
      // The focus area: 3 pixels in, 2 lower on a bottom strip; drawn before the caption.
      {"bottom focus", tpBottom, csFlat, false, true,
       {"focusRect 3 137 40 148", R"(text 6 138 36 146 "Tab&1" "MS Sans Serif" 8 #000000 37)"}},
      {"left focus", tpLeft, csFlat, false, true, {"focusRect 3 3 14 40"}},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.in.position = c.position;
    s.paint.captionStyle = c.captionStyle;
    s.paint.boldCurrent = true;
    s.paint.focused = c.focused;
    if (c.boldFont) s.font->setWeight(700);
    const std::vector<std::string> ops = s.ops();
    EXPECT_TRUE(recordedInOrder(ops, c.expected));
    EXPECT_EQ(recordedStarting(ops, "focusRect"), c.focused);
  }
}

TEST(TabPaint, DisabledCaptionsAreGreyAndTabColoursStay) {
  Scene s;
  s.faces.resize(3);
  s.faces[1].color = 0x0000FF;  // red
  s.faces[2].disabled = true;
  s.paint.colors.frontTabFore = 0xFF0000;  // blue
  s.in.style = tsStraight;
  s.in.flat = true;
  const std::vector<std::string> back = s.ops();
  EXPECT_TRUE(recordedInOrder(back, {R"(text 92 4 122 12 "Tab&3" "MS Sans Serif" 8 #808080 37)",
                                     "polygon 43,17 43,1 44,0 85,0 86,1 86,17 #FF0000 #000000",
                                     R"(text 6 4 36 12 "Tab&1" "MS Sans Serif" 8 #0000FF 37)",
                                     "fillRect 1 15 199 149 #D4D0C8"}));
  // Current, the coloured tab keeps its colour and the page takes it.
  s.in.currTab = 1;
  EXPECT_TRUE(recordedInOrder(s.ops(), {"polygon 43,17 43,1 44,0 85,0 86,1 86,17 #FF0000 #000000",
                                        "fillRect 1 15 199 149 #FF0000"}));
}

TEST(TabPaint, DogEarsShowWhileTabsAreScrolledOff) {
  struct Case {
    TabPositionSettings position;
    std::int32_t firstTab;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  };
  // Ten tabs of 43 pixels on a 200-pixel strip: ears are squares of side E.
  const Case cases[] = {
      {tpTop, 0, {"scrollArrow 192 0 200 8 right"}, {"scrollArrow 0 0 8 8 left"}},
      {tpTop, 2, {"scrollArrow 0 0 8 8 left", "scrollArrow 192 0 200 8 right"}, {}},
      {tpBottom, 7, {"scrollArrow 0 192 8 200 left"}, {"scrollArrow 192 192 200 200 right"}},
      {tpRight, 2, {"scrollArrow 192 0 200 8 up", "scrollArrow 192 192 200 200 down"}, {}},
      {tpLeft, 2, {"scrollArrow 0 0 8 8 up", "scrollArrow 0 192 8 200 down"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " first " << c.firstTab);
    Scene s;
    s.control = {0, 0, 200, 200};
    s.captions.clear();
    for (int i = 0; i < 10; ++i) s.captions.push_back("T" + std::to_string(i));
    s.in.position = c.position;
    s.in.firstTab = c.firstTab;
    s.in.currTab = c.firstTab;
    s.paint.dogEars = true;
    s.paint.forwardShown = c.firstTab < 7;
    const std::vector<std::string> ops = s.ops();
    EXPECT_TRUE(recordedInOrder(ops, c.expected));
    for (const std::string& a : c.absent) EXPECT_EQ(std::count(ops.begin(), ops.end(), a), 0) << a;
    // Tabs before FirstTab are not drawn; the rest are, past the strip's end too.
    const auto drawn = std::count_if(ops.begin(), ops.end(),
                                     [](const std::string& op) {
      return op.starts_with("text") || op.starts_with("rotatedText");
    });
    EXPECT_EQ(drawn, 10 - c.firstTab);
  }
}

TEST(TabPaint, StackedRowsDrawTheirPageFramesBackToFront) {
  // Seven tabs, three a row, the fifth current: rows (3 4 5) (6 0 1) (2).
  Scene s;
  s.control = {0, 0, 300, 200};
  s.captions = {"T0", "T1", "T2", "T3", "T4", "T5", "T6"};
  s.in.multiRow = true;
  s.in.tabsPerPage = 3;
  s.in.stagger = 10;
  s.in.currTab = 4;
  s.paint.colors.backTab = 0x00FF00;
  std::vector<std::string> order;
  for (const std::string& op : s.ops()) {
    if (op.starts_with("edge")) order.push_back(op.substr(0, op.size() - 7));
    if (op.starts_with("text")) order.push_back(op.substr(op.find('"') + 1, 2));
  }
  const std::vector<std::string> expected = {
      "edge 20 14 300 172", "T2", "edge 10 28 290 186", "T1", "T0", "T6", "T5", "T3",
      "edge 0 42 280 200",  "T4", "edge 0 42 280 200"};
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(recordedInOrder(s.ops(), {"fillRect 280 172 300 200 #D4D0C8",
                                        "fillRect 22 16 298 170 #00FF00",
                                        "fillRect 12 30 288 184 #00FF00"}));
}

TEST(TabPaint, StackedButtonPagesAreFilledToTheirEdges) {
  // Button tabs have no page frame, so nothing else would paint a back page's border.
  Scene s;
  s.control = {0, 0, 300, 200};
  s.captions = {"T0", "T1", "T2", "T3", "T4", "T5", "T6"};
  s.in.style = tsButtons;
  s.in.multiRow = true;
  s.in.tabsPerPage = 3;
  s.in.stagger = 10;
  s.in.currTab = 4;
  s.paint.colors.backTab = 0x00FF00;
  const std::vector<std::string> ops = s.ops();
  // H is 16 for buttons: three rows, the page from 48 down.
  EXPECT_TRUE(recordedInOrder(ops, {"fillRect 20 16 300 168 #00FF00",
                                    "fillRect 10 32 290 184 #00FF00", "fillRect 0 48 280 200 #D4D0C8"}));
  EXPECT_FALSE(recordedStarting(ops, "edge 0 48"));
}

TEST(TabPaint, CurrentTabJoinsItsPage) {
  Scene s;
  s.in.currTab = 1;
  EXPECT_TRUE(recordedInOrder(s.ops(), {"edge 0 14 200 150 raised", "fillRect 2 16 198 148 #D4D0C8",
                                        "exclude 44 -1 85 18", "edge 0 14 200 150 raised",
                                        "restoreClip"}));
}

TEST(TabPaint, PicturesScrollWithTheirTabs) {
  // With a 16 x 16 picture H is 22: tab 0 is 48 long, tab 1 (caption and picture) 67.
  // Scrolled to tab 1, its picture sits at the start of its centred text area.
  Scene s;
  const PicturePtr pic = Picture::create(PictureKind::Bitmap, 423, 423, 16, 16);
  s.captions.assign(10, "Tab");
  s.faces.resize(10);
  s.faces[1].picture = pic.get();
  s.in.firstTab = 1;
  s.in.currTab = 1;
  EXPECT_TRUE(recordedInOrder(s.ops(), {"picture 9 4 25 20 1 16x16",
                                        R"(text 28 8 58 16 "Tab" "MS Sans Serif" 8 #000000 37)"}));
}

TEST(TabPaint, WhatIsLeftOutDrawsNothing) {
  struct Case {
    const char* name;
    void (*setUp)(Scene&);
    std::vector<std::string> expected;
    std::vector<std::string> absentPrefixes;
  };
  const Case cases[] = {
      // A switched-off strip: the page fills the control, no tab, focus or ear is drawn.
      {"strip off",
       [](Scene& s) {
         s.in.setTabHeight = 0;
         s.in.stripOff = true;
         s.paint.focused = true;
         s.paint.dogEars = true;
       },
       {"edge 0 0 200 150 raised", "fillRect 2 2 198 148 #D4D0C8"},
       {"polygon", "polyline", "text", "focusRect", "scrollArrow", "exclude"}},
      // A spacer on a single row is a background block; hidden tabs are skipped.
      {"spacer and hidden",
       [](Scene& s) {
         s.captions = {"Tab&1", "-", "Tab&3"};
         s.faces.resize(3);
         s.faces[2].hidden = true;
       },
       {"fillRect 43 0 86 17 #D4D0C8", "frameRect 43 0 86 17 #D4D0C8"},
       {"text 92"}},
      // No valid current tab: the page takes the front tab colour, no join is cut.
      {"no current tab", [](Scene& s) { s.in.currTab = -1; },
       {"fillRect 2 16 198 148 #D4D0C8"}, {"exclude", "focusRect"}},
      {"design hint", [](Scene& s) { s.paint.designHint = "Place Container Control Here"; },
       {R"(text 2 16 198 148 "Place Container Control Here" "MS Sans Serif" 8 #000000 101)"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.paint.focused = true;
    c.setUp(s);
    const std::vector<std::string> ops = s.ops();
    EXPECT_TRUE(recordedInOrder(ops, c.expected));
    for (const std::string& p : c.absentPrefixes) EXPECT_FALSE(recordedStarting(ops, p)) << p;
  }
}

}  // namespace
}  // namespace qvocx6::indextab
