// SPDX-License-Identifier: LGPL-3.0-or-later
// The qvElastic component in the headless host: what the golden scripts cannot show
// compactly (long resize runs, the process-wide switch, bags and streams from outside,
// limits).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "qvocx6/base/child_table.h"
#include "qvocx6/base/persistence.h"
#include "qvocx6/elastic/grid_info.h"
#include "qvocx6/elastic/qv_elastic.h"
#include "qvocx6/hosts/headless/headless_host.h"
#include "qvocx6/hosts/headless/recording_canvas.h"

namespace qvocx6::elastic {
namespace {

using namespace elastic_dispid;
using headless::HostItem;

// FreezeElastics is shared by every elastic; the freeze test sets it through one and reads it
// through another. Both SetUp and TearDown clear it so one test cannot leave the next one frozen.
class ElasticTest : public ::testing::Test {
 protected:
  void SetUp() override { FreezeElastics() = false; }
  void TearDown() override { FreezeElastics() = false; }

  // Adds a qvElastic to the form, optionally inside another item. A failed add is reported, but
  // the null item is still returned.
  HostItem* elastic(const std::string& name, Rect r, HostItem* in = nullptr) {
    HostItem* item = host.addComponent(name, "qvElastic.qvElastic.1", form, in, &r);
    EXPECT_TRUE(item);
    return item;
  }
  // Only used on items made by elastic(), whose component is a QvElastic.
  QvElastic& of(HostItem* item) { return *dynamic_cast<QvElastic*>(item->component.get()); }
  HostItem* child(const std::string& name, HostItem* in, Rect r, bool visible = true) {
    return host.addPlain(name, form, in, r, visible, true, "", 0);
  }
  // ASSERT stops the test at the first refused put, naming the property id.
  void put(HostItem* item, DispId id, Variant v) {
    ASSERT_EQ(item->component->putProperty(id, v), kOk) << id;
  }
  Variant get(HostItem* item, DispId id) {
    Variant v;
    EXPECT_EQ(item->component->getProperty(id, v), kOk) << id;
    return v;
  }
  // The layout in these tests runs on a paint. Clearing the freeze alone moves nothing until the
  // next paint.
  void paint(HostItem* item) {
    headless::RecordingCanvas canvas(form.resolution);
    host.windows().paint(of(item).hwnd(), canvas);
  }
  // Moves the elastic to the origin at the new size, then paints so the layout runs at that size.
  void resize(HostItem* item, int w, int h) {
    host.setItemRect(*item, {0, 0, w, h});
    paint(item);
  }

