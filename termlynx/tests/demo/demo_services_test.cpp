// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/demo/demo_services.h"

#include <gtest/gtest.h>

#include <chrono>

#include "termlynx/components/plain_event_loop.h"
#include "termlynx/engine/web_browser.h"

namespace termlynx::demo {
namespace {

using namespace std::chrono_literals;

// Members are built in declaration order, and browser takes loop, so loop must stay declared
// before browser. All three ports are given as 0, so the tests read each port back from services
// instead of fixing it.
class DemoFixture : public ::testing::Test {
 protected:
  DemoFixture() : services(TERMLYNX_DEMO_DIR, DemoPorts{0, 0, 0}), browser(loop) {}

  // Navigates, then runs the loop until the browser is no longer busy, for at most 10 s. A timeout
  // fails the check but still returns the current document.
  HtmlDocument& load(const std::string& url) {
    browser.Navigate(url);
    EXPECT_TRUE(loop.runUntil([this] { return !browser.Busy(); }, 10s));
    return *browser.Document();
  }
  // Builds an address on the site service's port; the host alone decides which demo site answers.
  std::string site(const std::string& path, const std::string& host = "www.demo.localhost") {
    return "http://" + host + ":" + std::to_string(services.sitePort()) + path;
  }

  DemoServices services;
  PlainEventLoop loop;
  WebBrowser browser;
};

TEST_F(DemoFixture, ServesTheSitesByHostAndNothingOutsideThem) {
  EXPECT_EQ(load(site("/")).title(), "Demo Garden Supply - Home");
  EXPECT_EQ(load(site("/", "www.elsewhere.localhost")).title(), "Elsewhere");
  EXPECT_EQ(load(site("/missing.html")).title(), "HTTP 404 Not Found");
  load(site("/moved.html"));
  EXPECT_EQ(browser.LocationURL(), site("/", "elsewhere.localhost"));
  // Encoded dot segments and encoded slashes must not reach files outside the site folder; each
  // gets the 404 page.
  for (const char* escape :
       {"/%2e%2e/pagerank.txt", "/..%2f..%2fpagerank.txt", "/%2e%2e/%2e%2e/%2e%2e/etc/passwd"})
    EXPECT_EQ(load(site(escape)).title(), "HTTP 404 Not Found") << escape;
}

TEST_F(DemoFixture, PageRankAnswersKnownAndUnknownPages) {
  const std::string service =
      "http://127.0.0.1:" + std::to_string(services.pageRankPort()) + "/pr/pagerank.php?url=";
  struct Case {
    std::string query;
    std::string marker;
  };
  const Case cases[] = {
      {site("/about.html"), "PageRank: 3 <"},
      {"http%3A%2F%2Fwww.demo.localhost%3A8091%2Fproducts%2Fp01.html", "PageRank: 2 <"},
      {site("/privacy.html"), "PageRank/unknown.gif"},
      {site("/", "www.elsewhere.localhost"), "PageRank/unknown.gif"},
  };
  for (const auto& c : cases) {
    const std::string body = load(service + c.query).body().innerhtml();
    EXPECT_NE(body.find(c.marker), std::string::npos) << c.query << "\n" << body;
  }
}

TEST_F(DemoFixture, SuggestionFormAnswersWithResultTables) {
  HtmlDocument& entry = load("http://127.0.0.1:" + std::to_string(services.suggestPort()) +
                             "/d/searchinventory/suggestion/");
  // The term is sent through the entry page's own form, so the test goes through field lookup and
  // submit as a user would.
  Element form = entry.Forms().item(0);
  ASSERT_FALSE(form.field("term").isNull());
  form.field("term").setValue("Garden Tools");
  form.submit();
  ASSERT_TRUE(loop.runUntil([this] { return !browser.Busy(); }, 10s));
  const ElementCollection tables = browser.Document()->body().getElementsByTagName("table");
  ASSERT_EQ(tables.length(), 2u);
  // Row 0 of the second table is taken to be a heading row, so row 1 holds the first suggestion:
  // the term in lower case and its count.
  const Element first = tables.item(1).Rows().item(1);
  EXPECT_EQ(first.cells().item(0).innertext(), "garden tools");
  EXPECT_EQ(first.cells().item(1).innertext(), "48210");

  // The result page carries the form again, so the next term can be sent from it.
  Element again = browser.Document()->Forms().item(0);
  again.field("term").setValue("no such term");
  again.submit();
  ASSERT_TRUE(loop.runUntil([this] { return !browser.Busy(); }, 10s));
  EXPECT_NE(browser.Document()->body().innertext().find("No suggestions for no such term"),
            std::string::npos);
}

TEST(QueryField, DecodesFormEncoding) {
  // '+' becomes a blank and %21 is decoded, and a missing field gives empty text. With false,
  // percentDecode leaves '+' as it is and keeps the truncated escape "%2" as written.
  EXPECT_EQ(queryField("a=1&term=seo+tools%21&b", "term"), "seo tools!");
  EXPECT_EQ(queryField("a=1", "term"), "");
  EXPECT_EQ(percentDecode("a+b%2", false), "a+b%2");
}

}  // namespace
}  // namespace termlynx::demo
