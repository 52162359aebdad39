// SPDX-License-Identifier: GPL-3.0-or-later
// The crawl's manners and the page rank from links, end to end: the window logic,
// the real engine and a site on loopback.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "termlynx/run/scenario_runner.h"
#include "termlynx/tests/support/test_http_server.h"

namespace termlynx {
namespace {

using testing::HttpRequest;
using testing::TestHttpServer;

std::string page(const std::string& title, const std::string& body) {
  return "<html><head><title>" + title + "</title><meta name=\"keywords\" content=\"" + title +
         "\"></head><body>" + body + "</body></html>";
}

std::string run(const Settings& settings, const std::vector<std::string>& lines) {
  std::ostringstream out;
  run::ScenarioRunner runner(settings, out);
  for (const std::string& line : lines) runner.runLine(line);
  return out.str();
}

std::vector<std::string> targets(const TestHttpServer& server) {
  std::vector<std::string> seen;
  for (const HttpRequest& request : server.requests()) seen.push_back(request.target);
  return seen;
}

const std::vector<std::string> kHarvest = {"type txtURL www.site.localhost",
                                           "set Check2 1",
                                           "type txtLength 50",
                                           "click cmdOK",
                                           "wait 30",
                                           "print lstURl"};

// With robots.txt respected, a disallowed link is not listed and never loaded; the
// rest of the harvest goes on as before, and the status line counts the skipped
// addresses once each. Off, the same site lists everything and skips nothing.
TEST(MannersCrawl, RobotsTxtKeepsDisallowedPagesOutOfTheList) {
  TestHttpServer server;
  server.page("/robots.txt", "User-agent: termlynx\nDisallow: /private\n", "text/plain");
  server.page("/", page("home", "<a href='/a.html'>a</a><a href='/private/b.html'>b</a>"));
  server.page("/a.html", page("a", "<a href='/private/c.html'>c</a><a href='/d.html'>d</a>"));
  server.page("/d.html", page("d", ""));
  server.page("/private/b.html", page("b", ""));
  server.page("/private/c.html", page("c", ""));
  Settings settings;
  settings.engine.connectTo = {"::127.0.0.1:" + std::to_string(server.port())};
  settings.engine.respectRobots = true;
  std::vector<std::string> lines = kHarvest;
  lines.push_back("status");
  EXPECT_EQ(run(settings, lines),
            "[ ] http://www.site.localhost/a.html\t1\n"
            "[ ] http://www.site.localhost/d.html\t2\n"
            "2 URLs skipped (robots.txt)\n"
            "  Last skipped: http://www.site.localhost/private/c.html\n");
  EXPECT_EQ(targets(server), (std::vector<std::string>{"/robots.txt", "/", "/a.html", "/d.html"}));

  settings.engine.respectRobots = false;
  EXPECT_EQ(run(settings, lines),
            "[ ] http://www.site.localhost/a.html\t1\n"
            "[ ] http://www.site.localhost/private/b.html\t1\n"
            "[ ] http://www.site.localhost/private/c.html\t2\n"
            "[ ] http://www.site.localhost/d.html\t2\n");
}

// pagerank_source = links: the rank column comes from the harvest's own links, in
// the service's text form, and no page-rank service is asked. The site is the
// three-page graph home -> a, home -> c, a -> c, c -> home, whose ranks are
// 0.388, 0.215 and 0.397 (scaled: 10, 0, 10); the least rank filter reads them.
TEST(MannersCrawl, LinkRanksFillTheRankColumn) {
  TestHttpServer server;
  server.page("/", page("home", "<a href='/a.html'>a</a><a href='/c.html'>c</a>"));
  server.page("/a.html", page("a", "<a href='/c.html'>c</a>"));
  server.page("/c.html", page("c", "<a href='/'>home</a>"));
  Settings settings;
  settings.engine.connectTo = {"::127.0.0.1:" + std::to_string(server.port())};
  settings.pageRankSource = Settings::PageRankSource::Links;
  settings.pageRankHost = "127.0.0.1:" + std::to_string(TestHttpServer::closedPort());
  std::vector<std::string> lines = kHarvest;
  for (const char* line : {"click chkAll", "click cmdExKey", "wait 30", "print tbgKeywords",
                           "type txtPR 5", "click cmdExKey", "wait 30", "print tbgKeywords"})
    lines.push_back(line);
  const std::string out = run(settings, lines);
  std::vector<std::string> rows;  // rank and address of every data row
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[ ]", 0) == 0 || line.rfind("PR/10", 0) == 0) continue;
    rows.push_back(line.substr(0, line.find('\t', line.find('\t') + 1)));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      " 0\thttp://www.site.localhost/a.html",
                      " 10\thttp://www.site.localhost/c.html",
                      " 10\thttp://www.site.localhost/",
                      " 10\thttp://www.site.localhost/c.html",
                      " 10\thttp://www.site.localhost/",
                  }));
  for (const std::string& target : targets(server))
    EXPECT_EQ(target.find("pagerank"), std::string::npos) << target;
}

}  // namespace
}  // namespace termlynx
