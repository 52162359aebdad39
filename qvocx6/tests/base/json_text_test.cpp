// SPDX-License-Identifier: LGPL-3.0-or-later
// The JSON text of bag files: the number and string forms files were always written
// in, and the reader's lenient edges that earlier files may rely on.
#include "qvocx6/base/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qvocx6/base/persistence.h"

namespace qvocx6 {
namespace {

TEST(JsonText, NumbersKeepTheirWrittenForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {3.0, "3"},
      {0.5, "0.5"},
      {1e15, "1000000000000000"},
      {9007199254740992.0, "9007199254740992"},
      {1e16, "1e+16"},
      {9.1e15, "9.1e+15"},
      {1e20, "1e+20"},
      {1.2345678901234568e+20, "123456789012345680000"},
      {-8950813461958500000.0, "-8950813461958500000"},
      {4.006e+23, "4.006e+23"},
      {0.0001, "1e-04"},
      {0.000125, "0.000125"},
      {1.5e-05, "1.5e-05"},
      {1e-100, "1e-100"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::nan(""), "null"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendJsonNumber(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(JsonText, StringsEscapeControlsAndReplaceBrokenUtf8) {
  const struct {
    std::string_view in;
    const char* text;
  } cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string_view("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
      {"\x7f", "\"\x7f\""},
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
      {"a\xff" "b", "\"a\xef\xbf\xbd" "b\""},
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
  };
  for (const auto& c : cases) {
    std::string out;
    appendJsonString(out, c.in);
    EXPECT_EQ(out, c.text);
  }
}

TEST(JsonText, ReaderAcceptsWhatEarlierFilesMayHoldAndRefusesTheRest) {
  const struct {
    const char* text;
    bool ok;
    double number;  // the value of "a" when it is a number
  } cases[] = {
      {"\xef\xbb\xbf{\"a\":1}", true, 1},
      {"{\"a\":1.}", true, 1},
      {"{\"a\":.5}", true, 0.5},
      {"{\"a\":-.5}", true, -0.5},
      {"{\"a\":1E2}", true, 100},
      {"{\"a\":1e-320}", true, 1e-320},
      {"{\"a\":0e-400}", true, 0},
      {"{\"a\":\"raw\x01\"}", true, 0},
      {"{\"a\":\"\\o\"}", true, 0},
      {"{\"a\":1e400}", false, 0},
      {"{\"a\":1e-400}", false, 0},
      {"{\"a\":+1}", false, 0},
      {"{\"a\":1e}", false, 0},
      {"{\"a\":-}", false, 0},
      {"{\"a\":01}", false, 0},
      {"{\"a\":\"\\u00\"}", false, 0},
      {"{\"a\":\"\\\xc3\xa9\"}", false, 0},
      {"{\"a\":\"\xc3\"}", false, 0},
      {"{\"a\":[1,]}", false, 0},
      {"{\"a\":1} x", false, 1},
      {"\x01{\"a\":1}", false, 0},
  };
  for (const auto& c : cases) {
    JsonReader in(c.text);
    std::string key;
    // The first member must open the object before its value can be read; the key itself is not
    // checked.
    bool ok = in.beginObject() && in.nextMember(true, key);
    // Only number values are read as numbers and compared with the expected value; a string value
    // such as the raw control character or the unknown escape goes through skipValue instead.
    if (ok && in.peek() == JsonReader::Kind::Number) {
      double d = -1;
      // The value is compared only when readNumber succeeds, so a refused case like 1e400 only has
      // to fail somewhere along the chain.
      ok = in.readNumber(d);
      if (ok) {
        EXPECT_EQ(d, c.number) << c.text;
      }
    } else if (ok) {
      ok = in.skipValue();
    }
    // After the one member, there must be no second member and nothing left in the input. This is
    // why "{\"a\":1} x" reads the number 1 and still fails.
    ok = ok && !in.nextMember(false, key) && in.atEnd();
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(JsonText, StringEscapesDecodeToUtf8) {
  JsonReader in("[\"\\u00e9\\ud83d\\ude00\\ud800x\\/\"]");
  std::string s;
  ASSERT_TRUE(in.beginArray() && in.nextElement(true) && in.readString(s));
  // A lone surrogate reads as '?'.
  EXPECT_EQ(s, "\xc3\xa9\xf0\x9f\x98\x80?x/");
}

TEST(JsonText, SkippingNestsOnlyToAFixedDepth) {
  // 1100 nested arrays must be refused and 1000 accepted, so the nesting limit lies between these
  // two depths.
  const std::string deep = std::string(1100, '[') + std::string(1100, ']');
  JsonReader tooDeep(deep);
  EXPECT_FALSE(tooDeep.skipValue());
  const std::string fine = std::string(1000, '[') + std::string(1000, ']');
  JsonReader ok(fine);
  EXPECT_TRUE(ok.skipValue() && ok.atEnd());
}

TEST(BagFile, LaterKeyOfTheSameNameWinsAndUnknownKeysAreSkipped) {
  MemoryPropertyBag bag;
  // The two "properties" keys test that the second one replaces the first, so only "b" is left.
  // The unknown "x" member, with its nested object and array, is skipped without error.
  ASSERT_EQ(bagFromJson("{\"properties\":[[\"a\",1]],\"x\":{\"y\":[null]},"
                        "\"properties\":[[\"b\",\"two\"]]}",
                        bag),
            kOk);
  ASSERT_EQ(bag.entries().size(), 1u);
  EXPECT_EQ(bag.entries()[0].name, "b");
}

}  // namespace
}  // namespace qvocx6
