// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/export_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "termlynx/core/substring_index.h"

namespace termlynx {
namespace {

// The header of the keyword result grid, with '|' between columns. PR/10 and URL come first, so
// the five text columns start at column 2.
const char* kKeywordFormat =
    ">PR/10  |<URL                                                 |<Keywords                    "
    "                                         |<<H1>               |<<H2>               |<Title  "
    "                      |<Alt                                             ";

// A result grid with one data row per entry: keywords, H1, H2, title, alt.
GridModel resultGrid(const std::vector<std::array<const char*, 5>>& rows) {
  GridModel grid(kKeywordFormat);
  // One header row plus one row per entry, so data rows are numbered from 1.
  grid.setRows(static_cast<int>(rows.size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The c + 2 offset skips the PR/10 and URL columns that the test leaves empty.
    for (int c = 0; c < 5; ++c) grid.setTextMatrix(static_cast<int>(r) + 1, c + 2, rows[r][c]);
  }
  return grid;
}

// Each section has its own rule for repeats, blanks and case, and the expected string pins those
// rules down. An H2 or title repeated on a later row is listed again, an empty item between commas
// in H1 stays as a blank line, an empty cell adds no line, and every line ends in CRLF.
TEST(CrawlText, SectionsWithTheirDuplicateRules) {
  const GridModel grid = resultGrid({
      {" seo tools, Key ,key", "x,,y", "Intro", "Home page", "Logo,logo"},
      {"seo,seo tools, new", "", "Intro", "Home page", "Logo, seo tools"},
      {"x,x", "z", "", "", "Map,Map"},
  });
  EXPECT_EQ(crawlText(grid),
            "KeyWords:\r\nseo tools\r\nkey\r\nnew\r\nx\r\nx\r\n"
            "H1 Tags-----------------\r\nx\r\n\r\ny\r\nz\r\n"
            "H2 Tags-----------------\r\nIntro\r\nIntro\r\n"
            "Titles Tags-----------------\r\nHome page\r\nHome page\r\n"
            "Alts Tags-----------------\r\nLogo\r\nlogo\r\nseo tools\r\nMap\r\nMap\r\n");
  // The line writer adds one more CRLF after whatever text it is given, even text that already
  // ends in one.
  EXPECT_EQ(lineWriterBytes("a\r\n"), "a\r\n\r\n");
}

TEST(CrawlText, AnEmptyGridGivesTheHeadingsAlone) {
  // With no data rows, only the five section headings are written, each on its own CRLF line.
  EXPECT_EQ(crawlText(GridModel(kKeywordFormat)),
            "KeyWords:\r\nH1 Tags-----------------\r\nH2 Tags-----------------\r\n"
            "Titles Tags-----------------\r\nAlts Tags-----------------\r\n");
}

// The cases fit a rule where a keyword is added only when the tag built so far does not already
// contain it, ignoring case. So "a", "Meta" and "KEY" vanish against the tag's own opening text,
// and "seo" vanishes after "seo tools". " b" keeps its leading blank and survives next to "b".
TEST(MetaTag, KeepsNewKeywordsIgnoringCase) {
  struct Case {
    std::vector<std::array<const char*, 5>> rows;
    const char* content;
  };
  const Case cases[] = {
      {{{"seo tools", "", "", "", ""}, {"seo", "", "", "", ""}}, "seo tools"},
      {{{"x,x", "", "", "", ""}}, "x"},
      {{{"a,b, b,Meta,KEY,tea", "", "", "", ""}}, "b, b,tea"},
      {{{"", "", "", "", ""}, {"  ", "", "", "", ""}}, ""},
      {{{"Garden, garden tools", "", "", "", ""}}, "Garden, garden tools"},
      // Markup in a crawled keyword stays text; the entities are not searched.
      {{{"seo\"><script>alert(1)</script>", "", "", "", ""}},
       "seo&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
      {{{"R&D,quot;,amp", "", "", "", ""}}, "R&amp;D,quot;,amp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(metaTag(resultGrid(c.rows)),
              std::string("<META NAME=\"keywords\" CONTENT=\"") + c.content + "\">");
  }
}

// Only blanks at the two ends of the whole text are trimmed. Tabs and inner CRLFs stay, and the
// line writer's CRLF always follows, so empty input gives just "\r\n".
TEST(SuggestionFile, TrimsBlanksOnlyAndEndsWithTheLineWriter) {
  EXPECT_EQ(suggestionFileBytes("seo\t10\r\nseo tools\t5\r\n"), "seo\t10\r\nseo tools\t5\r\n\r\n");
  EXPECT_EQ(suggestionFileBytes(""), "\r\n");
  EXPECT_EQ(suggestionFileBytes("  a\t1\r\n  "), "a\t1\r\n\r\n");
}

// Any non-empty input gives one more item than it has commas, empty items included. Only the empty
// string gives no items at all.
TEST(SplitCommas, EmptyGivesNothingAndEmptyItemsStay) {
  EXPECT_TRUE(splitCommas("").empty());
  EXPECT_EQ(splitCommas("x,,y"), (std::vector<std::string_view>{"x", "", "y"}));
  EXPECT_EQ(splitCommas(","), (std::vector<std::string_view>{"", ""}));
}

// The index must agree with a plain substring search on every prefix of a text.
TEST(SubstringIndex, AgreesWithPlainSearchWhileTheTextGrows) {
  std::mt19937 random(7);
  std::string text;
  SubstringIndex index;
  // The empty pattern counts as present even before anything has been appended.
  EXPECT_TRUE(index.contains(""));
  for (int step = 0; step < 400; ++step) {
    // Only three letters are drawn, so short random patterns often do occur and both answers get
    // exercised.
    const char piece[2] = {static_cast<char>('a' + random() % 3), 0};
    text += piece;
    // One character is appended per step, so after every append the index is checked against the
    // text so far.
    index.append(piece);
    for (int probe = 0; probe < 20; ++probe) {
      std::string pattern;
      const int length = 1 + static_cast<int>(random() % 6);
      for (int i = 0; i < length; ++i) pattern += static_cast<char>('a' + random() % 3);
      ASSERT_EQ(index.contains(pattern), text.find(pattern) != std::string::npos)
          << text << " / " << pattern;
    }
  }
}

// Appends of every size merge the index's pieces; patterns taken from the text
// (often across an append's end) and random ones must agree with a plain search.
TEST(SubstringIndex, AgreesWithPlainSearchAcrossAppends) {
  std::mt19937 random(11);
  for (const int alphabet : {2, 4}) {
    std::string text;
    SubstringIndex index;
    for (int step = 0; step < 300; ++step) {
      std::string piece;
      // Every seventh step appends up to 200 characters and the others up to 9, so small and large
      // appends are mixed.
      const int length = 1 + static_cast<int>(random() % (step % 7 == 0 ? 200 : 9));
      for (int i = 0; i < length; ++i) piece += static_cast<char>('a' + random() % alphabet);
      text += piece;
      index.append(piece);
      for (int probe = 0; probe < 10; ++probe) {
        std::string pattern;
        const std::size_t m = 1 + random() % 12;
        // The size check keeps the modulus below non-zero and leaves room for a substring of
        // length m.
        if (probe % 2 == 0 && text.size() > m) {
          pattern = text.substr(random() % (text.size() - m), m);
          // 'z' lies outside the two or four letters used, so the altered pattern can never occur
          // and the index must answer false.
          if (probe == 0) pattern.back() = 'z';  // almost there, but absent
        } else {
          for (std::size_t i = 0; i < m; ++i) pattern += static_cast<char>('a' + random() % alphabet);
        }
        ASSERT_EQ(index.contains(pattern), text.find(pattern) != std::string::npos)
            << text << " / " << pattern;
      }
    }
  }
}

TEST(SuffixArray, OrdersSuffixesShorterFirst) {
  // std::string_view compares characters as unsigned char, so "\xff" sorts above every letter and
  // "\x01" below. The suffix array has to order those bytes the same way.
  for (const std::string text : {"", "a", "banana", "aaaaaaa", "abababab\x01\xff", "mississippi"}) {
    std::vector<uint32_t> expected(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) expected[i] = static_cast<uint32_t>(i);
    std::sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
      // Plain lexicographic order of suffixes puts a suffix that is a prefix of another first, as
      // in "a" before "ana".
      return std::string_view(text).substr(a) < std::string_view(text).substr(b);
    });
    EXPECT_EQ(suffixArray(text), expected) << text;
  }
}

}  // namespace
}  // namespace termlynx
