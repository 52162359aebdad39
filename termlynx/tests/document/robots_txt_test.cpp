// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/robots_txt.h"

#include <gtest/gtest.h>

#include <string>

namespace termlynx {
namespace {

// The example file of RFC 9309 (section 5.1), with its groups for several crawlers.
constexpr const char* kExampleFile =
    "User-Agent: *\n"
    "Disallow: *.gif$\n"
    "Disallow: /example/\n"
    "Allow: /publications/\n"
    "\n"
    "User-Agent: foobot\n"
    "Disallow:/\n"
    "Allow:/example/page.html\n"
    "Allow:/example/allowed.gif\n"
    "\n"
    "User-Agent: barbot\n"
    "User-Agent: bazbot\n"
    "Disallow: /example/page.html\n"
    "\n"
    "User-Agent: quxbot\n"
    "\n"
    "EOF\n";

TEST(RobotsTxtTest, GroupsAreChosenByProductTokenAsInTheRfcExample) {
  const struct {
    const char* crawler;
    const char* path;
    bool allowed;
  } cases[] = {
      // foobot's own group: everything disallowed but the two allowed files.
      {"foobot", "/example/page.html", true},
      {"foobot", "/example/allowed.gif", true},
      {"foobot", "/example/other.html", false},
      {"FooBot", "/", false},  // product tokens compare without regard to case
      // barbot and bazbot share one group.
      {"barbot", "/example/page.html", false},
      {"bazbot", "/example/page.html", false},
      {"bazbot", "/example/other.html", true},
      // quxbot's group has no rules: all allowed, the "*" group does not apply.
      {"quxbot", "/example/x.gif", true},
      // Any other crawler gets the "*" group.
      {"termlynx", "/example/x.html", false},
      {"termlynx", "/picture.gif", false},
      {"termlynx", "/picture.gif?x", true},  // "$" anchors at the end
      {"termlynx", "/publications/a.html", true},
      {"termlynx", "/", true},
      {"termlynx", "/robots.txt", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.crawler) + " " + c.path);
    EXPECT_EQ(robotsAllows(parseRobotsTxt(kExampleFile, c.crawler), c.path), c.allowed);
  }
}

TEST(RobotsTxtTest, LongestMatchWinsAndAllowWinsATie) {
  // RFC 9309 section 5.2, and ties and wildcards around it.
  const std::string file =
      "User-Agent: foobot\n"
      "Allow: /example/page/\n"
      "Disallow: /example/page/disallowed.gif\n"
      "Disallow: /tie\n"
      "Allow: /tie\n"
      "Disallow: /*.php$\n"
      "Allow: /*/public/*.php$\n"
      "Disallow: /q?*secret\n";
  const RobotsPolicy policy = parseRobotsTxt(file, "foobot");
  const struct {
    const char* path;
    bool allowed;
  } cases[] = {
      {"/example/page/", true},
      {"/example/page/disallowed.gif", false},
      {"/example/page/other.gif", true},
      {"/tie/x", true},
      {"/index.php", false},
      {"/index.php5", true},
      {"/a/public/b.php", true},
      {"/q?a=1&secret=2", false},
      {"/q?a=1", true},
      {"/unlisted", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(robotsAllows(policy, c.path), c.allowed);
  }
}

TEST(RobotsTxtTest, PathsCompareInOneEncoding) {
  // RFC 9309 section 2.2.2: a UTF-8 pattern matches its percent-encoded form, and an
  // escaped unreserved character matches the plain one.
  const RobotsPolicy policy = parseRobotsTxt(
      "user-agent: *\ndisallow: /foo/bar/\xE3\x83\x84\ndisallow: /a/%62%61%7A\n"
      "disallow: /x%2fy\n",
      "termlynx");
  EXPECT_FALSE(robotsAllows(policy, "/foo/bar/%E3%83%84"));
  EXPECT_FALSE(robotsAllows(policy, "/foo/bar/%e3%83%84"));
  EXPECT_FALSE(robotsAllows(policy, "/a/baz"));
  EXPECT_FALSE(robotsAllows(policy, "/x%2Fy"));
  EXPECT_TRUE(robotsAllows(policy, "/x/y"));  // an escaped "/" is not a path separator
}

TEST(RobotsTxtTest, ReadsLinesAsWrittenInTheWild) {
  // CR LF and CR line ends, comments, blanks, a byte-order mark, keys in any case,
  // rules before any group (ignored), sitemap lines inside a group.
  const std::string file =
      "\xEF\xBB\xBF"
      "Disallow: /orphan\r\n"
      "USER-AGENT : Termlynx/2.0 # our crawler\r\n"
      "Sitemap: http://example.com/s.xml\r"
      "DISALLOW:  /private   # no trailing blanks in the pattern\r\n"
      "Crawl-delay: 1.5\n"
      "Disallow:\n"  // an empty pattern is no rule
      "user-agent: *\n"
      "disallow: /\n"
      "crawl-delay: 9\n";
  const RobotsPolicy ours = parseRobotsTxt(file, robotsProductToken("termlynx/1.0 (x)"));
  EXPECT_TRUE(robotsAllows(ours, "/orphan"));
  EXPECT_FALSE(robotsAllows(ours, "/private/x"));
  EXPECT_TRUE(robotsAllows(ours, "/public"));
  EXPECT_EQ(ours.crawlDelayMs, 1500);
  const RobotsPolicy others = parseRobotsTxt(file, "otherbot");
  EXPECT_FALSE(robotsAllows(others, "/public"));
  EXPECT_EQ(others.crawlDelayMs, 9000);
  // Groups naming one crawler twice are merged; no group at all allows everything.
  const RobotsPolicy merged = parseRobotsTxt(
      "user-agent: a\ndisallow: /1\nuser-agent: b\ndisallow: /2\n"
      "user-agent: a\ndisallow: /3\n",
      "a");
  EXPECT_FALSE(robotsAllows(merged, "/1"));
  EXPECT_TRUE(robotsAllows(merged, "/2"));
  EXPECT_FALSE(robotsAllows(merged, "/3"));
  EXPECT_TRUE(robotsAllows(parseRobotsTxt("user-agent: other\ndisallow: /\n", "a"), "/x"));
  EXPECT_TRUE(robotsAllows(parseRobotsTxt("", "a"), "/x"));
  EXPECT_FALSE(robotsAllows(RobotsPolicy::disallowAll(), "/x"));
  EXPECT_TRUE(robotsAllows(RobotsPolicy::disallowAll(), "/robots.txt"));
}

TEST(RobotsTxtTest, TokensAndPathsComeFromTheAddresses) {
  EXPECT_EQ(robotsProductToken("termlynx/1.0 (keyword research; libcurl)"), "termlynx");
  EXPECT_EQ(robotsProductToken("  Bot"), "Bot");
  const struct {
    const char* url;
    const char* path;
  } cases[] = {
      {"http://h.com", "/"},
      {"http://h.com/a/b?c=d#e", "/a/b?c=d"},
      {"https://h.com:8080?q", "/?q"},
      {"http://h.com#frag", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(robotsPathOf(c.url), c.path) << c.url;
}

TEST(RobotsTxtTest, HostileFilesStayBounded) {
  // Many stars cost backtracking only up to the path's length per star; a file past
  // the read limit is cut, its tail ignored.
  const RobotsPolicy stars =
      parseRobotsTxt("user-agent: *\ndisallow: /" + std::string(2000, '*') + "x$\n", "a");
  EXPECT_TRUE(robotsAllows(stars, "/" + std::string(2000, 'a')));
  EXPECT_FALSE(robotsAllows(stars, "/" + std::string(2000, 'a') + "x"));
  std::string big = "user-agent: *\n";
  while (big.size() < kRobotsMaxBytes) big += "allow: /a\n";
  big += "disallow: /\n";
  EXPECT_TRUE(robotsAllows(parseRobotsTxt(big, "a"), "/b"));
  // A huge Crawl-delay is capped at a day.
  EXPECT_EQ(parseRobotsTxt("user-agent: *\ncrawl-delay: 1e300\n", "a").crawlDelayMs, 86400000);
}

}  // namespace
}  // namespace termlynx
