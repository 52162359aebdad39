// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/suggestion_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "termlynx/document/html_document.h"

namespace termlynx {
namespace {

TEST(SuggestionRules, KeywordFileNamesStayPlainNamesInsideTheFolder) {
  struct Case {
    std::string keyword;
    std::string name;
  };
  const Case cases[] = {
      {"seo tools", "seo_tools.txt"},
      {"../../etc/passwd", "_.._.._etc_passwd-6fadc99a.txt"},
      {"a/b\\c", "a_b_c-3eb53d0c.txt"},
      {"..", "_..-a3d4a70d.txt"},
      {".profile", "_.profile-cedba6e2.txt"},
      {"CON", "_CON-3367e86b.txt"},
      {"lpt1.log", "_lpt1.log-e3c78bfe.txt"},
      {"what? <now>: \"x\"|*", "what___now____x___-bda8ef0e.txt"},
      {std::string("tab\there\x01"), "tab_here_-34a3d1c8.txt"},
      {"caf\xc3\xa9", "caf\xc3\xa9.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(keywordFileName(c.keyword, ".txt"), c.name) << c.keyword;

  // Keywords that differ only where the name had to change keep files of their own;
  // a name that already reads like a changed one is left as it is.
  std::set<std::string> names;
  for (const char* keyword : {"a*", "a?", "a|", "a/", "a_", "a ", ".x", "_.x"})
    names.insert(keywordFileName(keyword, ".txt"));
  EXPECT_EQ(names.size(), 7u);  // "a_" and "a " share "a_.txt", as blanks become "_"
  EXPECT_EQ(keywordFileName("_.x", ".txt"), "_.x.txt");
  EXPECT_NE(keywordFileName(std::string(300, 'a') + "1", ".txt"),
            keywordFileName(std::string(300, 'a') + "2", ".txt"));

  const std::string longName =
      keywordFileName(std::string(150, 'a') + std::string(60, '\xc3'), ".xls");
  EXPECT_LE(longName.size(), 204u);

  const auto path = keywordFilePath("/tmp/data/keywords", "../x y", ".xls");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, "/tmp/data/keywords/_.._x_y-358c74d5.xls");
}

TEST(SuggestionRules, CollectsRowsOfEveryTableButTheFirst) {
  const auto document = HtmlDocument::parseUtf8(
      "<body><table><tr><td>layout</td><td>1</td></tr></table>"
      "<table><tr><th>Term</th><th>Count</th></tr>"
      "<tr><td> seo </td><td> 120 </td></tr>"
      "<tr><td>single cell</td></tr>"
      "<tr><td></td><td>9</td></tr>"
      "<tr><td>outer<table><tr><td>inner</td><td>2</td></tr></table></td><td>5</td></tr>"
      "</table></body>",
      "http://x/");
  // A row's cells include those of a table nested in it, so the nested table's first
  // cell stands second there; the nested table gives its own row as well.
  EXPECT_EQ(collectSuggestionRows(*document), "seo\t120\r\nouter\ninner\t2\tinner\r\ninner\t2\r\n");
}

}  // namespace
}  // namespace termlynx
