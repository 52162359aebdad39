// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/keyword_file.h"

#include <gtest/gtest.h>

namespace termlynx {
namespace {

// The cases show commas and line ends both end a field, and blanks around a field are trimmed.
// Empty fields, including a quoted "", are dropped. Quotes keep commas inside a field, text after
// a closing quote is discarded, and an unclosed quote runs to the end of the input.
TEST(KeywordFile, ReadsCommaAndLineSeparatedFields) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a, b", {"a", "b"}},
      {"a,b", {"a", "b"}},
      {"KeyWords:\r\nseo\r\n\r\nH1 Tags-----------------\r\nweb\r\n",
       {"KeyWords:", "seo", "H1 Tags-----------------", "web"}},
      {"\"x, y\",z\n  \"quoted\" tail ,w", {"x, y", "z", "quoted", "w"}},
      {",,\r\n,\n", {}},
      {"seo tools  ,\"\",last", {"seo tools", "last"}},
      {"\"never closed, at all", {"never closed, at all"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(readKeywordFields(c.text), c.fields) << c.text;
}

// A heading is one of the four section names followed by at least one '-', ignoring case. "H1
// Tags" without the dash and the KeyWords line do not count.
TEST(KeywordFile, SectionHeadingsOfACrawlText) {
  for (const char* heading :
       {"H1 Tags-----------------", "h2 tags-", "Titles Tags-----------------", "ALTS TAGS-x"})
    EXPECT_TRUE(isSectionHeading(heading)) << heading;
  for (const char* keyword : {"KeyWords:", "H1 Tags", "alts", "seo"})
    EXPECT_FALSE(isSectionHeading(keyword)) << keyword;
}

}  // namespace
}  // namespace termlynx
