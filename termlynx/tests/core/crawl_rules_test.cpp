// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/crawl_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "termlynx/core/text_functions.h"

namespace termlynx {
namespace {

TEST(SiteMarker, RunsFromTheFifthCharacterToTheNextFullStop) {
  const struct {
    const char* address;
    std::optional<std::string> marker;
  } cases[] = {
      {"www.site.com/x", "site."},
      {"www.site.localhost:8091", "site."},
      {"http://www.site.com/", "://www."},
      {"http://other.site.com/", "://other."},
      {"www.localhost", std::nullopt},
      {"www.", std::nullopt},
      {"ww", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(siteMarker(c.address), c.marker) << c.address;
}

TEST(ExcludedLinks, DropsFilesMailScriptsAndOtherSites) {
  const struct {
    const char* link;
    bool excluded;
  } cases[] = {
      {"http://www.site.com/page.html", false},
      {"http://www.site.com/style.css", true},
      {"http://www.site.com/a.jpg", true},
      {"http://www.site.com/a.gif", true},
      {"http://www.site.com/a.zip", true},
      {"http://www.site.com/a.pdf", true},
      {"http://www.site.com/a.doc", true},
      {"mailto:me@site.com", true},
      {"javascript:void(0)", true},
      {"http://www.site.com/Script/run", true},
      {"ftp://www.site.com/file", true},
      {"http://www.site.com/a,b.html", true},
      {"http://www.site.com/a%20b.html", true},
      {"http://www.site.com/a.html#top", true},
      {"http://www.site.com/go?to=www.other.com", true},
      {"http://www.site.com/a.JPG", false},  // exact comparisons
  };
  // The last case keeps "a.JPG" while "a.jpg" is dropped, so the extension check compares case
  // exactly.
  for (const auto& c : cases) EXPECT_EQ(isExcludedLink(c.link), c.excluded) << c.link;
}

TEST(PageRank, RequestEncodesTheAddress) {
  // The whole address goes into the url parameter with a blank as %20 rather than '+', and ':',
  // '/', '?', '=' and '&' escaped while '.' stays.
  EXPECT_EQ(pageRankRequest("127.0.0.1:8092", "http://www.site.com/a b.html?x=1&y=2"),
            "http://127.0.0.1:8092/pr/pagerank.php?url="
            "http%3A%2F%2Fwww.site.com%2Fa%20b.html%3Fx%3D1%26y%3D2");
}

// The cases fit a rule where the text starts after "PageRank:", matched regardless of case, and
// runs to the first blank after the text's first character. So "  7 x" yields a single blank and a
// figure with no blank after it yields "". The unknown-rank image gives "U/N", which counts as 0.
TEST(PageRank, AnswerTextAndValue) {
  const struct {
    const char* body;
    const char* text;
    int64_t value;
  } cases[] = {
      {"<p>PageRank: 4 /10</p>", " 4", 4},
      {"<p>pagerank: 10 of 10</p>", " 10", 10},
      {"<img src=\"/img/pagerank/UNKNOWN.gif\"> PageRank: 4 x", "U/N", 0},
      {"<p>no figure</p>", "", 0},
      {"<p>PageRank: 4</p>", "", 0},  // no blank after the figure
      {"PageRank:  7 x", " ", 0},
      {"PageRank: 3000000 x", " 3000000", 3000000},  // compared with any typed least rank
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadPageRank(c.body), c.text) << c.body;
    // pageRankValue reads " 4" as 4, so it gets past the leading blank at which leadingDigitsValue
    // on its own would stop with 0.
    EXPECT_EQ(pageRankValue(ReadPageRank(c.body)), c.value) << c.body;
  }
}

TEST(TextFunctions, LeadingDigitsTrimAndCase) {
  EXPECT_EQ(leadingDigitsValue("12ab"), 12);
  EXPECT_EQ(leadingDigitsValue(" 12"), 0);
  EXPECT_EQ(leadingDigitsValue(""), 0);
  // A digit run too large for int64 saturates at INT64_MAX instead of wrapping.
  EXPECT_EQ(leadingDigitsValue("99999999999999999999999"), INT64_MAX);
  // Only blanks are trimmed, and only at the end here; tabs and the leading tab stay.
  EXPECT_EQ(trimBlanks("\t a \t "), "\t a \t");
  // Case folding covers Latin, Greek and Cyrillic capitals as well as ASCII.
  EXPECT_EQ(foldCase("ÄÖÜ ÀÉ ΣΩ ДЯ Ŝ AZ"), "äöü àé σω дя ŝ az");
  EXPECT_EQ(findNoCase("xx ALT=y", "alt="), 3u);
  EXPECT_EQ(numericValue("  2.6x"), 2.6);
  // add16 refuses a sum outside the 16-bit signed range, such as 32767 + 1, with nullopt rather
  // than wrapping.
  EXPECT_EQ(add16(32767, 1), std::nullopt);
  EXPECT_EQ(add16(-1, 1), 0);
}

}  // namespace
}  // namespace termlynx
