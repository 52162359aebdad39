// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/engine/web_browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "termlynx/components/browser_texts.h"
#include "termlynx/components/plain_event_loop.h"
#include "termlynx/tests/support/test_http_server.h"

namespace termlynx {
namespace {

using namespace std::chrono_literals;
using testing::HttpRequest;
using testing::HttpResponse;
using testing::TestHttpServer;

// A browser on a plain loop that records its events as text.
class BrowserFixture : public ::testing::Test {
 protected:
  // Every test starts with a browser on default settings; tests that need other settings call
  // makeBrowser again.
  void SetUp() override { makeBrowser(EngineSettings{}); }

  void makeBrowser(EngineSettings settings) {
    // Resetting first destroys the old browser before the new one is built on the same loop. A
    // plain assignment would build the new one first, with both alive at once.
    browser.reset();
    browser = std::make_unique<WebBrowser>(loop, std::move(settings));
    BrowserEvents events;
    events.DownloadBegin = [this] { log.push_back("begin"); };
    events.ProgressChange = [this](int32_t progress, int32_t max) {
      log.push_back("progress " + std::to_string(progress) + "/" + std::to_string(max));
    };
    events.DocumentComplete = [this] {
      // The location is read when the event fires, so each "complete" entry names the address that
      // actually completed, after any redirect.
      log.push_back("complete " + browser->LocationURL());
      ++completions;
    };
    events.NewWindow = [this](bool& cancel, const std::string& url) {
      log.push_back("newwindow " + url);
      // cancelNewWindows starts true, so every new window is refused unless a test clears the
      // flag.
      cancel = cancelNewWindows;
    };
    browser->setEvents(std::move(events));
  }

  // Navigates and runs the loop until the browser is idle again.
  void load(const std::string& url) {
    browser->Navigate(url);
    settle();
  }
  void settle() {
    // A failed ASSERT here returns only from settle, so the calling test continues and its later
    // expectations report what state the browser was left in.
    ASSERT_TRUE(loop.runUntil([this] { return !browser->Busy(); }, 20s)) << "load did not end";
  }
  std::string title() { return browser->Document()->title(); }
  int count(const std::string& prefix) const {
    int n = 0;
    // rfind(prefix, 0) == 0 tests whether the entry starts with prefix, and the bool adds 0 or 1
    // to the count.
    for (const auto& entry : log) n += entry.rfind(prefix, 0) == 0;
    return n;
  }

