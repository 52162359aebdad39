// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/engine/host_manners.h"

#include <gtest/gtest.h>

#include <string>

namespace termlynx {
namespace {

using namespace std::chrono_literals;
using Clock = HostManners::Clock;

TEST(HostMannersTest, OriginsNameSchemeHostAndPort) {
  const struct {
    const char* url;
    const char* origin;
  } cases[] = {
      {"http://WWW.Site.com/a?b", "http://www.site.com"},
      {"http://www.site.com:80/a", "http://www.site.com"},
      {"https://www.site.com:443", "https://www.site.com"},
      {"http://www.site.com:8080#x", "http://www.site.com:8080"},
      {"http://user:pw@host.com/", "http://host.com"},
      {"ftp://host.com/", ""},
      {"about:blank", ""},
      {"http:///path", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HostManners::originOf(c.url), c.origin) << c.url;
}

// The answers to robots.txt decide as the RFC has it: a body is read, a 4xx allows
// all, a 5xx or no answer disallows all; nothing is decided before the answer.
TEST(HostMannersTest, RobotsAnswersDecideWhatMayBeFetched) {
  EngineSettings settings;
  settings.respectRobots = true;
  const std::string origin = "http://h.localhost";
  const struct {
    bool ok;
    long status;
    const char* body;
    bool pageAllowed;
  } cases[] = {
      {true, 200, "User-agent: termlynx\nDisallow: /page\n", false},
      {true, 200, "User-agent: otherbot\nDisallow: /\n", true},
      {true, 404, "User-agent: *\nDisallow: /\n", true},
      {true, 403, "", true},
      {true, 503, "", false},
      {false, 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    HostManners manners(settings);
    EXPECT_TRUE(manners.needsRobots(origin));
    EXPECT_TRUE(manners.allows(origin, origin + "/page"));  // unknown yet
    TransferResult answer;
    answer.ok = c.ok;
    answer.status = c.status;
    answer.body = c.body;
    manners.learnRobots(origin, answer);
    EXPECT_FALSE(manners.needsRobots(origin));
    EXPECT_EQ(manners.allows(origin, origin + "/page"), c.pageAllowed);
    EXPECT_TRUE(manners.needsRobots("http://other.localhost"));
  }
  HostManners off{EngineSettings{}};
  EXPECT_FALSE(off.active());
  EXPECT_FALSE(off.needsRobots(origin));
}

// The wait is counted from the previous request's start to the same origin; the
// longer of the set delay and the robots.txt Crawl-delay wins, the latter only when
// robots.txt is respected.
TEST(HostMannersTest, DelaysSpaceRequestsPerHost) {
  const Clock::time_point t0{};
  const struct {
    bool respect;
    long settingMs;
    const char* robots;
    Clock::duration waitAt100ms;
  } cases[] = {
      {false, 300, "", 200ms},
      {true, 300, "User-agent: *\nCrawl-delay: 0.5\n", 400ms},
      {true, 300, "User-agent: *\nCrawl-delay: 0.1\n", 200ms},
      {false, 0, "", 0ms},
      {true, 0, "User-agent: *\nCrawl-delay: 2\n", 1900ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.robots);
    EngineSettings settings;
    settings.respectRobots = c.respect;
    settings.crawlDelayMs = c.settingMs;
    HostManners manners(settings);
    const std::string a = "http://a.localhost", b = "http://b.localhost";
    TransferResult answer;
    answer.ok = true;
    answer.status = 200;
    answer.body = c.robots;
    manners.learnRobots(a, answer);
    EXPECT_EQ(manners.waitBefore(a, t0), Clock::duration::zero());  // no request yet
    manners.requestStarted(a, t0);
    EXPECT_EQ(manners.waitBefore(a, t0 + 100ms), c.waitAt100ms);
    EXPECT_EQ(manners.waitBefore(a, t0 + 10s), Clock::duration::zero());
    EXPECT_EQ(manners.waitBefore(b, t0 + 100ms), Clock::duration::zero());
  }
}

// The memory of hosts is bounded: past the limit it starts afresh.
TEST(HostMannersTest, RemembersABoundedNumberOfHosts) {
  EngineSettings settings;
  settings.respectRobots = true;
  HostManners manners(settings);
  TransferResult answer;
  answer.ok = true;
  answer.status = 404;
  for (std::size_t i = 0; i < HostManners::kMaxHosts; ++i)
    manners.learnRobots("http://h" + std::to_string(i) + ".localhost", answer);
  EXPECT_FALSE(manners.needsRobots("http://h0.localhost"));
  manners.learnRobots("http://one-more.localhost", answer);
  EXPECT_TRUE(manners.needsRobots("http://h0.localhost"));
  EXPECT_FALSE(manners.needsRobots("http://one-more.localhost"));
}

}  // namespace
}  // namespace termlynx