  // host is declared first so it is constructed before form, whose initializer calls host.addForm.
  headless::HeadlessHost host;
  headless::Form& form = host.addForm("F", 800, 600, false);
};

TEST_F(ElasticTest, ProportionalScalingComesBackAfterAThousandResizes) {
  HostItem* e = elastic("E", {0, 0, 300, 200});
  const std::vector<Rect> start = {{10, 10, 100, 50}, {103, 57, 291, 199}, {1, 150, 2, 151}};
  std::vector<HostItem*> kids;
  for (std::size_t i = 0; i < start.size(); ++i) {
    // The middle child (i == 1) is created hidden and must still come back to its start.
    kids.push_back(child("C" + std::to_string(i), e, start[i], i != 1));
  }
  put(e, kAutoSizeChildren, Variant::i2(azProportional));
  // The paint after choosing proportional mode records the 300 x 200 positions that every later
  // size is scaled from.
  paint(e);
  // Widths cycle over 300..712 and heights over 200..500. Returning to 300 x 200 must give back
  // the exact start rectangles, so rounding may not build up across the thousand steps.
  for (int i = 1; i <= 1000; ++i) resize(e, 300 + (i * 37) % 413, 200 + (i * 91) % 301);
  resize(e, 300, 200);
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(host.itemRect(*kids[i]), start[i]) << i;
}

TEST_F(ElasticTest, FreezeStopsLayoutInEveryElasticUntilCleared) {
  HostItem* a = elastic("A", {0, 0, 200, 100});
  HostItem* b = elastic("B", {0, 100, 200, 200});
  HostItem* ca = child("CA", a, {0, 0, 10, 10});
  HostItem* cb = child("CB", b, {0, 0, 10, 10});
  put(a, kFreezeElastics, Variant::boolean(true));
  // The switch was set through A and is read back through B.
  EXPECT_TRUE(get(b, kFreezeElastics).boolValue());
  put(a, kAutoSizeChildren, Variant::i2(azEvenHorz));
  put(b, kAutoSizeChildren, Variant::i2(azEvenVert));
  paint(a);
  paint(b);
  EXPECT_EQ(host.itemRect(*ca), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(host.itemRect(*cb), (Rect{0, 0, 10, 10}));
  put(b, kFreezeElastics, Variant::boolean(false));
  EXPECT_EQ(host.itemRect(*ca), (Rect{0, 0, 10, 10}));  // clearing lays out nothing by itself
  paint(a);
  paint(b);
  // After both paints each lone child fills its elastic inset by 6 on every side: 200 x 100
  // becomes 6..194 by 6..94.
  EXPECT_EQ(host.itemRect(*ca), (Rect{6, 6, 194, 94}));
  EXPECT_EQ(host.itemRect(*cb), (Rect{6, 6, 194, 94}));
}

TEST_F(ElasticTest, BagListsAppearanceTwiceAndLoadingTwiceIsHarmless) {
  HostItem* e = elastic("E", {0, 0, 200, 100});
  put(e, kBorderWidth, Variant::i2(9));
  put(e, kAutoSizeChildren, Variant::i2(azGrid));
  put(e, kGridRows, Variant::i2(2));
  put(e, kGridCols, Variant::i2(1));
  MemoryPropertyBag bag;
  ASSERT_EQ(saveToBag(*e->component, bag), kOk);
  std::vector<std::string> names;
  for (const auto& entry : bag.entries()) names.push_back(entry.name);
  // At least four entries also makes names.back() valid below.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Appearance"), 2);
  EXPECT_EQ(names.back(), "_GridInfo");
  EXPECT_EQ(std::count(names.begin(), names.end(), "ResizeFonts"), 1);
  // The freeze switch is not saved with the control.
  EXPECT_EQ(std::count(names.begin(), names.end(), "FreezeElastics"), 0);

  HostItem* copy = elastic("Copy", {0, 0, 200, 100});
  // Loading the same bag twice must leave the same values as loading it once.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(loadFromBag(*copy->component, bag), kOk);
    EXPECT_EQ(get(copy, kBorderWidth).i2Value(), 9);
    EXPECT_EQ(get(copy, kGridInfo).strValue(), get(e, kGridInfo).strValue());
  }
}

TEST_F(ElasticTest, GridTextOfAnotherSizeOrMangledLeavesTheGridAlone) {
  HostItem* e = elastic("E", {0, 0, 200, 100});
  put(e, kAutoSizeChildren, Variant::i2(azGrid));
  put(e, kGridRows, Variant::i2(2));
  put(e, kGridCols, Variant::i2(2));
  const std::string text = get(e, kGridInfo).strValue();
  // Four rejected texts: the first four characters replaced, the text cut at its last colon, a
  // four-character text alone, and 70000 characters. Each must leave the grid text as it was.
  for (const std::string& bad :
       {std::string("D3D2") + text.substr(4), text.substr(0, text.rfind(':')), std::string("D2D2"),
        std::string(70000, 'D')}) {
    put(e, kGridInfo, Variant(bad));
    EXPECT_EQ(get(e, kGridInfo).strValue(), text) << bad.substr(0, 20);
  }
  // Outside the grid mode a text is ignored as well.
  put(e, kAutoSizeChildren, Variant::i2(azNone));
  // Outside grid mode the put is ignored, and the grid text reads as empty.
  put(e, kGridInfo, Variant(text));
  EXPECT_EQ(get(e, kGridInfo).strValue(), "");
}

TEST_F(ElasticTest, StreamRoundTripAndTruncatedStreams) {
  HostItem* e = elastic("E", {0, 0, 200, 100});
  put(e, dispid::kCaption, Variant("Title"));
  put(e, kAutoSizeChildren, Variant::i2(azGrid));
  put(e, kGridRows, Variant::i2(3));
  put(e, kGridCols, Variant::i2(2));
  StreamWriter w;
  ASSERT_EQ(saveToStream(*e->component, w), kOk);
  const std::vector<std::uint8_t> bytes = w.bytes();

  HostItem* whole = elastic("Whole", {0, 0, 200, 100});
  StreamReader r(bytes);
  EXPECT_EQ(loadFromStream(*whole->component, r), kOk);
  EXPECT_EQ(get(whole, dispid::kCaption).strValue(), "Title");
  EXPECT_EQ(get(whole, kGridInfo).strValue(), get(e, kGridInfo).strValue());

  // Every cut stops quietly; the grid either arrives whole or not at all.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    HostItem* part = elastic("P" + std::to_string(cut), {0, 0, 200, 100});
    // Each head holds the first cut bytes, with cut stepping 0, 7, 14 and so on below the full
    // length.
    std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    StreamReader pr(head);
    // A stream that ends early makes the load return kFalse rather than an error status.
    EXPECT_EQ(loadFromStream(*part->component, pr), kFalse);
    const std::string info = get(part, kGridInfo).strValue();
    // No half grid may appear: the text is either empty or carries the checked prefix.
    EXPECT_TRUE(info.empty() || info.substr(0, 4) == "D3D2") << cut;
  }
}

TEST_F(ElasticTest, HugeGridsAndManyChildrenStayWithinLimits) {
  HostItem* e = elastic("E", {0, 0, 400, 300});
  put(e, kAutoSizeChildren, Variant::i2(azGrid));
  // 32767, the largest 16-bit value, is accepted for both rows and columns and read back
  // unchanged.
  put(e, kGridRows, Variant::i2(32767));
  put(e, kGridCols, Variant::i2(32767));
  EXPECT_EQ(get(e, kGridRows).i2Value(), 32767);
  paint(e);
  // Its text would not fit the work buffer: written as empty rather than cut.
  EXPECT_EQ(get(e, kGridInfo).strValue(), "");

  HostItem* many = elastic("M", {0, 0, 400, 300});
  std::vector<HostItem*> kids;
  // 300 children, more than the 256 that get laid out.
  for (int i = 0; i < 300; ++i) kids.push_back(child("K" + std::to_string(i), many, {0, 0, 5, 5}));
  put(many, kAutoSizeChildren, Variant::i2(azEvenHorz));
  put(many, kChildSpacing, Variant::i2(0));
  // The mode is put again after the spacing, and the checks follow with no paint, so this put is
  // what lays the children out.
  put(many, kAutoSizeChildren, Variant::i2(azEvenHorz));
  // The first 256 share the row; the rest are not laid out.
  EXPECT_EQ(host.itemRect(*kids[0]).top, 6);
  EXPECT_EQ(host.itemRect(*kids[255]).top, 6);
  // Child 299 keeps its original rectangle.
  EXPECT_EQ(host.itemRect(*kids[299]), (Rect{0, 0, 5, 5}));
}

TEST_F(ElasticTest, AddedChildIsRecordedBeforeTheResize) {
  HostItem* e = elastic("E", {0, 0, 200, 100});
  child("A", e, {10, 10, 50, 50});
  put(e, kAutoSizeChildren, Variant::i2(azProportional));
  paint(e);
  HostItem* late = child("Late", e, {20, 20, 40, 40});
  resize(e, 400, 200);
  // The elastic doubles on both axes (200 x 100 to 400 x 200). The late child doubles from the
  // rectangle it had when added, 20..40 becoming 40..80, so it was recorded before the resize.
  EXPECT_EQ(host.itemRect(*late), (Rect{40, 40, 80, 80}));
}

// Positions and sizes at the ends of the 32-bit range, in every layout mode, lay out
// without overflowing (the sanitizer build turns any overflow into a failure).
TEST_F(ElasticTest, ExtremeRectanglesInEveryModeStayInRange) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const Rect extremes[] = {{kMin, kMin, kMax, kMax}, {0, 0, kMax, kMax},
                           {kMax - 3, kMax - 3, kMax, kMax}, {kMin, kMin, kMin + 2, kMin + 2},
                           {kMax, kMax, kMin, kMin}};
  // Walks every integer from azNone to azGrid as a mode.
  for (int mode = azNone; mode <= azGrid; ++mode) {
    SCOPED_TRACE(mode);
    HostItem* e = elastic("E" + std::to_string(mode), {0, 0, 300, 200});
    put(e, kAutoSizeChildren, Variant::i2(static_cast<std::int16_t>(mode)));
    child("a" + std::to_string(mode), e, {10, 10, 100, 50});
    child("b" + std::to_string(mode), e, {kMax - 10, kMin, kMax, kMax});
    // Each extreme rectangle is applied in turn, including one whose right and bottom lie below
    // its left and top.
    for (const Rect r : extremes) host.setItemRect(*e, r);
    // The true span kMax - kMin does not fit in 32 bits; width() is expected to report kMax for
    // it.
    EXPECT_EQ((Rect{kMin, kMin, kMax, kMax}).width(), kMax);
  }
}

}  // namespace
}  // namespace qvocx6::elastic
