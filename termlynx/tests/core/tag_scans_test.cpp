#include "termlynx/core/tag_scans.h"

#include <gtest/gtest.h>

#include <string>

namespace termlynx {
namespace {

struct ScanCase {
  const char* name;
  std::string body;
  std::string expected;
};

TEST(ScanAltTexts, CollectsDistinctValuesAsWritten) {
  const ScanCase cases[] = {
      {"none", "<p>no images</p>", ""},
      {"quoted and joined", R"(<img alt="One"><img ALT="Two words">)", "One,Two words"},
      {"letter case ignored for repeats", R"(<img alt="Logo"><img alt="LOGO">)", "Logo"},
      {"inside an earlier value", R"(<img alt="Garden tools"><img alt="tools">)", "Garden tools"},
      {"empty value left out", R"(<img alt=""><img alt="x">)", "x"},
      {"unquoted runs to the next blank", "<img alt=Logo><p>next para</p>", "Logo><p>next"},
      {"not trimmed nor decoded", R"(<img alt=" a &amp; b ">)", " a &amp; b "},
      {"non-ASCII letters fold", R"(<img alt="Ärger"><img alt="ärger">)", "Ärger"},
      {"missing closing quote keeps the rest", R"(<img alt="open end)", "open end"},
      {"missing blank keeps the rest", "<img alt=tail", "tail"},
      {"alt= at the very end", "<img alt=", ""},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(ScanAltTexts(c.body), c.expected) << c.name;
}

TEST(ScanHeadingTags, CollectsHeadingTextsWithoutTags) {
  const ScanCase cases[] = {
      {"none", "<p>text</p>", ""},
      {"two headings joined without blank", "<h1>One</h1><p>x</p><H1 class=\"a\">Two</H1>",
       "One,Two"},
      {"link text kept", "<h1><a href=\"/x\">Linked</a> title</h1>", "Linked title"},
      {"image only gives nothing", "<h1><img src=\"a.png\"></h1><h1>B</h1>", "B"},
      {"entity for a non-breaking blank removed", "<h1>A&nbsp;B</h1>", "AB"},
      {"CR LF removed, lone LF kept", "<h1>A\r\nB</h1><h1>C\nD</h1>", "AB,C\nD"},
      {"not trimmed", "<h1> spaced </h1>", " spaced "},
      {"missing closing tag ends the scan", "<h1>A</h1><h1>B<h1>C", "A"},
      {"unclosed < keeps the rest", "<h1>A < B</h1>", "A < B"},
      {"h2 not taken for h1", "<h2>Sub</h2><h1>Top</h1>", "Top"},
  };
  for (const ScanCase& c : cases)
    EXPECT_EQ(ScanHeadingTags(c.body, "<h1", "</h1>"), c.expected) << c.name;
  EXPECT_EQ(ScanHeadingTags("<h1>Top</h1><h2>Sub</h2>", "<h2", "</h2>"), "Sub");
}

}  // namespace
}  // namespace termlynx
