// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every scenario NAME.scn of the scenarios folder through the runner's entry
// point against a fixture site served on loopback, and compares what it prints with
// NAME.out. A NAME.conf beside a scenario adds config lines after the common ones.
// With TERMLYNX_UPDATE_GOLDEN=1 the .out files are rewritten instead, and each test
// says so and fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "termlynx/run/scenario_runner.h"
#include "termlynx/tests/support/test_http_server.h"

namespace termlynx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HttpRequest;
using testing::HttpResponse;
using testing::TestHttpServer;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string page(const std::string& title, const std::string& head, const std::string& body) {
  return "<html><head><title>" + title + "</title>" + head + "</head><body>" + body +
         "</body></html>";
}

std::string keywords(const std::string& content) {
  return "<meta name=\"keywords\" content=\"" + content + "\">";
}

// The fixture site www.site.localhost, its traps, and a page-rank service.
void serveFixture(TestHttpServer& server) {
  server.page("/", page("Fixture Home", keywords("home, welcome"),
                        "<h1>Welcome <a href=\"/a.html\">home</a></h1><h2>News&nbsp;today</h2>"
                        "<img src=\"l.png\" alt=\"Logo\"><img src=\"m.png\" alt=\"logo\">"
                        "<a href=\"/a.html\">A</a> <a href=\"/a.html\">A again</a>"
                        "<a href=\"/b.html\">B</a>"
                        "<a href=\"/style.css\">css</a><a href=\"/pic.jpg\">jpg</a>"
                        "<a href=\"mailto:me@site.localhost\">mail</a>"
                        "<a href=\"javascript:void(0)\">js</a>"
                        "<a href=\"/b.html#top\">fragment</a><a href=\"/x,y.html\">comma</a>"
                        "<a href=\"/q%20r.html\">percent</a><a href=\"/doc.pdf\">pdf</a>"
                        "<a href=\"http://www.other.localhost/\">other site</a>"
                        "<a href=\"/missing.html\">missing</a>"
                        "<a href=\"http://dead.site.localhost/gone.html\">gone</a>"
                        "<a href=\"/moved.html\">moved</a><a href=\"/slow.html\">slow</a>"
                        "<a href=\"/c.html\">C</a><a href=\"/d.html\">D</a>"));
  server.page("/a.html", page("Page A", keywords("gamma"),
                              "<h1>A heading</h1><a href=\"/a2.html\">deeper</a>"
                              "<a href=\"/\">home</a>"));
  server.page("/a2.html", page("Page A2", keywords("delta"), "<a href=\"/a3.html\">deepest</a>"));
  server.page("/a3.html", page("Page A3", keywords("alpha, beta"), "<p>same keywords as C</p>"));
  server.page("/b.html", page("Page B", "", "<h1>No keywords here</h1>"));
  server.page("/c.html", page("Page C", keywords("alpha, beta"), "<p>same keywords as home</p>"));
  server.page("/d.html", page("Page D", keywords("ALPHA, BETA"), "<p>other letter case</p>"));
  server.redirect("/moved.html", "http://other.localhost/offsite.html");
  server.page("/offsite.html", page("Off site", keywords("offsite"), "<p>elsewhere</p>"));
  server.route("/slow.html", [](const HttpRequest&) {
    HttpResponse response;
    response.body = page("Slow", keywords("slow"), "");
    response.delay = 8s;
    return response;
  });
  // Page ranks by page: page A has 4, page D is unknown, others have no figure.
  // Only a percent-encoded page address is understood.
  server.route("/pr/pagerank.php", [](const HttpRequest& request) {
    HttpResponse response;
    const std::string prefix = "url=http%3A%2F%2Fwww.site.localhost%2F";
    if (request.query.rfind(prefix, 0) != 0) {
      response.status = 400;
      response.reason = "Bad Request";
      return response;
    }
    const std::string path = request.query.substr(prefix.size());
    if (path == "d.html") {
      response.body = page("PR", "", "<img src=\"/PageRank/unknown.gif\">");
    } else if (path == "a.html") {
      response.body = page("PR", "", "<p>PageRank: 4 /10</p>");
    } else {
      response.body = page("PR", "", "<p>No figure for this page</p>");
    }
    return response;
  });

  // Two pages whose keywords run over two lines (CR LF inside the attribute).
  server.page("/crlf1.html",
              page("Lines one", keywords("alpha,\r\nomega"), "<a href=\"/crlf2.html\">two</a>"));
  server.page("/crlf2.html",
              page("Lines two", keywords("alpha,\r\nomega"), "<a href=\"/crlf1.html\">one</a>"));

  // Keyword density: a title of four words, and a word that occurs 400 times, in
  // two letter cases.
  server.page("/density.html", page("Home - Seo Tips", "",
                                    "<p>Home is where SEO tips live. seo tips, home; home - seo "
                                    "tips\nHOME <b>seo</b> tips</p>"));
  std::string many;
  for (int i = 0; i < 400; ++i) many += "seo ";
  server.page("/untitled.html", page("", "", "<p>A page without a title.</p>"));
  server.page("/many.html", page("seo  seo, Seo tips", "", "<p>" + many + "tips </p>"));

  // The keyword-suggestion service: its form on every page, result tables after a
  // first layout table, rows of one cell, and no suggestions for other terms.
  // "flaky" has results on its first lookup and an error answer after; "gone" is
  // sent to a host that does not answer.
  auto flakyLookups = std::make_shared<int>(0);
  server.route("/d/searchinventory/suggestion/", [flakyLookups](const HttpRequest& request) {
    HttpResponse response;
    std::string term;
    const auto at = request.query.find("term=");
    if (at != std::string::npos) term = request.query.substr(at + 5);
    if ((term == "flaky" && ++*flakyLookups > 1)) {
      response.status = 500;
      response.reason = "Internal Server Error";
      response.body = "<html><body><p>failure</p></body></html>";
      return response;
    }
    if (term == "gone") {
      response.status = 302;
      response.reason = "Found";
      response.headers.emplace_back("Location", "http://dead.site.localhost/");
      return response;
    }
    std::string body =
        "<table><tr><td>Suggestion tool</td><td>layout</td></tr></table>"
        "<form action=\"/d/searchinventory/suggestion/\" method=\"get\">"
        "<input name=\"term\"><input type=\"submit\" value=\"Go\"></form>";
    if (term == "seo") {
      body +=
          "<table><tr><th>Term</th><th>Count</th></tr><tr><td> seo </td><td>120</td></tr>"
          "<tr><td>seo tools</td><td>45</td></tr></table>";
    } else if (term == "flaky") {
      body += "<table><tr><td>flaky</td><td>1</td></tr></table>";
    } else if (term == "seo+tools") {
      body += "<table><tr><td>only one cell</td></tr></table>";
    } else if (!term.empty()) {
      body += "<p>No suggestions for " + term + "</p>";
    }
    response.body = page("Suggestions", "", body);
    return response;
  });
}

