// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/persistence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "qvocx6/base/picture.h"
#include "qvocx6/tests/base/sample_component.h"

namespace qvocx6 {
namespace {

using testing::SampleComponent;

// The font is left at its default and Secret is not set. The hand-made stream therefore holds the
// default font and an empty Secret.
std::shared_ptr<SampleComponent> configured() {
  auto c = std::make_shared<SampleComponent>();
  c->setExtent({100, 50});
  c->caption = "Hi";
  c->count = 3;
  c->ratio = 0.5;
  c->flag = true;
  return c;
}

// The stream of configured(), written out by hand.
std::vector<std::uint8_t> handMadeStream() {
  // Values follow the marker and extent in the order the class table declares its persisted
  // properties, each one led by a two-byte type tag.
  std::vector<std::uint8_t> b = {
      0x00, 0x02, 0x00, 0x00,                                    // version marker 512
      0x64, 0x00, 0x00, 0x00,                                    // extent width 100
      0x32, 0x00, 0x00, 0x00,                                    // extent height 50
      0x08, 0x00, 0x06, 0x00, 0x00, 0x00, 'H', 0, 'i', 0, 0, 0,  // Caption "Hi"
      0x02, 0x00, 0x03, 0x00,                                    // Count 3
      0x05, 0x00, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F,                  // Ratio 0.5
      0x0B, 0x00, 0xFF, 0xFF,                                    // Flag True
      0x09, 0x00,                                                // Font, class id:
      0x03, 0x52, 0xE3, 0x0B, 0x91, 0x8F, 0xCE, 0x11, 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8,
      0x51, 0x01, 0x01, 0x00, 0x00, 0x90, 0x01, 0x80, 0x38, 0x01, 0x00,  // v1, charset,
                                                                         // flags, 400, 8pt
      0x0D, 'M', 'S', ' ', 'S', 'a', 'n', 's', ' ', 'S', 'e', 'r', 'i', 'f', 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00,  // Secret: unreadable in design mode, saved empty
  };
  return b;
}

TEST(StreamPersistence, ByteLayoutMatchesTheHandMadeStream) {
  auto c = configured();
  // The component is marked dirty so that the last check can show that saving clears the flag.
  c->setDirty(true);
  StreamWriter out;
  ASSERT_EQ(saveToStream(*c, out), kOk);
  EXPECT_EQ(out.bytes(), handMadeStream());
  EXPECT_FALSE(c->isDirty());
}

TEST(StreamPersistence, LoadsThroughTheSetters) {
  const auto bytes = handMadeStream();
  auto c = std::make_shared<SampleComponent>();
  StreamReader in(bytes);
  ASSERT_EQ(loadFromStream(*c, in), kOk);
  EXPECT_EQ(c->extent(), (Extent{100, 50}));
  EXPECT_EQ(c->caption, "Hi");
  EXPECT_EQ(c->count, 3);
  EXPECT_EQ(c->ratio, 0.5);
  EXPECT_TRUE(c->flag);
  // Caption, Count, Ratio, Flag and Font each raise putCount once. Secret's setter is never called
  // because its saved value is empty, so the total is 5 and not 6.
  EXPECT_EQ(c->putCount, 5) << "every value went through its setter";
  EXPECT_EQ(c->secret, 7) << "an empty value keeps the default";
}

TEST(StreamPersistence, ObjectsAndStringsRoundTrip) {
  auto c = configured();
  c->caption = "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80";  // non-ASCII, with a surrogate pair
  c->font = Font::create("Arial", 9.75, 700);
  c->font->setItalic(true);
  StreamWriter out;
  ASSERT_EQ(saveToStream(*c, out), kOk);
  auto d = std::make_shared<SampleComponent>();
  StreamReader in(out.bytes());
  ASSERT_EQ(loadFromStream(*d, in), kOk);
  EXPECT_EQ(d->caption, c->caption);
  EXPECT_TRUE(d->font->sameAs(*c->font));
  // The loaded font equals the saved one but is a different object, because the Font setter stores
  // a clone.
  EXPECT_NE(d->font, c->font);
}

TEST(StreamPersistence, TaggedValuesRoundTripEveryType) {
  auto pic = Picture::create(PictureKind::Icon, 847, 423, 2, 1, {0xFF112233, 0x00ABCDEF});
  const Variant values[] = {Variant::i2(-2),
                            Variant::i4(-70000),
                            Variant::r4(1.5f),
                            Variant::r8(-0.1),
                            Variant::cy(123456),
                            Variant::date(45000.5),
                            Variant("x"),
                            Variant(""),
                            Variant::error(kFail),
                            Variant::boolean(false),
                            Variant::ui1(200),
                            Variant::ui4(4000000000u),
                            Variant::object(nullptr),
                            Variant::object(pic)};
  StreamWriter out;
  for (const auto& v : values) writeTaggedValue(out, v);
  StreamReader in(out.bytes());
  for (const auto& v : values) {
    Variant back;
    ASSERT_TRUE(readTaggedValue(in, back)) << varTypeName(v.type());
    // A Dispatch value holding an object comes back as a new Picture. It is checked by kind, width
    // and pixels rather than by equality.
    if (v.type() == VarType::Dispatch && v.objectValue()) {
      auto p = std::dynamic_pointer_cast<Picture>(back.objectValue());
      ASSERT_TRUE(p);
      EXPECT_EQ(p->kind(), PictureKind::Icon);
      EXPECT_EQ(p->himetricWidth(), 847);
      EXPECT_EQ(p->pixels(), pic->pixels());
    } else if (v == Variant("")) {
      EXPECT_EQ(back, Variant("")) << "an empty string is written as count 0";
    } else {
      EXPECT_EQ(back, v) << varTypeName(v.type());
    }
  }
  // Each read must use exactly the bytes its write produced. Any surplus or shortfall would leave
  // bytes behind here.
  EXPECT_EQ(in.remaining(), 0u);
}

// Integer types this library never writes but another writer may: each is read with
// its own width, so the values after it stay in step.
TEST(StreamPersistence, ForeignIntegerTypesKeepTheirWidths) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    Variant expected;
  } cases[] = {
      {{0x10, 0x00, 0xFE}, Variant::i2(-2)},                      // 8-bit signed
      {{0x12, 0x00, 0xFF, 0xFF}, Variant::i4(65535)},             // 16-bit unsigned
      {{0x16, 0x00, 0xFE, 0xFF, 0xFF, 0xFF}, Variant::i4(-2)},    // 32-bit int
      {{0x17, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, Variant::ui4(~0u)},  // 32-bit unsigned int
  };
  for (auto& tc : cases) {
    // An I2 of 7 is appended after each foreign value. If the first read uses the wrong width, the
    // second read fails or gives the wrong value.
    tc.bytes.insert(tc.bytes.end(), {0x02, 0x00, 0x07, 0x00});  // then an I2 7
    StreamReader in(tc.bytes);
    Variant v, next;
    // Streaming the first byte of the tag labels which case failed.
    ASSERT_TRUE(readTaggedValue(in, v)) << tc.bytes[0];
    EXPECT_EQ(v, tc.expected) << tc.bytes[0];
    ASSERT_TRUE(readTaggedValue(in, next)) << tc.bytes[0];
    EXPECT_EQ(next, Variant::i2(7)) << tc.bytes[0];
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(StreamPersistence, TruncatedStreamsStopQuietlyKeepingWhatWasRead) {
  const auto full = handMadeStream();
  // Every proper prefix of the stream, from empty up to one byte short, must end the load with
  // kFalse.
  for (std::size_t n = 0; n < full.size(); ++n) {
    auto c = std::make_shared<SampleComponent>();
    StreamReader in(std::span(full.data(), n));
    EXPECT_EQ(loadFromStream(*c, in), kFalse) << n;
    // 24 bytes is 4 for the marker, 8 for the extent and 12 for Caption (tag, count 6, "Hi" and
    // its two-byte terminator). From that length on, the caption is already set.
    if (n >= 24) {
      EXPECT_EQ(c->caption, "Hi") << n;
    }
    // Count's entry ends at byte 28 (24 plus a 4-byte tag and value). Below that, count keeps its
    // default of 1.
    if (n < 28) {
      EXPECT_EQ(c->count, 1) << n;
    }
  }
}

struct HostileCase {
  const char* label;
  std::vector<std::uint8_t> afterExtent;
};

class HostileStreamTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStreamTest, StopsWithoutSettingTheBadValue) {
  // The 512 marker and a 1 by 1 extent, laid out as in the hand-made stream. Each tail then starts
  // where Caption's value belongs.
  std::vector<std::uint8_t> bytes = {0x00, 0x02, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const auto& tail = GetParam().afterExtent;
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  auto c = std::make_shared<SampleComponent>();
  StreamReader in(bytes);
  // Each tail breaks the entry at Caption's position, or in one case the entry after an empty
  // Caption. The load must stop with kFalse, and caption and count keep their defaults.
  EXPECT_EQ(loadFromStream(*c, in), kFalse);
  EXPECT_EQ(c->caption, "");
  EXPECT_EQ(c->count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileStreamTest,
    ::testing::Values(
        HostileCase{"huge string count", {0x08, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}},
        HostileCase{"odd string count", {0x08, 0x00, 0x03, 0x00, 0x00, 0x00, 'a', 0, 0}},
        HostileCase{"count 1", {0x08, 0x00, 0x01, 0x00, 0x00, 0x00, 0}},
        HostileCase{"no terminator", {0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 'a', 0, 'b', 0}},
        HostileCase{
            "string value refused as the next type",
            {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 'z', 0, 0, 0}},
        HostileCase{"unknown object class",
                    {0x09, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 0}}));

TEST(StreamPersistence, HostileObjectsNeverAllocateBeyondTheStream) {
  // A picture claiming 16384 x 16384 pixels in a few bytes, and one past the size cap.
  for (const std::uint32_t side : {16384u, 70000u}) {
    // This builds a picture object: the value tag, Picture's class id, then the header fields.
    // Only the two size fields change between the two cases, and no pixel bytes follow.
    StreamWriter out;
    out.u16(9);
    out.guid(Picture::kClassId);
    out.i16(1);
    out.i32(10);
    out.i32(10);
    out.u32(side);
    out.u32(side);
    out.u32(0);
    StreamReader in(out.bytes());
    Variant v;
    EXPECT_FALSE(readTaggedValue(in, v)) << side;
  }
  // A font whose name length runs past the end, and a font of an unknown version.
  StreamWriter font;
  font.u16(9);
  font.guid(Font::kClassId);
  // The 200 is the name length, but only the single byte 'A' follows it.
  const std::uint8_t body[] = {1, 1, 0, 0, 0x90, 1, 0x80, 0x38, 1, 0, 200, 'A'};
  font.raw(body);
  StreamReader in(font.bytes());
  Variant v;
  EXPECT_FALSE(readTaggedValue(in, v));
  auto bad = font.bytes();
  // The two-byte tag plus the 16-byte class id put the font body at offset 18. Setting that first
  // body byte, the version, to 2 gives the unknown-version case.
  bad[18] = 2;
  StreamReader in2(bad);
  EXPECT_FALSE(readTaggedValue(in2, v));
}

TEST(StreamPersistence, MarkerAbove512HasNoExtent) {
  // The marker 0x0201 is 513, which is above 512. Caption's entry (tag 8, count 4, "Z" and
  // terminator) follows at once, with no extent. The stream then ends where Count's value is due.
  std::vector<std::uint8_t> bytes = {0x01, 0x02, 0, 0, 0x08, 0, 4, 0, 0, 0, 'Z', 0, 0, 0};
  auto c = std::make_shared<SampleComponent>();
  StreamReader in(bytes);
  EXPECT_EQ(loadFromStream(*c, in), kFalse);  // ends after Caption
  EXPECT_EQ(c->caption, "Z");
  EXPECT_EQ(c->extent(), (Extent{0, 0}));
}

TEST(BagPersistence, SavesExtentThenTheMapInOrderWithObjectsAsObjects) {
  auto c = configured();
  c->setDirty(true);
  MemoryPropertyBag bag;
  ASSERT_EQ(saveToBag(*c, bag), kOk);
  std::vector<std::string> names;
  for (const auto& e : bag.entries()) names.push_back(e.name);
  // Secret is absent from the saved names, and the entries keep the class table's order after the
  // two extent entries.
  EXPECT_EQ(names, (std::vector<std::string>{"_ExtentX", "_ExtentY", "Caption", "Count", "Ratio",
                                             "Flag", "Font"}));
  EXPECT_EQ(bag.entries()[6].value.type(), VarType::Dispatch);
  EXPECT_FALSE(c->isDirty());
}

TEST(BagPersistence, FileRoundTripKeepsValuesAndObjects) {
  auto c = configured();
  c->caption = "quote \" and \\ and\nnewline";
  c->ratio = 1.0 / 3.0;
  c->font = Font::create("Courier New", 10, 700);
  c->font->setUnderline(true);
  MemoryPropertyBag bag;
  ASSERT_EQ(saveToBag(*c, bag), kOk);
  const std::string path =
      (std::filesystem::temp_directory_path() / "qvocx6_bag_roundtrip.json").string();
  ASSERT_EQ(saveBagFile(path, bag), kOk);
  MemoryPropertyBag loaded;
  ASSERT_EQ(loadBagFile(path, loaded), kOk);
  std::remove(path.c_str());

  auto d = std::make_shared<SampleComponent>();
  ASSERT_EQ(loadFromBag(*d, loaded), kOk);
  EXPECT_EQ(d->extent(), (Extent{100, 50}));
  EXPECT_EQ(d->caption, c->caption);
  EXPECT_EQ(d->count, 3);
  EXPECT_EQ(d->ratio, c->ratio);
  EXPECT_TRUE(d->flag);
  EXPECT_TRUE(d->font->sameAs(*c->font));
}

TEST(BagPersistence, MissingEntriesKeepDefaultsAndARefusedValueFailsTheLoad) {
  MemoryPropertyBag bag;
  // The lower-case key still reaches Caption, because bag lookups ignore case.
  ASSERT_EQ(bag.write("caption", Variant("lower-case name")), kOk);
  // "11" converts to a count, but the Count setter refuses anything above 10. That refusal makes
  // the load return kInvalidPropertyValue and stop before Flag.
  ASSERT_EQ(bag.write("Count", Variant("11")), kOk);
  ASSERT_EQ(bag.write("Flag", Variant::boolean(true)), kOk);
  auto c = std::make_shared<SampleComponent>();
  EXPECT_EQ(loadFromBag(*c, bag), kInvalidPropertyValue);
  EXPECT_EQ(c->caption, "lower-case name");
  EXPECT_EQ(c->count, 1);
  EXPECT_FALSE(c->flag) << "the load ended at the refused value";

  MemoryPropertyBag typeless;
  ASSERT_EQ(typeless.write("Count", Variant("many")), kOk);
  // "many" cannot be converted to an I2, so this load fails with kTypeMismatch instead.
  EXPECT_EQ(loadFromBag(*c, typeless), kTypeMismatch);
}

TEST(BagPersistence, RejectsTextThatIsNotABag) {
  // Besides text that is not a bag at all, the list covers entries that are not name and value
  // pairs, an array as a value, an object nested in another object, an unknown object name, an
  // out-of-range font size and a picture whose properties are refused.
  const char* bad[] = {
      "",
      "[]",
      "{\"properties\": 3}",
      "{\"properties\": [[\"a\"]]}",
      "{\"properties\": [[1, 2]]}",
      "{\"properties\": [[\"a\", [1]]]}",
      "{\"properties\": [[\"F\", {\"object\": \"Font\", \"properties\": [[\"x\", {\"object\": "
      "\"Font\", \"properties\": []}]]}]]}",
      "{\"properties\": [[\"F\", {\"object\": \"Nope\", \"properties\": []}]]}",
      "{\"properties\": [[\"F\", {\"object\": \"Font\", \"properties\": [[\"Size\", "
      "500000]]}]]}",
      "{\"properties\": [[\"P\", {\"object\": \"Picture\", \"properties\": [[\"Type\", 1], "
      "[\"Width\", 1], [\"Height\", 1], [\"PixelWidth\", 2], [\"PixelHeight\", 2], "
      "[\"Pixels\", \"00\"]]}]]}",
  };
  for (const char* text : bad) {
    MemoryPropertyBag bag;
    EXPECT_TRUE(failed(bagFromJson(text, bag))) << text;
  }
}

// Looking an entry up costs a logarithmic number of name comparisons, however many
// unknown entries the bag holds, and still finds the first entry of a name in any case.
TEST(BagPersistence, LookupsCompareLogarithmicallyManyNames) {
  // Both sizes check that lookup costs grow with the logarithm of the bag size, not with the
  // number of entries.
  for (const std::size_t n : {1000u, 64000u}) {
    MemoryPropertyBag bag;
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(bag.write("Unknown" + std::to_string(i), Variant::i4(0)), kOk);
    }
    ASSERT_EQ(bag.write("Picture7", Variant("first")), kOk);
    ASSERT_EQ(bag.write("PICTURE7", Variant("second")), kOk);
    Variant v;
    // "Picture7" and "PICTURE7" match the same case-insensitive name. The read must return the
    // entry written first.
    ASSERT_EQ(bag.read("picture7", VarType::Variant, v), kOk);
    EXPECT_EQ(v.strValue(), "first");
    std::size_t bound = 2;
    // The bound is 2 plus the number of halvings of n+2 down to 1. For n = 1000, 1002 halves nine
    // times, so the bound is 11.
    for (std::size_t m = n + 2; m > 1; m /= 2) ++bound;
    EXPECT_LE(bag.lastReadComparisons(), bound) << n;
    EXPECT_EQ(bag.read("Picture8", VarType::Variant, v), kEntryNotFound);
    EXPECT_LE(bag.lastReadComparisons(), bound) << n;
    // Writes after reads join the index.
    ASSERT_EQ(bag.write("Late", Variant::i4(5)), kOk);
    // "Late" was written after earlier reads and must still be found, here through a different
    // case.
    ASSERT_EQ(bag.read("LATE", VarType::I4, v), kOk);
    EXPECT_EQ(v.i4Value(), 5);
  }
}

}  // namespace
}  // namespace qvocx6
