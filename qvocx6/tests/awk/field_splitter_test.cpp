// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/field_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvocx6::awk {
namespace {

// One row per split: the separator set, the two quote switches, the line and the exact fields
// expected. The name is used as the test's suffix.
struct SplitCase {
  const char* name;
  std::string separators;  // as stored; empty = none
  bool matchQuotes;
  bool filterQuotes;
  std::string line;
  std::vector<std::string> fields;
};

class FieldSplitTest : public ::testing::TestWithParam<SplitCase> {};

// Fields are numbered from 1. Every listed field must exist and match, and both index 0 and the
// index one past the count must give no value.
TEST_P(FieldSplitTest, CountsAndReadsEveryField) {
  const SplitCase& c = GetParam();
  const FieldSplitter s(c.separators, c.matchQuotes);
  // ASSERT stops the case here, so the loop below never runs with a count that disagrees with the
  // expected list.
  ASSERT_EQ(s.count(c.line), c.fields.size());
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    const auto f = s.field(c.line, i + 1, c.filterQuotes);
    ASSERT_TRUE(f.has_value()) << "field " << i + 1;
    EXPECT_EQ(*f, c.fields[i]) << "field " << i + 1;
  }
  EXPECT_FALSE(s.field(c.line, c.fields.size() + 1, c.filterQuotes).has_value());
  EXPECT_FALSE(s.field(c.line, 0, c.filterQuotes).has_value());
}

const std::string kDefault(SeparatorSet::kDefault);

