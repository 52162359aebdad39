// SPDX-License-Identifier: LGPL-3.0-or-later
// The elastic's drawing: the geometry worked out before drawing, and the operations a
// paint records in the headless host (text metrics there: 13-pixel lines, 6 pixels a
// character, "Hj" 13 high).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "qvocx6/elastic/caption_text.h"
#include "qvocx6/elastic/paint_geometry.h"
#include "qvocx6/elastic/qv_elastic.h"
#include "qvocx6/hosts/headless/headless_host.h"
#include "qvocx6/hosts/headless/recording_canvas.h"

namespace qvocx6::elastic {
namespace {

using namespace elastic_dispid;
using headless::HostItem;

TEST(FloodGeometry, EdgeFromThePercentageHeldToTheInnerRectangle) {
  struct Case {
    Rect inner;
    int direction;
    int percent;
    Rect flood;
    Rect rest;
  };
  const Case cases[] = {
      // Height 101: half of it truncates to 50.
      {{6, 6, 194, 107}, fdUp, 50, {6, 57, 194, 107}, {6, 6, 194, 57}},
      {{6, 6, 194, 107}, fdDown, 50, {6, 6, 194, 56}, {6, 56, 194, 107}},
      {{0, 0, 99, 10}, fdRight, 33, {0, 0, 32, 10}, {32, 0, 99, 10}},
      {{0, 0, 99, 10}, fdLeft, 33, {67, 0, 99, 10}, {0, 0, 67, 10}},
      {{6, 6, 194, 94}, fdRight, 150, {6, 6, 194, 94}, {194, 6, 194, 94}},
      {{6, 6, 194, 94}, fdRight, -10, {6, 6, 6, 94}, {6, 6, 194, 94}},
      {{6, 6, 194, 94}, fdUp, -10, {6, 94, 194, 94}, {6, 6, 194, 94}},
      {{6, 6, 194, 94}, fdNone, 50, {}, {6, 6, 194, 94}},
      // A border wider than the control leaves an inverted inner rectangle.
      {{10, 10, 4, 4}, fdRight, 50, {10, 10, 10, 4}, {10, 10, 4, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(floodRect(c.inner, c.direction, c.percent), c.flood)
        << c.direction << " " << c.percent;
    EXPECT_EQ(floodRest(c.inner, c.direction, c.percent), c.rest)
        << c.direction << " " << c.percent;
  }
  EXPECT_FALSE(floodShown(fdNone, 50));
  EXPECT_FALSE(floodShown(fdUp, 0));
  EXPECT_TRUE(floodShown(fdUp, -10));
}

TEST(FloodGeometry, BandIsTheStripBetweenTheOldAndTheNewEdge) {
  struct Case {
    int direction;
    int before, after;
    Rect band;
  };
  const Rect inner{6, 6, 206, 106};  // 200 x 100
  const Case cases[] = {
      {fdRight, 10, 30, {26, 6, 66, 106}},
      {fdRight, 30, 10, {26, 6, 66, 106}},
      {fdLeft, 0, 50, {106, 6, 206, 106}},
      {fdUp, 20, 25, {6, 81, 206, 86}},
      {fdDown, 100, 0, {6, 6, 206, 106}},
      // Beyond the rectangle the edge stands still at its side.
      {fdRight, 120, 150, {}},
      {fdRight, -5, 0, {}},
      {fdDown, 40, 40, {}},
      {fdNone, 0, 50, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(floodBand(inner, c.direction, c.before, c.after), c.band)
        << c.direction << " " << c.before << "->" << c.after;
  }
}

// Paint geometry of rectangles, grids and spacings at the ends of the 32-bit range:
// every step stays defined (no overflow) and saturates at the ends of the range.
TEST(PaintGeometry, ExtremeRectanglesSaturate) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const Rect rects[] = {
      {kMin, kMin, kMax, kMax},     {kMax - 1, kMax - 1, kMax, kMax},
      {kMin, kMin, kMin + 1, kMin + 1}, {kMax, kMax, kMin, kMin},
  };
  const std::int32_t amounts[] = {kMin, -1, 0, kMax};
  for (const Rect& r : rects) {
    for (const std::int32_t a : amounts) {
      for (int style = esClassic; style <= esFrameBottom; ++style) {
        (void)captionRect(r, r, style, a, a);
        for (int appearance = apFlat; appearance <= apInset; ++appearance) {
          for (const bool flood : {false, true}) {
            (void)framePlan(r, style, appearance, a, a, flood);
          }
        }
      }
      for (int direction = fdNone; direction <= fdDown; ++direction) {
        (void)floodRect(r, direction, a);
        (void)floodRest(r, direction, a);
        (void)floodBand(r, direction, a, -a - 1);
      }
      for (int pos = 0; pos <= ppTile; ++pos) (void)picturePlacement(r, pos, {a, a}, false);
      // Caption lines in every caption position, of the widest text there is.
      const TextWidth widest = [](std::string_view) { return kMax; };
      for (int pos = 0; pos <= 8; ++pos) (void)layoutText(r, "a\nb", false, pos, a, widest);
    }
  }
  // Grid boundaries at and beyond the ends, with spacings at the ends.
  const GridAxis axis{{-1e12, 0, divFixed}, {0, 0, divFixed}, {double(kMax), 0, 0}, {1e12, 0, 0}};
  for (const std::int32_t spacing : amounts) {
    for (int i = 0; i + 1 < static_cast<int>(axis.size()); ++i) {
      (void)gridCellRect(axis, axis, i, i, spacing);
      (void)fixedDivisionMark(axis, i, true, spacing);
      (void)fixedDivisionMark(axis, i, false, spacing);
    }
    for (int b = 0; b < static_cast<int>(axis.size()); ++b) {
      (void)splitterLine(axis, axis, b, true, spacing);
      (void)splitterLine(axis, axis, b, false, spacing);
    }
  }
  // The ends hold: a 3-D edge inside a full-range client, a mark at the top end.
  const FramePlan plan = framePlan({kMin, kMin, kMax, kMax}, esClassic, ap3D, 1, 8, false);
  EXPECT_EQ(plan.fill, (Rect{kMin + 2, kMin + 2, kMax - 2, kMax - 2}));
  EXPECT_EQ(fixedDivisionMark(axis, 2, true, 4), (Rect{-2, kMax - 2, 6, kMax}));
  EXPECT_EQ(splitterLine(axis, axis, 3, true, 4), (Rect{0, kMax - 2, kMax, kMax}));
}

TEST(PicturePlacement, NinePositionsStretchTileAndMetafiles) {
  const Rect inner{6, 6, 106, 56};  // 100 x 50
  struct Case {
    int pos;
    Size size;
    bool metafile;
    PictureFit fit;
    Rect rect;
  };
  const Case cases[] = {
      {ppLeftTop, {20, 10}, false, PictureFit::Place, {6, 6, 26, 16}},
      {ppLeftCenter, {20, 11}, false, PictureFit::Place, {6, 25, 26, 36}},
      {ppCenterCenter, {21, 11}, false, PictureFit::Place, {45, 25, 66, 36}},
      {ppRightBottom, {20, 10}, false, PictureFit::Place, {86, 46, 106, 56}},
      {ppCenterBottom, {20, 10}, false, PictureFit::Place, {46, 46, 66, 56}},
      // Larger than the rectangle: the offsets go negative, halves truncate toward 0.
      {ppCenterCenter, {121, 71}, false, PictureFit::Place, {-4, -4, 117, 67}},
      {ppRightTop, {130, 10}, false, PictureFit::Place, {-24, 6, 106, 16}},
      {ppStretch, {20, 10}, false, PictureFit::Stretch, inner},
      {ppTile, {20, 10}, false, PictureFit::Tile, inner},
      {ppCenterCenter, {20, 10}, true, PictureFit::Stretch, inner},
      {ppTile, {20, 10}, true, PictureFit::Stretch, inner},
  };
  for (const Case& c : cases) {
    const PicturePlacement p = picturePlacement(inner, c.pos, c.size, c.metafile);
    EXPECT_EQ(p.fit, c.fit) << c.pos;
    EXPECT_EQ(p.rect, c.rect) << c.pos;
  }
}

TEST(CaptionText, TagMnemonicsAndSplitLabels) {
  struct Case {
    const char* tag;
    bool split;
    char mnemonic;
    const char* label;
    const char* shown;
  };
  const Case cases[] = {
      {"&Name|more text", true, 'N', "&Name", "Name"},
      {"&Name|more text", false, 'N', "&Name|more text", "Name|more text"},
      {"Fax &number", true, 'n', "Fax &number", "Fax number"},
      {"No mnemonic", false, '*', "No mnemonic", "No mnemonic"},
      {"", false, '*', "", ""},
      {"Ends &", false, '*', "Ends &", "Ends "},
      {"Salt && &Pepper", false, '&', "Salt && &Pepper", "Salt & Pepper"},
      {"|after", true, '*', "", ""},
      {"\xC3\xA4&\xC3\xA9t\xC3\xA9", false, '*', "\xC3\xA4&\xC3\xA9t\xC3\xA9",
       "\xC3\xA4\xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tagMnemonic(c.tag), c.mnemonic) << c.tag;
    EXPECT_EQ(tagLabelText(c.tag, c.split), c.label) << c.tag;
    EXPECT_EQ(mnemonicDisplayText(tagLabelText(c.tag, c.split)), c.shown) << c.tag;
  }
}

TEST(CaptionText, TabsStandAtEveryTabStop) {
  const TextWidth width = [](std::string_view s) {
    return static_cast<std::int32_t>(s.size()) * 6;
  };
  struct Case {
    const char* line;
    std::vector<std::int32_t> starts;  // of each piece
    std::int32_t width;
  };
  const Case cases[] = {
      {"ab", {0}, 12},
      {"a\tb", {0, 48}, 54},
      {"abcdefgh\tx", {0, 96}, 102},  // a piece that ends on a stop moves to the next
      {"\t\tx", {0, 48, 96}, 102},
      {"x\t", {0, 48}, 48},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> starts;
    for (const TabPiece& p : tabPieces(c.line, 48, width)) starts.push_back(p.x);
    EXPECT_EQ(starts, c.starts) << c.line;
    EXPECT_EQ(expandedWidth(c.line, 48, width), c.width) << c.line;
  }
}

// A huge caption is laid out with bytes measured close to linear in its size: lines
// past the rectangle are not wrapped, and a long line is not measured once per word.
TEST(CaptionText, HugeCaptionsAreMeasuredNearLinearly) {
  const auto measuredBytes = [](std::size_t words, Rect r, bool wrap) {
    std::string text;
    for (std::size_t i = 0; i < words; ++i) text += "word ";
    std::size_t measured = 0;
    const TextWidth width = [&](std::string_view s) {
      measured += s.size();
      return static_cast<std::int32_t>(s.size() * 6);
    };
    const TextBlock block = layoutText(r, text, wrap, 0, 13, width);
    EXPECT_FALSE(block.lines.empty());
    return measured;
  };
  // One line as wide as 32 bits allow: every word fits on the first line.
  const Rect wide{0, 0, std::numeric_limits<std::int32_t>::max(), 100};
  const std::size_t small = measuredBytes(4000, wide, true);
  const std::size_t large = measuredBytes(64000, wide, true);
  // 16 times the text: within 16 x log^2(16) of the bytes, far below the 256 x of a
  // measure per word.
  EXPECT_LT(large, small * 16 * 16) << small << " " << large;
  EXPECT_LT(large, std::size_t{64000} * 5 * 400);
  // Many short lines in a small rectangle: only the lines that show are wrapped.
  const Rect box{0, 0, 300, 200};
  EXPECT_LT(measuredBytes(200000, box, true), std::size_t{20000});
  EXPECT_EQ(measuredBytes(200000, box, true), measuredBytes(400, box, true));
}

TEST(CaptionText, LinesBandAndAlignment) {
  // 6 pixels a character, 13 a line.
  const TextWidth width = [](std::string_view s) {
    return static_cast<std::int32_t>(mnemonicDisplayText(s).size()) * 6;
  };
  struct Case {
    Rect r;
    const char* text;
    bool wrap;
    int pos;
    Rect band;
    std::vector<std::string> lines;
    Rect firstLine;
    Rect firstExtent;
  };
  const Case cases[] = {
      // One line, left top: the band is the line plus 2.
      {{0, 0, 100, 50},
       "&Name",
       true,
       cpLeftTop,
       {0, 0, 100, 15},
       {"&Name"},
       {0, 0, 100, 13},
       {0, 0, 24, 13}},
      // Centred both ways: top = (0 + 50 - 15) / 2 = 17.
      {{0, 0, 100, 50},
       "abcd",
       true,
       cpCenterCenter,
       {0, 17, 100, 32},
       {"abcd"},
       {0, 17, 100, 30},
       {38, 17, 62, 30}},
      {{0, 0, 100, 50},
       "abcd",
       true,
       cpRightBottom,
       {0, 35, 100, 50},
       {"abcd"},
       {0, 35, 100, 48},
       {76, 35, 100, 48}},
      // Wrapping at 60 pixels (10 characters); the blanks at a break go.
      {{0, 0, 60, 100},
       "one two three four",
       true,
       cpLeftTop,
       {0, 0, 60, 28},
       {"one two", "three four"},
       {0, 0, 60, 13},
       {0, 0, 42, 13}},
      // Without wrap only line feeds break; a carriage return before one is dropped.
      {{0, 0, 60, 100},
       "one two three four\r\nfive",
       false,
       cpLeftTop,
       {0, 0, 60, 28},
       {"one two three four", "five"},
       {0, 0, 60, 13},
       {0, 0, 108, 13}},
      // A word wider than the rectangle stands alone; leading blanks of a paragraph stay.
      {{0, 0, 30, 100},
       "  x\nlongerword y",
       true,
       cpLeftTop,
       {0, 0, 30, 41},
       {"  x", "longerword", "y"},
       {0, 0, 30, 13},
       {0, 0, 18, 13}},
      // More lines than room: the band is the rectangle, the cut line is cut to it.
      {{0, 0, 60, 20},
       "one two three four",
       true,
       cpLeftCenter,
       {0, 0, 60, 20},
       {"one two", "three four"},
       {0, 0, 60, 13},
       {0, 0, 42, 13}},
      // The band lies on the rectangle's bottom even when the text is taller.
      {{10, 10, 70, 30},
       "a\nb\nc",
       false,
       cpLeftBottom,
       {10, 10, 70, 30},
       {"a", "b"},
       {10, 10, 70, 23},
       {10, 10, 16, 23}},
  };
  for (const Case& c : cases) {
    const TextBlock b = layoutText(c.r, c.text, c.wrap, c.pos, 13, width);
    EXPECT_EQ(b.band, c.band) << c.text;
    std::vector<std::string> lines;
    for (const TextLine& l : b.lines) lines.emplace_back(l.text);
    EXPECT_EQ(lines, c.lines) << c.text;
    ASSERT_FALSE(b.lines.empty()) << c.text;
    EXPECT_EQ(b.lines.front().rect, c.firstLine) << c.text;
    EXPECT_EQ(b.lines.front().extent, c.firstExtent) << c.text;
    EXPECT_LE(b.lines.back().rect.bottom, b.band.bottom) << c.text;
  }
  const TextBlock cut =
      layoutText({0, 0, 60, 20}, "one two three four", true, cpLeftTop, 13, width);
  EXPECT_EQ(cut.lines.back().rect, (Rect{0, 13, 60, 20}));
  EXPECT_EQ(layoutText({0, 0, 60, 20}, "ab", true, cpCenterTop, 13, width).align, kTextCenter);
}

class ElasticPaintTest : public ::testing::Test {
 protected:
  void SetUp() override { FreezeElastics() = false; }

  HostItem* elastic(Rect r, headless::Form& f) {
    HostItem* item =
        host.addComponent("E" + std::to_string(++count), "qvElastic.qvElastic.1", f, nullptr, &r);
    EXPECT_TRUE(item);
    return item;
  }
  QvElastic& of(HostItem* item) { return *dynamic_cast<QvElastic*>(item->component.get()); }
  void put(HostItem* item, DispId id, Variant v) {
    ASSERT_EQ(item->component->putProperty(id, v), kOk) << id;
  }
  void put(HostItem* item, const char* name, Variant v) {
    DispId id = 0;
    ASSERT_EQ(item->component->getIdOfName(name, id), kOk) << name;
    put(item, id, v);
  }
  std::vector<std::string> paint(HostItem* item) {
    headless::RecordingCanvas canvas(item->form->resolution);
    host.windows().paint(of(item).hwnd(), canvas);
    return canvas.ops();
  }
  // The operations drawing text.
  static std::vector<std::string> texts(const std::vector<std::string>& ops) {
    std::vector<std::string> out;
    for (const std::string& op : ops) {
      if (op.rfind("text ", 0) == 0) out.push_back(op);
    }
    return out;
  }

  headless::HeadlessHost host;
  headless::Form& form = host.addForm("F", 800, 600, false);
  headless::Form& design = host.addForm("D", 800, 600, true);
  int count = 0;
};

TEST_F(ElasticPaintTest, BorderBevelsAndFrames) {
  struct Case {
    int appearance;
    int style;
    int border;
    int floodPercent;  // fdUp
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      {ap3D, esClassic, 6, 0, {"edge 0 0 200 100 raised", "fillRect 2 2 198 98 #D4D0C8"}},
      {apRaised, esClassic, 6, 0, {"edge 0 0 200 100 raised", "fillRect 2 2 198 98 #D4D0C8"}},
      {apInset, esClassic, 6, 0, {"edge 0 0 200 100 sunken", "fillRect 2 2 198 98 #D4D0C8"}},
      {apFlat, esClassic, 6, 0, {"fillRect 0 0 200 100 #D4D0C8"}},
      // No border and the classic style: only the inner area, the edge included.
      {ap3D, esClassic, 0, 0, {"fillRect 0 0 200 100 #D4D0C8"}},
      // The etched line runs half the text height (13 / 2) below the top, even
      // without a caption.
      {ap3D, esFrameTop, 6, 0, {"fillRect 0 0 200 100 #D4D0C8", "edge 0 6 200 100 etched"}},
      {apInset, esFrameBottom, 6, 0, {"fillRect 0 0 200 100 #D4D0C8", "edge 0 0 200 94 etched"}},
      {apFlat, esFrameTop, 6, 0, {"fillRect 0 0 200 100 #D4D0C8"}},
      // A flood keeps the inner rectangle out of the border step, then fills it.
      {apInset,
       esClassic,
       6,
       50,
       {"exclude 6 6 194 94", "edge 0 0 200 100 sunken", "fillRect 2 2 198 98 #D4D0C8",
        "restoreClip", "fillRect 6 50 194 94 #C00000", "fillRect 6 6 194 50 #D4D0C8"}},
      {ap3D,
       esFrameTop,
       6,
       50,
       {"exclude 6 19 194 94", "fillRect 0 0 200 100 #D4D0C8", "edge 0 6 200 100 etched",
        "restoreClip", "fillRect 6 57 194 94 #C00000", "fillRect 6 19 194 57 #D4D0C8"}},
      {apFlat, esClassic, 0, 100, {"fillRect 0 0 200 100 #C00000", "fillRect 0 0 200 0 #D4D0C8"}},
  };
  for (const Case& c : cases) {
    HostItem* e = elastic({0, 0, 200, 100}, form);
    put(e, dispid::kAppearance, Variant::i2(static_cast<std::int16_t>(c.appearance)));
    put(e, kStyle, Variant::i2(static_cast<std::int16_t>(c.style)));
    put(e, kBorderWidth, Variant::i2(static_cast<std::int16_t>(c.border)));
    put(e, kFloodDirection, Variant::i2(fdUp));
    put(e, kFloodPercent, Variant::i2(static_cast<std::int16_t>(c.floodPercent)));
    EXPECT_EQ(paint(e), c.ops) << c.appearance << " " << c.style << " " << c.border;
  }
}

TEST_F(ElasticPaintTest, CaptionBandsPositionsAndStyles) {
  struct Case {
    int style;
    int pos;
    int captionStyle;
    std::vector<std::string> ops;  // the caption's operations
  };
  const std::string font = " \"MS Sans Serif\" 8 ";
  // Single line (32), plus the alignment (centre 1, right 2).
  const auto text = [&](const char* rect, const char* colour, int align = 0) {
    return std::string("text ") + rect + " \"&Go\"" + font + colour + " " +
           std::to_string(32 + align);
  };
  const Case cases[] = {
      // Classic: into the inner rectangle 6,6 - 194,94; band 15 high.
      {esClassic, cpLeftCenter, csFlat, {text("6 42 194 55", "#000000")}},
      {esClassic, cpCenterTop, csFlat, {text("6 6 194 19", "#000000", 1)}},
      {esClassic, cpRightBottom, csFlat, {text("6 79 194 92", "#000000", 2)}},
      // Raised: shadow below right, highlight above left, then the text.
      {esClassic,
       cpLeftTop,
       csRaised,
       {text("7 7 195 20", "#808080"), text("5 5 193 18", "#FFFFFF"),
        text("6 6 194 19", "#000000")}},
      {esClassic,
       cpLeftTop,
       csInset,
       {text("7 7 195 20", "#FFFFFF"), text("5 5 193 18", "#808080"),
        text("6 6 194 19", "#000000")}},
      {esClassic,
       cpLeftTop,
       csRaisedLight,
       {text("5 5 193 18", "#FFFFFF"), text("6 6 194 19", "#000000")}},
      {esClassic,
       cpLeftTop,
       csInsetLight,
       {text("7 7 195 20", "#FFFFFF"), text("6 6 194 19", "#000000")}},
      // Frame top: the band from the client top to the inner top (0..19), drawn flat on
      // the background first (covering the etched line), then in the style.
      {esFrameTop,
       cpLeftCenter,
       csFlat,
       {"fillRect 6 2 18 15 #D4D0C8", text("6 2 194 15", "#000000")}},
      {esFrameTop,
       cpCenterTop,
       csInsetLight,
       {"fillRect 94 0 106 13 #D4D0C8", text("6 0 194 13", "#000000", 1),
        text("7 1 195 14", "#FFFFFF", 1), text("6 0 194 13", "#000000", 1)}},
      // Frame bottom: from the inner bottom (81) down by border + text height (19).
      {esFrameBottom,
       cpRightBottom,
       csFlat,
       {"fillRect 182 85 194 98 #D4D0C8", text("6 85 194 98", "#000000", 2)}},
  };
  // A caption with a tab is drawn as wide as it is measured: the opaque band covers
  // both pieces, the second at the tab stop (8 average characters, 48 pixels).
  {
    HostItem* e = elastic({0, 0, 200, 100}, form);
    put(e, kStyle, Variant::i2(esFrameTop));
    const std::size_t before = paint(e).size();
    put(e, dispid::kCaption, Variant(std::string("A\tB")));
    const std::vector<std::string> ops = paint(e);
    EXPECT_EQ(std::vector<std::string>(ops.begin() + static_cast<long>(before), ops.end()),
              (std::vector<std::string>{"fillRect 6 2 60 15 #D4D0C8",
                                        "text 6 2 194 15 \"A\"" + font + "#000000 32",
                                        "text 54 2 194 15 \"B\"" + font + "#000000 32"}));
  }
  for (const Case& c : cases) {
    HostItem* e = elastic({0, 0, 200, 100}, form);
    put(e, kStyle, Variant::i2(static_cast<std::int16_t>(c.style)));
    put(e, kCaptionPos, Variant::i2(static_cast<std::int16_t>(c.pos)));
    put(e, kCaptionStyle, Variant::i2(static_cast<std::int16_t>(c.captionStyle)));
    const std::size_t before = paint(e).size();
    put(e, dispid::kCaption, Variant(std::string("&Go")));
    const std::vector<std::string> ops = paint(e);
    EXPECT_EQ(std::vector<std::string>(ops.begin() + static_cast<long>(before), ops.end()), c.ops)
        << c.style << " " << c.pos << " " << c.captionStyle;
  }
}

TEST_F(ElasticPaintTest, DisabledTextColours) {
  struct Case {
    bool controlEnabled;
    bool childEnabled;
    OleColor foreColorDisabled;
    const char* caption;
    const char* label;
  };
  const Case cases[] = {
      {true, true, systemColor(17), "#000000", "#000000"},
      {true, false, systemColor(17), "#000000", "#808080"},
      // ForeColorDisabled 0: a disabled child's label keeps ForeColor.
      {true, false, 0, "#000000", "#000000"},
      {false, true, 0x0000FF, "#FF0000", "#FF0000"},
      {false, false, 0, "#000000", "#000000"},
  };
  for (const Case& c : cases) {
    HostItem* e = elastic({0, 0, 300, 100}, form);
    HostItem* kid = host.addPlain("K" + std::to_string(count), form, e, {100, 10, 200, 30}, true,
                                  true, "&Name", 0);
    host.windows().enableWindow(kid->window, c.childEnabled);
    put(e, dispid::kCaption, Variant(std::string("Cap")));
    put(e, kCaptionPos, Variant::i2(cpLeftBottom));
    put(e, kForeColorDisabled, colorToVariant(c.foreColorDisabled));
    put(e, kTagWidth, Variant::i4(-50));
    put(e, dispid::kEnabled, Variant::boolean(c.controlEnabled));
    paint(e);
    const std::vector<std::string> t = texts(paint(e));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NE(t[0].find(c.caption), std::string::npos) << t[0];
    EXPECT_NE(t[1].find(c.label), std::string::npos) << t[1];
  }
}

TEST_F(ElasticPaintTest, TagLabelsGiveMnemonicsThatFocusTheirChild) {
  HostItem* e = elastic({0, 0, 300, 200}, form);
  HostItem* a = host.addPlain("A", form, e, {80, 10, 200, 30}, true, true, "&Name|more text", 0);
  host.addPlain("B", form, e, {80, 40, 200, 60}, true, true, "", 0);
  HostItem* c = host.addPlain("C", form, e, {80, 70, 200, 90}, true, true, "Fa&x", 0);
  host.addPlain("H", form, e, {80, 100, 200, 120}, false, true, "&Hidden", 0);
  put(e, kTagWidth, Variant::i4(1000));  // 67 pixels at 96 dpi
  put(e, kTagSplit, Variant::boolean(true));
  // The first paint after the children moved only asks for a new paint.
  EXPECT_EQ(paint(e), std::vector<std::string>{});
  const std::vector<std::string> expected = {
      "text 13 12 76 25 \"&Name\" \"MS Sans Serif\" 8 #000000 32",
      "text 13 72 76 85 \"Fa&x\" \"MS Sans Serif\" 8 #000000 32",
  };
  EXPECT_EQ(texts(paint(e)), expected);
  // Other sides: above and below span the child's width; right starts past the spacing.
  put(e, kTagPosition, Variant::i2(tgRight));
  paint(e);
  EXPECT_EQ(texts(paint(e))[0], "text 204 12 267 25 \"&Name\" \"MS Sans Serif\" 8 #000000 32");
  put(e, kTagPosition, Variant::i2(tgAbove));
  paint(e);
  EXPECT_EQ(texts(paint(e))[0], "text 80 -33 200 -20 \"&Name\" \"MS Sans Serif\" 8 #000000 32");

  const std::vector<Accelerator> keys = of(e).keyboardAccelerators();
  const std::vector<Accelerator> want = {{'N', kKeyAlt}, {'N', kKeyAlt | kKeyShift},
                                         {'*', kKeyAlt}, {'*', kKeyAlt | kKeyShift},
                                         {'X', kKeyAlt}, {'X', kKeyAlt | kKeyShift}};
  EXPECT_EQ(keys, want);
  Message m;
  m.id = msg::kSysKeyDown;
  m.keys = kKeyAlt;
  m.code = 'X';
  of(e).onMnemonic(m);
  EXPECT_EQ(host.windows().focus(), c->window);
  m.code = 'N';
  of(e).onMnemonic(m);
  EXPECT_EQ(host.windows().focus(), a->window);
  // A key of no label leaves the focus alone.
  m.code = 'Q';
  of(e).onMnemonic(m);
  EXPECT_EQ(host.windows().focus(), a->window);
}

TEST_F(ElasticPaintTest, ChangedMnemonicsAreReportedToTheHost) {
  HostItem* e = elastic({0, 0, 300, 200}, form);
  HostItem* a = host.addPlain("A", form, e, {80, 10, 200, 30}, true, true, "&One", 0);
  put(e, kTagWidth, Variant::i4(-50));
  paint(e);
  paint(e);
  e->acceleratorsStale = false;
  paint(e);
  EXPECT_FALSE(e->acceleratorsStale);  // the same labels: nothing to report
  a->tag = "&Two";
  paint(e);
  EXPECT_TRUE(e->acceleratorsStale);
  EXPECT_EQ(of(e).keyboardAccelerators().front(), (Accelerator{'T', kKeyAlt}));
  // Labels switched off take their keys with them.
  e->acceleratorsStale = false;
  put(e, kTagWidth, Variant::i4(0));
  paint(e);
  EXPECT_TRUE(e->acceleratorsStale);
  EXPECT_TRUE(of(e).keyboardAccelerators().empty());
}

TEST_F(ElasticPaintTest, PicturesInTheInnerRectangle) {
  const auto picture = [](PictureKind kind) {
    // 20 x 10 pixels at 96 dpi.
    return Picture::create(kind, 529, 265, 20, 10, std::vector<std::uint32_t>(200, 0xFF0000FF));
  };
  struct Case {
    PictureKind kind;
    int pos;
    std::vector<std::string> ops;  // after the border
  };
  const Case cases[] = {
      {PictureKind::Bitmap, ppCenterCenter, {"picture 90 45 110 55 1 20x10"}},
      {PictureKind::Bitmap, ppRightTop, {"picture 174 6 194 16 1 20x10"}},
      // A stretched or tiled bitmap covers the inner area, which is then not filled.
      {PictureKind::Bitmap, ppStretch, {"picture 6 6 194 94 1 20x10"}},
      {PictureKind::Bitmap, ppTile, {"tilePicture 6 6 194 94 1 20x10"}},
      {PictureKind::Metafile, ppCenterCenter, {"picture 6 6 194 94 2 20x10"}},
      {PictureKind::Icon, ppLeftBottom, {"picture 6 84 26 94 3 20x10"}},
  };
  for (const Case& c : cases) {
    HostItem* e = elastic({0, 0, 200, 100}, form);
    put(e, kBorderWidth, Variant::i2(6));
    put(e, kPicturePos, Variant::i2(static_cast<std::int16_t>(c.pos)));
    put(e, dispid::kPicture, Variant::object(picture(c.kind)));
    const std::vector<std::string> ops = paint(e);
    EXPECT_EQ(std::vector<std::string>(ops.begin() + 2, ops.end()), c.ops) << c.pos;
  }
  // Under a flood, a stretched bitmap still covers the inner area: no flood is drawn.
  HostItem* e = elastic({0, 0, 200, 100}, form);
  put(e, kPicturePos, Variant::i2(ppStretch));
  put(e, dispid::kPicture, Variant::object(picture(PictureKind::Bitmap)));
  put(e, kFloodDirection, Variant::i2(fdRight));
  put(e, kFloodPercent, Variant::i2(40));
  const std::vector<std::string> ops = paint(e);
  EXPECT_EQ(ops.back(), "picture 6 6 194 94 1 20x10");
  EXPECT_EQ(ops[ops.size() - 2], "restoreClip");
  // An empty bitmap draws nothing and does not keep the inner area from being filled.
  HostItem* empty = elastic({0, 0, 200, 100}, form);
  put(empty, kBorderWidth, Variant::i2(0));
  put(empty, kPicturePos, Variant::i2(ppStretch));
  put(empty, dispid::kPicture, Variant::object(Picture::create(PictureKind::Bitmap, 0, 0, 0, 0)));
  EXPECT_EQ(paint(empty), std::vector<std::string>{"fillRect 0 0 200 100 #D4D0C8"});
}

TEST_F(ElasticPaintTest, FloodPercentInvalidatesOnlyTheStripItCrossed) {
  HostItem* e = elastic({0, 0, 212, 112}, form);  // inner 6,6 - 206,106
  const WindowHandle w = of(e).hwnd();
  put(e, kFloodDirection, Variant::i2(fdRight));
  paint(e);
  struct Step {
    int percent;
    Rect invalid;
  };
  const Step steps[] = {
      {10, {6, 6, 26, 106}},    {30, {26, 6, 66, 106}},
      {25, {56, 6, 66, 106}},   {25, {}},
      {150, {56, 6, 206, 106}}, {200, {}},
      {-10, {6, 6, 206, 106}},  {0, {}},
  };
  for (const Step& s : steps) {
    put(e, kFloodPercent, Variant::i2(static_cast<std::int16_t>(s.percent)));
    EXPECT_EQ(host.windows().invalidArea(w), s.invalid) << s.percent;
    paint(e);
  }
  put(e, kFloodDirection, Variant::i2(fdUp));
  EXPECT_EQ(host.windows().invalidArea(w), (Rect{0, 0, 212, 112}));
  paint(e);
  put(e, kFloodPercent, Variant::i2(50));
  EXPECT_EQ(host.windows().invalidArea(w), (Rect{6, 56, 206, 106}));
}

TEST_F(ElasticPaintTest, CaptionRepaintsTheInnerRectangleOnlyInTheClassicStyle) {
  HostItem* e = elastic({0, 0, 212, 112}, form);
  const WindowHandle w = of(e).hwnd();
  paint(e);
  // One pixel more on each side for the style passes beside the text.
  put(e, dispid::kCaption, Variant(std::string("One")));
  EXPECT_EQ(host.windows().invalidArea(w), (Rect{5, 5, 207, 107}));
  paint(e);
  put(e, kStyle, Variant::i2(esFrameTop));
  paint(e);
  put(e, dispid::kCaption, Variant(std::string("Two")));
  EXPECT_EQ(host.windows().invalidArea(w), (Rect{0, 0, 212, 112}));
}

TEST_F(ElasticPaintTest, DesignTimeGridOverlayAndHelpText) {
  HostItem* e = elastic({0, 0, 200, 100}, design);
  put(e, kAutoSizeChildren, Variant::i2(azGrid));
  // No divisions yet and no caption: the help text, wrapped at 31 characters, left and
  // vertically centred; its seven lines need more than the inner height, so the band
  // is the inner rectangle and the last line is cut.
  const std::vector<std::string> help = texts(paint(e));
  ASSERT_EQ(help.size(), 7u);
  EXPECT_EQ(help[0], "text 6 6 194 19 \"To use the Grid mode:\" \"MS Sans Serif\" 8 #000000 32");
  EXPECT_EQ(help[1],
            "text 6 19 194 32 \"  1) Set the GridRows and\" \"MS Sans Serif\" 8 #000000 32");
  EXPECT_EQ(help[6], "text 6 84 194 94 \"to get grid menu\" \"MS Sans Serif\" 8 #000000 32");
  put(e, dispid::kCaption, Variant(std::string("Cap")));
  EXPECT_EQ(texts(paint(e)).size(), 1u);

  put(e, kGridRows, Variant::i2(2));
  put(e, kGridCols, Variant::i2(1));
  // Rows 4..50..96 and columns 4..196; row 1 fixed and a splitter, column 1 a splitter.
  put(e, kGridInfo,
      Variant(std::string("D2D1:\x01"
                          "400/4600:\x07"
                          "5000/4600:\x01"
                          "9600/0:\x01"
                          "400/19200"
                          ":\x03"
                          "19600/0")));
  std::vector<std::string> overlay;
  for (const std::string& op : paint(e)) {
    if (op.rfind("text ", 0) != 0) overlay.push_back(op);
  }
  const std::vector<std::string> expected = {
      "edge 0 0 200 100 raised",      "fillRect 2 2 198 98 #D4D0C8", "edge 6 6 194 48 sunkenOuter",
      "edge 6 52 194 94 sunkenOuter", "fillRect -2 48 6 98 #000000", "pattern 0 48 196 52",
      "pattern 194 0 198 96",
  };
  EXPECT_EQ(overlay, expected);

  // A saved grid of 32,767 x 32,767 divisions in 200 x 100 pixels: only the cells with
  // room are drawn (none here, the spacing takes them all), not a billion empty ones.
  put(e, kGridRows, Variant::i2(32767));
  put(e, kGridCols, Variant::i2(32767));
  std::size_t edges = 0;
  for (const std::string& op : paint(e)) edges += op.rfind("edge ", 0) == 0;
  EXPECT_LE(edges, 200u * 100u + 1);

  // At run time the same grid draws no overlay.
  HostItem* run = elastic({0, 0, 200, 100}, form);
  put(run, kAutoSizeChildren, Variant::i2(azGrid));
  put(run, kGridRows, Variant::i2(2));
  put(run, kGridCols, Variant::i2(1));
  EXPECT_EQ(paint(run).size(), 2u);
}

TEST_F(ElasticPaintTest, DragBarIsDrawnInXorAndRepaintedWhereItWas) {
  HostItem* e = elastic({0, 0, 200, 100}, form);
  const WindowHandle w = of(e).hwnd();
  put(e, kAutoSizeChildren, Variant::i2(azGrid));
  put(e, kGridRows, Variant::i2(1));
  put(e, kGridCols, Variant::i2(2));
  put(e, kGridInfo,
      Variant(std::string("D1D2:\x01"
                          "400/9200:\x01"
                          "9600/0:\x01"
                          "400/9600:\x03"
                          "10000/9600:\x01"
                          "19600/0")));
  paint(e);
  Message m;
  m.window = w;
  m.id = msg::kLButtonDown;
  m.keys = kKeyLButton;
  m.pos = {100, 50};
  host.windows().postInput(m);
  EXPECT_EQ(host.windows().invalidArea(w), (Rect{98, 4, 102, 96}));
  EXPECT_EQ(paint(e).back(), "xorPattern 98 4 102 96");
  m.id = msg::kMouseMove;
  m.pos = {120, 50};
  host.windows().postInput(m);
  // The old place and the new.
  EXPECT_EQ(host.windows().invalidArea(w), (Rect{98, 4, 122, 96}));
  EXPECT_EQ(paint(e).back(), "xorPattern 118 4 122 96");
  m.id = msg::kKeyDown;
  m.code = 27;
  m.keys = 0;
  host.windows().postInput(m);
  EXPECT_EQ(host.windows().invalidArea(w), (Rect{118, 4, 122, 96}));
  EXPECT_EQ(paint(e).back().rfind("xorPattern", 0), std::string::npos);
}

}  // namespace
}  // namespace qvocx6::elastic
