// SPDX-License-Identifier: LGPL-3.0-or-later
// Caption parsing: tab counts, mnemonics, the text shown and TabCaption joins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvocx6/indextab/tab_caption.h"

namespace qvocx6::indextab {
namespace {

// Each case pairs a caption with the pieces expected between its bars: n bars give n + 1 pieces,
// so "" is one empty piece and "|" two, and bytes that are not valid UTF-8 split like any others.
TEST(TabCaption, SplitsAtEveryBar) {
  struct Case {
    std::string caption;
    std::vector<std::string> parts;
  } cases[] = {
      {"Tab&1|Tab&2|Tab&3", {"Tab&1", "Tab&2", "Tab&3"}},
      {"A|B||C", {"A", "B", "", "C"}},
      {"", {""}},
      {"|", {"", ""}},
      {"-|x|-", {"-", "x", "-"}},
      {"\xC3\xA9t\xC3\xA9|\xFF\xFE", {"\xC3\xA9t\xC3\xA9", "\xFF\xFE"}},
  };
  for (const Case& c : cases) {
    const auto parts = splitCaption(c.caption);
    // tabCountOf must agree with splitCaption's piece count, e.g. 4 for "A|B||C".
    EXPECT_EQ(tabCountOf(c.caption), c.parts.size()) << c.caption;
    // ASSERT ends the case before the loop could index past the shorter vector.
    ASSERT_EQ(parts.size(), c.parts.size()) << c.caption;
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i], c.parts[i]) << c.caption;
  }
}

TEST(TabCaption, MnemonicAndShownText) {
  struct Case {
    std::string caption;
    char key;
    std::string shown;
    std::size_t underline;
  } cases[] = {
      {"Tab&1", '1', "Tab1", 3},
      {"Save && E&xit", 'X', "Save & Exit", 8},
      {"&&", 0, "&", std::string::npos},
      {"&", 0, "&", std::string::npos},
      {"A&", 0, "A&", std::string::npos},
      {"&a&b", 'A', "a&b", 0},
      {"x&\xC3\xA9", 0, "x\xC3\xA9", 1},  // a mnemonic on a non-ASCII letter has no key
      {"plain", 0, "plain", std::string::npos},
  };
  // "&&" shows as one '&', a lone or trailing '&' stays as text, and the first single '&' marks
  // the next character; the key comes back upper-case ("&a&b" gives 'A'), and the underline index
  // counts into the shown text, so "Save && E&xit" underlines 'x' at 8 of "Save & Exit".
  for (const Case& c : cases) {
    EXPECT_EQ(findMnemonic(c.caption).key, c.key) << c.caption;
    std::size_t at = 0;
    EXPECT_EQ(captionDisplayText(c.caption, &at), c.shown) << c.caption;
    EXPECT_EQ(at, c.underline) << c.caption;
  }
  EXPECT_FALSE(findMnemonic("&&x").marked());
  EXPECT_TRUE(isSpacer("-"));
  EXPECT_TRUE(isSpacer("-gap"));
  EXPECT_FALSE(isSpacer("a-"));
  EXPECT_FALSE(isSpacer(""));
}

// captionWithTab replaces tab n with the text, drops it when the text is empty and splits text
// holding bars into several tabs; dropping the only tab leaves "".
TEST(TabCaption, TabCaptionJoin) {
  const std::vector<std::string> three{"Tab1", "Tab2", "Tab3"};
  struct Case {
    std::size_t n;
    std::string text;
    std::string caption;
  } cases[] = {
      {1, "X", "Tab1|X|Tab3"}, {1, "", "Tab1|Tab3"},        {2, "", "Tab1|Tab2"},
      {0, "", "Tab2|Tab3"},    {2, "a|b", "Tab1|Tab2|a|b"},
  };
  for (const Case& c : cases) EXPECT_EQ(captionWithTab(three, c.n, c.text), c.caption);
  const std::vector<std::string> one{"Only"};
  EXPECT_EQ(captionWithTab(one, 0, ""), "");
}

}  // namespace
}  // namespace qvocx6::indextab