  TestHttpServer server;
  PlainEventLoop loop;
  // Members are destroyed in reverse order, so the browser goes before the loop and server it
  // uses.
  std::unique_ptr<WebBrowser> browser;
  std::vector<std::string> log;
  int completions = 0;
  bool cancelNewWindows = true;
};

TEST_F(BrowserFixture, LoadsAPageAndResolvesItsLinks) {
  server.page("/dir/index.html",
              "<html><head><title>Start  page</title></head><body>"
              "<a href='a.html'>a</a><a href='/b.html#x'>b</a>"
              "<a href='http://www.other.localhost/c'>c</a><map><area href='../d.html'></map>"
              "<a name='no-href'>n</a></body></html>");
  const std::string origin = server.origin();
  load(origin + "/dir/index.html");
  // The doubled space in the title collapses to one.
  EXPECT_EQ(title(), "Start page");
  EXPECT_EQ(browser->LocationURL(), origin + "/dir/index.html");
  // Relative, root-relative, absolute and area hrefs all resolve against the page address in
  // document order, and the fragment is kept. The anchor without href gives no link.
  EXPECT_EQ(browser->Document()->links(),
            (std::vector<std::string>{origin + "/dir/a.html", origin + "/b.html#x",
                                      "http://www.other.localhost/c", origin + "/d.html"}));
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.front(), "begin");
  EXPECT_EQ(log.back(), "complete " + origin + "/dir/index.html");
  EXPECT_EQ(completions, 1);
}

TEST_F(BrowserFixture, BaseHrefDecidesWhereLinksResolve) {
  server.page("/p",
              "<html><head><base href='http://www.base.localhost/x/'></head>"
              "<body><a href='y.html'>y</a><a href='#top'>top</a></body></html>");
  load(server.origin() + "/p");
  // Both links resolve against the base element's address, not the page's, including the bare
  // fragment "#top".
  EXPECT_EQ(browser->Document()->links(),
            (std::vector<std::string>{"http://www.base.localhost/x/y.html",
                                      "http://www.base.localhost/x/#top"}));
}

TEST_F(BrowserFixture, FollowsRedirectsToTheFinalAddressOnAnyHost) {
  const std::string other = server.origin("www.other.localhost");
  // A 301 and then a redirect with the default status, the second to another host name served by
  // the same server; LocationURL follows to the end.
  server.redirect("/r1", "/r2", 301);
  server.redirect("/r2", other + "/final");
  server.page("/final", "<title>Final</title>");
  load(server.origin() + "/r1");
  EXPECT_EQ(browser->LocationURL(), other + "/final");
  EXPECT_EQ(title(), "Final");
}

TEST_F(BrowserFixture, AddsTheSchemeToABareAddress) {
  server.page("/", "<title>Home</title>");
  load("  www.site.localhost:" + std::to_string(server.port()) + "  ");
  EXPECT_EQ(title(), "Home");
  EXPECT_EQ(browser->LocationURL(), server.origin() + "/");
  EXPECT_EQ(WebBrowser::normalizeAddress("https://x.org/a"), "https://x.org/a");
  EXPECT_EQ(WebBrowser::normalizeAddress("about:blank"), "about:blank");
}

TEST_F(BrowserFixture, AboutBlankCompletesEmpty) {
  server.page("/", "<title>Home</title><body>text</body>");
  // Loading about:blank after a real page replaces its document with an empty one, and still
  // counts as a completion.
  load(server.origin() + "/");
  load(std::string(kBlankAddress));
  EXPECT_EQ(browser->LocationURL(), kBlankAddress);
  EXPECT_EQ(title(), "");
  EXPECT_EQ(browser->Document()->body().innerhtml(), "");
  EXPECT_EQ(completions, 2);
}

TEST_F(BrowserFixture, FailuresBecomeErrorPages) {
  EngineSettings settings;
  // A 1 s timeout makes the 5 s delayed /slow route fail. The 4 s bound checked per case shows the
  // browser did not wait for the delay.
  settings.timeoutSeconds = 1;
  makeBrowser(settings);
  server.route("/slow", [](const HttpRequest&) {
    HttpResponse response;
    response.headers = {{"Content-Type", "text/html"}};
    response.body = "<title>Too late</title>";
    response.delay = 5s;
    return response;
  });
  server.route("/broken", [](const HttpRequest&) {
    HttpResponse response;
    response.status = 500;
    response.reason = "Oops";
    response.body = "<title>Server own page</title>";
    return response;
  });
  struct Case {
    std::string url;
    std::string title;
  };
  const std::string refused =
      "http://www.site.localhost:" + std::to_string(TestHttpServer::closedPort()) + "/";
  // A 404 and a 500 get their own titles, and the 500 title is built from the status rather than
  // taken from the server's body. A refused port, a timeout, https against this plain-http server
  // and an ftp address all end as the same cannot-find-server page.
  const Case cases[] = {
      {server.origin() + "/missing", std::string(kNotFoundTitle)},
      {server.origin() + "/broken", "HTTP 500 Internal Server Error"},
      {refused, std::string(kCannotFindServerTitle)},
      {server.origin() + "/slow", std::string(kCannotFindServerTitle)},
      {"https://www.site.localhost:" + std::to_string(server.port()) + "/",
       std::string(kCannotFindServerTitle)},
      {"ftp://www.site.localhost/file", std::string(kCannotFindServerTitle)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto started = std::chrono::steady_clock::now();
    load(c.url);
    EXPECT_EQ(title(), c.title);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
  }
  // Every case, failures included, fires DocumentComplete exactly once, giving six.
  EXPECT_EQ(completions, 6);
}

TEST_F(BrowserFixture, DecodesDeclaredCharsetsAndCompressedBodies) {
  // The first page names its charset only in the Content-Type header, the second only in a meta
  // element; either way the title is expected in UTF-8.
  server.page("/latin1", "<title>caf\xe9</title>", "text/html; charset=ISO-8859-1");
  server.page("/cyrillic",
              "<html><head><meta charset='windows-1251'><title>\xcf\xf0\xe8</title></head></html>");
  server.route("/gzip", [](const HttpRequest& request) {
    static const char packed[] =
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xb3\xc9\x28\xc9\xcd\xb1\xb3\xc9\x48\x4d\x4c\xb1"
        "\xb3"
        "\x29\xc9\x2c\xc9\x49\xb5\x0b\x48\x4c\xce\x4e\x4d\x51\x28\x48\x4c\x4f\xb5\xd1\x87\x08\xd9"
        "\xe8"
        "\x43\x14\x24\xe5\xa7\x54\xda\x55\x65\x16\x14\xa4\xa6\xd8\xe8\x83\x39\x40\x19\x90\x01\x00"
        "\x6c"
        "\xae\x99\x86\x47\x00\x00\x00";
    HttpResponse response;
    response.headers = {{"Content-Type", "text/html"}};
    // Request headers are looked up by lower-case name. The packed body is sent only when the
    // request offers gzip; otherwise the title is "Not packed", so "Packed page" proves the
    // browser asked for gzip and unpacked it.
    if (request.headers.count("accept-encoding") &&
        request.headers.at("accept-encoding").find("gzip") != std::string::npos) {
      response.headers.emplace_back("Content-Encoding", "gzip");
      // sizeof counts the literal's terminating null, hence the minus one.
      response.body.assign(packed, sizeof packed - 1);
    } else {
      response.body = "<title>Not packed</title>";
    }
    return response;
  });
  load(server.origin() + "/latin1");
  EXPECT_EQ(title(), "caf\xc3\xa9");
  load(server.origin() + "/cyrillic");
  EXPECT_EQ(title(), "\xd0\x9f\xd1\x80\xd0\xb8");
  load(server.origin() + "/gzip");
  EXPECT_EQ(title(), "Packed page");
}

TEST_F(BrowserFixture, KeepsCookiesAndSendsAnHonestUserAgent) {
  server.route("/set", [](const HttpRequest&) {
    HttpResponse response;
    response.headers = {{"Set-Cookie", "session=abc; Path=/"}, {"Content-Type", "text/html"}};
    return response;
  });
  server.route("/check", [](const HttpRequest& request) {
    HttpResponse response;
    const auto cookie = request.headers.find("cookie");
    response.body = "<title>" +
                    (cookie == request.headers.end() ? std::string("none") : cookie->second) +
                    "</title>";
    return response;
  });
  load(server.origin() + "/set");
  load(server.origin() + "/check");
  EXPECT_EQ(title(), "session=abc");
  // The User-Agent header of the last request must name the browser.
  EXPECT_NE(server.requests().back().headers.at("user-agent").find("termlynx"), std::string::npos);
}

// robots.txt is read once per host before its first page; what it disallows is
// refused without a request, what it allows loads as before.
TEST_F(BrowserFixture, RespectsRobotsTxtPerHost) {
  EngineSettings settings;
  settings.respectRobots = true;
  // The same robots.txt serves every host name of this server. The termlynx group disallows only
  // /private, so the "*" group's "Disallow: /" does not apply.
  makeBrowser(settings);
  server.page("/robots.txt",
              "User-agent: termlynx\nDisallow: /private\n\nUser-agent: *\nDisallow: /\n",
              "text/plain");
  server.page("/open", "<title>Open</title>");
  server.page("/private/x", "<title>Private</title>");
  const std::string origin = server.origin();
  const std::string other = server.origin("www.other.localhost");
  // Before any page of the host is loaded, robots.txt is unread and robotsAllow answers true.
  EXPECT_TRUE(browser->robotsAllow(origin + "/private/x"));  // unread yet
  load(origin + "/open");
  EXPECT_EQ(title(), "Open");
  EXPECT_FALSE(browser->robotsAllow(origin + "/private/x"));
  EXPECT_TRUE(browser->robotsAllow(origin + "/open"));
  load(origin + "/private/x");
  // The blocked page still completes with its own title and keeps the asked address, but no
  // request for it reaches the server.
  EXPECT_EQ(title(), kRobotsBlockedTitle);
  EXPECT_EQ(browser->LocationURL(), origin + "/private/x");
  load(other + "/open");
  // The other host name gets its own robots.txt read. Returning to the first host does not read
  // its robots.txt again.
  load(origin + "/open");
  std::vector<std::string> seen;
  for (const HttpRequest& request : server.requests())
    seen.push_back(request.headers.at("host") + request.target);
  const std::string host = origin.substr(7), otherHost = other.substr(7);
  EXPECT_EQ(seen, (std::vector<std::string>{host + "/robots.txt", host + "/open",
                                            otherHost + "/robots.txt", otherHost + "/open",
                                            host + "/open"}));
  // Four completions: three loads of /open plus the blocked page.
  EXPECT_EQ(completions, 4);
}

// What an unreadable robots.txt means: a missing one allows everything, a failing
// server or an unreachable host nothing.
TEST_F(BrowserFixture, RobotsTxtFailuresDecideAsTheRfcSays) {
  EngineSettings settings;
  settings.respectRobots = true;
  makeBrowser(settings);
  server.page("/page", "<title>Page</title>");
  server.route("/robots.txt", [](const HttpRequest& request) {
    HttpResponse response;
    const std::string host = request.headers.at("host");
    // Host names starting "down." get 503 for robots.txt, all others 404.
    response.status = host.rfind("down.", 0) == 0 ? 503 : 404;
    return response;
  });
  load(server.origin("missing.localhost") + "/page");
  EXPECT_EQ(title(), "Page");
  load(server.origin("down.localhost") + "/page");
  // A 503 for robots.txt blocks the page, while the 404 above let it load.
  EXPECT_EQ(title(), kRobotsBlockedTitle);
  load("http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/page");
  // Nothing listens on the closed port, so robots.txt cannot be fetched; the page ends as
  // cannot-find-server rather than robots-blocked.
  EXPECT_EQ(title(), kCannotFindServerTitle);
}

// Two requests to one host start at least the delay apart: the longer of the set
// delay and robots.txt's Crawl-delay, the robots.txt request included. The bound is
// checked from below only: the second request cannot reach the server before the
// delay has passed since the first was asked for.
TEST_F(BrowserFixture, CrawlDelaySpacesRequestsToOneHost) {
  using Clock = std::chrono::steady_clock;
  // The handler and the test body both touch arrivals, so both take the mutex.
  std::mutex mutex;
  std::map<std::string, Clock::time_point> arrivals;
  server.fallback([&](const HttpRequest& request) {
    std::lock_guard lock(mutex);
    arrivals[request.headers.at("host") + request.path] = Clock::now();
    HttpResponse response;
    if (request.path == "/robots.txt") {
      response.headers = {{"Content-Type", "text/plain"}};
      response.body = "User-agent: *\nCrawl-delay: 0.4\n";
    } else {
      response.body = "<title>" + request.path + "</title>";
    }
    return response;
  });
  const std::string origin = server.origin();
  const std::string host = origin.substr(7);
  const struct {
    bool respect;
    long delayMs;
    std::chrono::milliseconds expected;
  } cases[] = {{false, 250, 250ms}, {true, 100, 400ms}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delayMs);
    EngineSettings settings;
    settings.respectRobots = c.respect;
    settings.crawlDelayMs = c.delayMs;
    makeBrowser(settings);
    // Taken before the first load, so every bound is measured from before the first request was
    // asked for.
    const Clock::time_point asked = Clock::now();
    load(origin + "/a");
    load(origin + "/b");
    EXPECT_EQ(title(), "/b");
    std::lock_guard lock(mutex);
    // With robots.txt read first, /a is the second request and /b the third.
    const int before = c.respect ? 1 : 0;
    EXPECT_GE(arrivals.at(host + "/a") - asked, before * c.expected);
    // Example: respecting robots, robots.txt is first, so /a must arrive at least 400 ms and /b at
    // least 800 ms after asked. Without robots, /a has no lower bound and /b needs 250 ms.
    EXPECT_GE(arrivals.at(host + "/b") - asked, (before + 1) * c.expected);
    arrivals.clear();
  }
  // A load stopped while it waits for its host's delay is dropped: it never reaches
  // the server and nothing completes.
  const int before = completions;
  browser->Navigate(origin + "/stopped");
  browser->Stop();
  // The last browser respects a 400 ms delay and has just fetched /b, so /stopped is still waiting
  // when Stop runs. The false predicate makes runUntil run the whole 600 ms and return false.
  EXPECT_FALSE(loop.runUntil([] { return false; }, 600ms));
  EXPECT_EQ(completions, before);
  std::lock_guard lock(mutex);
  EXPECT_EQ(arrivals.count(host + "/stopped"), 0u);
}

TEST_F(BrowserFixture, SubmitsFormsWithGetAndPost) {
  server.page("/form",
              "<html><body><form action='/search?old=1' method='get'>"
              "<input name='term' value='x'><input type='submit' name='go' value='Go'></form>"
              "<form action='post-here' method='POST'><input name='term'><input type=hidden "
              "name='h' value='1'>"
              "</form></body></html>");
  server.page("/search", "<title>GET result</title>");
  server.page("/post-here", "<title>POST result</title>");
  load(server.origin() + "/form");
  Element form = browser->Document()->Forms().item(0);
  form.field("term").setValue("seo tools & more");
  form.submit();
  settle();
  EXPECT_EQ(title(), "GET result");
  // The fields replace the action's own query "?old=1". The unclicked submit button is not sent,
  // spaces become "+" and "&" becomes "%26".
  EXPECT_EQ(server.requests().back().target, "/search?term=seo+tools+%26+more");

  load(server.origin() + "/form");
  Element post = browser->Document()->Forms().item(1);
  post.field("term").setValue("a=b");
  post.submit();
  settle();
  EXPECT_EQ(title(), "POST result");
  const HttpRequest last = server.requests().back();
  EXPECT_EQ(last.method, "POST");
  // The relative action resolves against the page, and the hidden field is sent after the typed
  // one, with "=" escaped as "%3D".
  EXPECT_EQ(last.body, "term=a%3Db&h=1");
  EXPECT_EQ(last.headers.at("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(BrowserFixture, ReadsNestedTables) {
  server.page("/tables",
              "<html><body><table><tr><td>layout</td></tr></table>"
              "<table><tr><td>seo</td><td>120</td></tr>"
              "<tr><td><table><tr><td>inner</td><td>1</td></tr></table></td><td>5</td></tr></table>"
              "</body></html>");
  load(server.origin() + "/tables");
  const ElementCollection tables = browser->Document()->body().getElementsByTagName("TABLE");
  // Tag lookup ignores case, and the nested table counts as the third, in document order.
  ASSERT_EQ(tables.length(), 3u);
  const Element outer = tables.item(1);
  // Rows gives only the outer table's own two rows, not the nested table's row.
  ASSERT_EQ(outer.Rows().length(), 2u);
  EXPECT_EQ(outer.Rows().item(0).cells().item(1).innertext(), "120");
  EXPECT_EQ(outer.Rows().item(1).cells().length(), 2u);
  // cells gives the row's two direct cells, while getElementsByTagName also finds the two cells of
  // the nested table, giving four.
  EXPECT_EQ(outer.Rows().item(1).getElementsByTagName("td").length(), 4u);
  EXPECT_EQ(tables.item(2).Rows().item(0).cells().item(0).innertext(), "inner");
}

TEST_F(BrowserFixture, ReportsProgressAgainstTheAnnouncedLength) {
  const std::string body = "<title>Big</title><p>" + std::string(300000, 'x') + "</p>";
  server.page("/big", body);
  load(server.origin() + "/big");
  ASSERT_GE(count("progress"), 1);
  const std::string total = "/" + std::to_string(body.size());
  for (const auto& entry : log) {
    if (entry.rfind("progress", 0) == 0) {
      // Every progress entry carries the full body size as its maximum.
      EXPECT_NE(entry.find(total), std::string::npos) << entry;
    }
  }
  EXPECT_EQ(log.front(), "begin");
  EXPECT_EQ(log.back().rfind("complete", 0), 0u);
}

// Bodies past the loop's parse limit are parsed on a worker; the result is the same.
TEST_F(BrowserFixture, LargePagesCompleteLikeSmallOnes) {
  // One filler of kParseOnLoopBytes puts the large body past the limit for parsing on the loop.
  const std::string filler(WebBrowser::kParseOnLoopBytes, 'z');
  for (const std::string& size : {std::string("small"), std::string("large")}) {
    SCOPED_TRACE(size);
    server.page("/" + size, "<title>" + size + "</title><p>" +
                                (size == "large" ? filler : std::string()) +
                                "</p><a href='/next'>next</a>");
    // The log is cleared per size so the "complete" count and last entry refer to this load;
    // completions is not reset.
    log.clear();
    load(server.origin() + "/" + size);
    EXPECT_EQ(title(), size);
    EXPECT_EQ(browser->Document()->links(), std::vector<std::string>{server.origin() + "/next"});
    EXPECT_EQ(count("complete"), 1);
    EXPECT_EQ(log.back(), "complete " + server.origin() + "/" + size);
  }
  // A large page replaced while it is parsed never completes.
  browser->Navigate(server.origin() + "/large");
  // Progress shows the large body has arrived before the next load replaces it.
  loop.runUntil([this] { return count("progress") > 0; }, 5s);
  load(server.origin() + "/small");
  loop.runUntil([] { return false; }, 300ms);
  EXPECT_EQ(title(), "small");
  // Three completions: small, large, then the final small; the replaced large load never
  // completes.
  EXPECT_EQ(completions, 3);
}

TEST_F(BrowserFixture, CutsABodyAtTheSizeCap) {
  EngineSettings settings;
  settings.maxBodyBytes = 4096;
  makeBrowser(settings);
  server.page("/huge", "<title>Huge</title><p>" + std::string(200000, 'y') + "</p>");
  load(server.origin() + "/huge");
  // The cap still leaves the title, which comes first in the body, and the text that survives is
  // at most 4096 bytes.
  EXPECT_EQ(title(), "Huge");
  EXPECT_LE(browser->Document()->body().innertext().size(), 4096u);
}

TEST_F(BrowserFixture, StopCancelsWithoutACompletion) {
  server.route("/slow", [](const HttpRequest&) {
    HttpResponse response;
    response.body = "<title>slow</title>";
    response.delay = 3s;
    return response;
  });
  browser->Navigate(server.origin() + "/slow");
  loop.runUntil([] { return false; }, 200ms);
  EXPECT_TRUE(browser->Busy());
  browser->Stop();
  // Stop clears Busy at once, before the delayed answer arrives. The further 500 ms bring no
  // progress and no completion.
  EXPECT_FALSE(browser->Busy());
  loop.runUntil([] { return false; }, 500ms);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(count("progress"), 0);
}

TEST_F(BrowserFixture, ANewRequestReplacesOneInFlight) {
  server.route("/slow", [](const HttpRequest&) {
    HttpResponse response;
    response.body = "<title>slow</title>";
    response.delay = 2s;
    return response;
  });
  server.page("/fast", "<title>fast</title>");
  browser->Navigate(server.origin() + "/slow");
  loop.runUntil([] { return false; }, 100ms);
  load(server.origin() + "/fast");
  loop.runUntil([] { return false; }, 300ms);
  // Only the fast page completes; the replaced slow load never does.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(title(), "fast");
}

TEST_F(BrowserFixture, NewWindowIsAskedAndMayBeRefused) {
  server.page("/popup", "<title>Popup</title>");
  browser->openNewWindow(server.origin() + "/popup");
  loop.runUntil([] { return false; }, 100ms);
  // openNewWindow asks through NewWindow first; when refused, nothing loads.
  EXPECT_EQ(count("newwindow"), 1);
  EXPECT_EQ(completions, 0);

  cancelNewWindows = false;
  browser->openNewWindow(server.origin() + "/popup");
  // With the window allowed, this same browser loads the popup.
  loop.runUntil([this] { return completions == 1 && !browser->Busy(); }, 10s);
  EXPECT_EQ(title(), "Popup");
}

TEST_F(BrowserFixture, HostMappingPointsANameAtAnotherServer) {
  EngineSettings settings;
  // The entry maps the name on port 80 to the local server's port, while the Host header keeps the
  // mapped name.
  settings.connectTo = {"www.mapped.example:80:127.0.0.1:" + std::to_string(server.port())};
  makeBrowser(settings);
  server.page("/", "<title>Mapped</title>");
  load("http://www.mapped.example/");
  EXPECT_EQ(title(), "Mapped");
  EXPECT_EQ(server.requests().back().headers.at("host"), "www.mapped.example");
}

}  // namespace
}  // namespace termlynx