// Blanks around a comma merge into it, runs of blanks count as one separator and leading blanks
// are skipped. A trailing blank still opens an empty last field, while a second tab opens an empty
// field of its own. With matchQuotes, a quoted stretch keeps its separators even when it starts
// mid-field, and an unclosed quote runs to the end. With filterQuotes alone, only field 1's
// enclosing pair is dropped. A multi-byte separator matches only whole characters, and a CR LF
// stays in the last field.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSplitTest,
    ::testing::Values(
        SplitCase{"blank_after_comma", kDefault, false, false, "a, b", {"a", "b"}},
        SplitCase{"two_commas_enclose_empty", kDefault, false, false, "a,,b", {"a", "", "b"}},
        SplitCase{"leading_and_runs_of_blanks", kDefault, false, false, "  a   b", {"a", "b"}},
        SplitCase{"lone_comma", kDefault, false, false, ",", {"", ""}},
        SplitCase{"two_tabs", kDefault, false, false, "a\t\tb", {"a", "", "b"}},
        SplitCase{"blanks_around_comma", kDefault, false, false, "a , b", {"a", "b"}},
        SplitCase{"trailing_blank_kept", kDefault, false, false, "a b ", {"a", "b", ""}},
        SplitCase{"single_space", kDefault, false, false, " ", {""}},
        SplitCase{"empty_line", kDefault, false, false, "", {}},
        SplitCase{"comma_only_keeps_spaces", ",", false, false, " a, b", {" a", " b"}},
        SplitCase{"none_acts_as_space", "", false, false, "a,b  c", {"a,b", "c"}},
        SplitCase{
            "quotes_protect_separators", kDefault, true, false, "x,'a,b',y", {"x", "'a,b'", "y"}},
        SplitCase{"quotes_filtered", kDefault, true, true, "x,'a,b',y", {"x", "a,b", "y"}},
        SplitCase{"unclosed_quote_runs_to_end", kDefault, true, false, "a\"b,c", {"a\"b,c"}},
        SplitCase{"single_inside_double", ",", true, false, "\"it's,x\",y", {"\"it's,x\"", "y"}},
        SplitCase{"quotes_count_mid_field", ",", true, false, "a'b,c'd,e", {"a'b,c'd", "e"}},
        SplitCase{"filter_without_match", ",", false, true, "\"ab\",'x\",\"", {"ab", "'x\"", "\""}},
        SplitCase{"utf8_separator_whole",
                  "\xC2\xA7",
                  false,
                  false,
                  "a\xC2\xA7"
                  "b\xC3\xA9",
                  {"a", "b\xC3\xA9"}},
        // 0xA7 alone is not the separator: the two-byte character steps as one unit.
        SplitCase{
            "utf8_char_not_split", "\xC2\xA7,", false, false, "\xC3\xA7,x", {"\xC3\xA7", "x"}},
        SplitCase{"crlf_kept_in_last_field", kDefault, false, false, "a,b\r\n", {"a", "b\r\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One field of 70,000 bytes is cut to 61,999 bytes, the line limit, while the count still sees a
// single field.
TEST(FieldSplitterTest, LongFieldIsCutToTheLineLimit) {
  const FieldSplitter s(",");
  const std::string line(70000, 'x');
  EXPECT_EQ(s.count(line), 1u);
  EXPECT_EQ(s.field(line, 1, false)->size(), 61999u);
}

struct WriteCase {
  std::string separators;
  std::string line;
  std::size_t index;
  std::string value;
  std::string expected;
};

// A replacement keeps the separators around the field, except that leading blanks belong to field
// 1 and go with it ("  a b" gives "X b"). Under a comma-only set the blank in " b" is part of the
// field, so "a, b" becomes "a,Z". A value containing separators is inserted as it is, without
// quoting.
TEST(FieldSplitterTest, ReplacesFields) {
  const WriteCase cases[] = {
      {kDefault, "a, b, c", 2, "X", "a, X, c"},
      {kDefault, "  a b", 1, "X", "X b"},
      {kDefault, "a, b, c", 3, "", "a, b, "},
      {kDefault, "a,,c", 2, "mid", "a,mid,c"},
      {",", "a, b", 2, "Z", "a,Z"},
      {kDefault, "a b", 2, "x,y", "a x,y"},
  };
  for (const WriteCase& c : cases) {
    const FieldSplitter s(c.separators);
    // Presetting out shows whether replaceField wrote to it; a refused write must leave it
    // unchanged.
    std::string out = "untouched";
    ASSERT_TRUE(s.replaceField(c.line, c.index, c.value, out)) << c.line;
    EXPECT_EQ(out, c.expected) << c.line << " #" << c.index;
  }
}

TEST(FieldSplitterTest, RefusesAWriteBeyondTheLineLimit) {
  const FieldSplitter s(",");
  // The line is 2 + 61,990 = 61,992 bytes. Replacing the one-byte field 1 with 8 bytes gives
  // 61,992 - 1 + 8 = 61,999, exactly the limit; 9 bytes would give 62,000.
  const std::string line = "a," + std::string(61990, 'b');
  std::string out = "untouched";
  EXPECT_TRUE(s.replaceField(line, 1, "12345678", out));  // 61999 bytes exactly
  EXPECT_EQ(out.size(), 61999u);
  out = "untouched";
  EXPECT_FALSE(s.replaceField(line, 1, "123456789", out));
  EXPECT_EQ(out, "untouched");
}

// Positions count from 1. In "ab,cd", positions 1-2 lie in field 1 and 3-5 in field 2, so the
// comma belongs to the field after it. Positions 0, -1 and 6 (one past the end) give 0. posAt
// gives 4 for field 2, its first byte after the comma. Fields beyond the last give 6, one past the
// line.
TEST(FieldSplitterTest, FieldAtAndPosAt) {
  const FieldSplitter s;
  const std::string line = "ab,cd";
  const std::pair<int, std::size_t> fieldAt[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1},  {3, 2},
                                                 {4, 2},  {5, 2}, {6, 0}, {100, 0}};
  for (auto [pos, field] : fieldAt) EXPECT_EQ(s.fieldAt(line, pos), field) << "pos " << pos;
  const std::pair<int, std::size_t> posAt[] = {{0, 0}, {1, 1}, {2, 4}, {3, 6}, {9, 6}};
  for (auto [field, pos] : posAt) EXPECT_EQ(s.posAt(line, field), pos) << "field " << field;

  // Blanks before a field belong to it; field 1 starts at 1 even after leading blanks.
  const std::string padded = "  a  b";
  // Field 1 starts at 1 even though "a" sits at 3, yet field 2 starts at 6 on its "b". fieldAt
  // nevertheless counts the blank at 4 into field 2 and the one at 3's left into field 1.
  EXPECT_EQ(s.posAt(padded, 1), 1u);
  EXPECT_EQ(s.posAt(padded, 2), 6u);
  EXPECT_EQ(s.fieldAt(padded, 4), 2u);
  EXPECT_EQ(s.fieldAt(padded, 3), 1u);
}

}  // namespace
}  // namespace qvocx6::awk

