#include "termlynx/core/suggestion_rules.h"

#include <gtest/gtest.h>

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
      {"../../etc/passwd", "_.._.._etc_passwd.txt"},
      {"a/b\\c", "a_b_c.txt"},
      {"..", "_...txt"},
      {".profile", "_.profile.txt"},
      {"CON", "_CON.txt"},
      {"lpt1.log", "_lpt1.log.txt"},
      {"what? <now>: \"x\"|*", "what___now____x___.txt"},
      {std::string("tab\there\x01"), "tab_here_.txt"},
      {"caf\xc3\xa9", "caf\xc3\xa9.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(keywordFileName(c.keyword, ".txt"), c.name) << c.keyword;

  const std::string longName =
      keywordFileName(std::string(150, 'a') + std::string(60, '\xc3'), ".xls");
  EXPECT_LE(longName.size(), 204u);

  const auto path = keywordFilePath("/tmp/data/keywords", "../x y", ".xls");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, "/tmp/data/keywords/_.._x_y.xls");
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