// Replaces every "@NAME@" of `text` with its value.
std::string expand(std::string text,
                   const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, value] : values) {
    for (auto at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  }
  return text;
}

class Scenarios : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenarios, PrintWhatTheGoldenFileHolds) {
  for (const char* name : {"TERMLYNX_PAGERANK_HOST", "TERMLYNX_TIMEOUT", "TERMLYNX_CONNECT_TO",
                           "TERMLYNX_CONFIG", "TERMLYNX_SUGGEST_HOST", "TERMLYNX_DATA_DIR"})
    unsetenv(name);
  TestHttpServer server;
  serveFixture(server);
  const fs::path dir = TERMLYNX_SCENARIO_DIR;
  const fs::path scenario = dir / (GetParam() + ".scn");
  const fs::path golden = dir / (GetParam() + ".out");
  const fs::path extra = dir / (GetParam() + ".conf");

  // A folder of its own for the files the scenario writes; "@TMP@" and "@DIR@" in the
  // scenario name it and the scenarios folder.
  const fs::path work = fs::temp_directory_path() /
                        ("termlynx-scenario-" + GetParam() + "-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const std::vector<std::pair<std::string, std::string>> values = {{"@TMP@", work.string()},
                                                                   {"@DIR@", dir.string()}};
  const fs::path expanded = work / "scenario.scn";
  std::ofstream(expanded, std::ios::binary) << expand(readFile(scenario), values);

  const std::string port = std::to_string(server.port());
  const std::string closed = std::to_string(TestHttpServer::closedPort());
  const fs::path config = fs::temp_directory_path() / ("termlynx-scenario-" + GetParam() + "-" +
                                                       std::to_string(getpid()) + ".conf");
  {
    std::ofstream out(config);
    out << "connect_to = dead.site.localhost:80:127.0.0.1:" << closed
        << ", www.gone.localhost:80:127.0.0.1:" << closed
        << ", rankdown.localhost:80:127.0.0.1:" << closed << ", ::127.0.0.1:" << port << "\n"
        << "pagerank_host = rank.localhost\n"
        << "suggest_host = suggest.localhost\n"
        << "data_dir = " << (work / "data").string() << "\n"
        << "timeout = 2\n";
    if (fs::exists(extra)) out << readFile(extra);
  }
  std::istringstream noInput;
  std::ostringstream output;
  std::ostringstream errors;
  const int status =
      run::runMain({"--config", config.string(), expanded.string()}, noInput, output, errors);
  fs::remove(config);
  EXPECT_EQ(status, 0) << errors.str();
  EXPECT_EQ(errors.str(), "");
  if (std::getenv("TERMLYNX_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary)
        << expand(output.str(), {{work.string(), "@TMP@"}, {dir.string(), "@DIR@"}});
    // A regenerating run checks nothing, so it must not pass as a test run.
    FAIL() << "regenerated " << golden << " (TERMLYNX_UPDATE_GOLDEN is set); unset it to test";
  }
  EXPECT_EQ(expand(output.str(), {{work.string(), "@TMP@"}, {dir.string(), "@DIR@"}}),
            readFile(golden))
      << "scenario " << scenario;

  // Every file under NAME.files/ must have been written, byte for byte, in the
  // scenario's folder.
  const fs::path expected = dir / (GetParam() + ".files");
  if (fs::is_directory(expected)) {
    for (const auto& entry : fs::recursive_directory_iterator(expected)) {
      if (!entry.is_regular_file()) continue;
      const fs::path written = work / fs::relative(entry.path(), expected);
      EXPECT_TRUE(fs::exists(written)) << written;
      EXPECT_EQ(readFile(written), readFile(entry.path())) << written;
    }
  }
  fs::remove_all(work);
}

std::vector<std::string> scenarioNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(TERMLYNX_SCENARIO_DIR)) {
    if (entry.path().extension() == ".scn") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Golden, Scenarios, ::testing::ValuesIn(scenarioNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace termlynx