namespace qvocx6::awk {
namespace {

// UTF-8 bytes of a code point from U+0800 to U+FFFF.
std::string threeByteChar(char32_t cp) {
  // The lead byte holds the top four bits and each continuation byte six more; for example 0x800
  // gives 0xE0, 0x80|0x20 = 0xA0 and 0x80.
  return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
          static_cast<char>(0x80 | (cp & 0x3F))};
}

// The counter passed to the set is incremented on each character comparison it makes, which lets
// the test bound the work of building and searching.
TEST(SeparatorSetTest, AMegabyteSetBuildsAndMatchesInNearLinearComparisons) {
  // 1 MiB of three-byte characters: every code point from U+0800 to U+FFFF outside the
  // surrogates, over and over.
  std::string stored;
  std::size_t distinct = 0;
  // After 0xFFFF the code point wraps back to 0x800, repeating the cycle until adding one more
  // 3-byte character would pass 1 MiB. That leaves 349,525 characters, or 1,048,575 bytes.
  for (char32_t cp = 0x800; stored.size() + 3 <= (std::size_t{1} << 20);
       cp = cp == 0xFFFF ? 0x800 : cp + 1) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    stored += threeByteChar(cp);
    // Only the first cycle adds new characters: 0x10000 - 0x800 - 0x800 = 61,440 code points of 3
    // bytes each, i.e. the first 184,320 bytes.
    if (stored.size() <= 3 * (0x10000 - 0x800 - 0x800)) ++distinct;
  }
  const std::size_t chars = stored.size() / 3;
  std::size_t comparisons = 0;
  const SeparatorSet set(stored, &comparisons);
  // Repeats are dropped, so the kept count equals the 61,440 distinct characters despite the
  // 349,525 characters stored.
  EXPECT_EQ(set.multiByteCount(), distinct);
  // Sorting costs about n log2 n comparisons (log2 of 350,000 is under 19); comparing
  // each character with every distinct one kept would take over 20 billion.
  EXPECT_LE(comparisons, chars * 19 * 3);

  // A line of 1,000 characters, half of them separators: at most a halving search each.
  std::string line;
  // Code points 0x800 + 97k for k up to 499 stay below 0xD800. The result is 500 separators each
  // followed by "x": 2,000 bytes and 1,000 characters. Because the line opens with a separator, it
  // holds 501 fields, the first of them empty.
  for (int k = 0; k < 500; ++k) line += threeByteChar(0x800 + 97 * k) + "x";
  comparisons = 0;
  const FieldSplitter splitter(stored);
  EXPECT_EQ(splitter.count(line), 501u);
  const char* end = line.data() + line.size();
  std::size_t found = 0;
  // Every byte offset is tried, continuation bytes included. Exactly 500 hits means a separator is
  // found only at the lead byte of each 3-byte character.
  for (const char* p = line.data(); p < end; ++p) found += set.separatorAt(p, end) != 0 ? 1 : 0;
  EXPECT_EQ(found, 500u);
  // 2,000 bytes times 17 allows a halving search of the 61,440 kept characters (log2 under 16) at
  // each of the 2,000 offsets.
  EXPECT_LE(comparisons, line.size() * 17);
  // A truncated sequence is a character of its own, not the one it starts.
  EXPECT_EQ(set.separatorAt(line.data(), line.data() + 2), 0u);
}

}  // namespace
}  // namespace qvocx6::awk
