// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/settings.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace termlynx {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder named after the process id and its own environment map, so loads never
// see the real environment or the user's config files.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("termlynx-settings-" + std::to_string(getpid()));
    fs::create_directories(dir / "xdg" / "termlynx");
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  // The lookup answers nullptr for names missing from env, the way getenv does for unset
  // variables.
  Settings load(const std::string& path, std::vector<std::string>& problems) {
    return Settings::load(
        path,
        [this](const char* name) -> const char* {
          auto it = env.find(name);
          return it == env.end() ? nullptr : it->second.c_str();
        },
        problems);
  }
  fs::path dir;
  std::map<std::string, std::string> env;
};

TEST_F(SettingsFile, DefaultsWithoutFileOrEnvironment) {
  std::vector<std::string> problems;
  // An empty path tells the loader to look for a file itself. With no XDG_CONFIG_HOME or
  // TERMLYNX_CONFIG in env, it finds none and reports no problem.
  const Settings s = load("", problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.pageRankHost, "127.0.0.1:8092");
  EXPECT_EQ(s.engine.timeoutSeconds, EngineSettings{}.timeoutSeconds);
}

TEST_F(SettingsFile, FileFromXdgThenEnvironmentOverrides) {
  write(dir / "xdg" / "termlynx" / "termlynx.conf",
        "# comment\n pagerank_host = rank.example:81 \ntimeout = 7\n"
        "connect_to = a:80:127.0.0.1:1, b:80:127.0.0.1:2\nbogus line\nmax_redirects = x\n");
  // The loader finds termlynx/termlynx.conf under this folder.
  env["XDG_CONFIG_HOME"] = (dir / "xdg").string();
  std::vector<std::string> problems;
  Settings s = load("", problems);
  EXPECT_EQ(s.pageRankHost, "rank.example:81");
  EXPECT_EQ(s.engine.timeoutSeconds, 7);
  // The list is split at commas and each item is trimmed.
  EXPECT_EQ(s.engine.connectTo, (std::vector<std::string>{"a:80:127.0.0.1:1", "b:80:127.0.0.1:2"}));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find(":5:"), std::string::npos);

  env["TERMLYNX_PAGERANK_HOST"] = "127.0.0.1:9";
  env["TERMLYNX_TIMEOUT"] = "3";
  // A value starting with colons still gives one entry, and the environment's list replaces the
  // file's list instead of adding to it.
  env["TERMLYNX_CONNECT_TO"] = "::127.0.0.1:5";
  problems.clear();
  s = load("", problems);
  EXPECT_EQ(s.pageRankHost, "127.0.0.1:9");
  EXPECT_EQ(s.engine.timeoutSeconds, 3);
  EXPECT_EQ(s.engine.connectTo, (std::vector<std::string>{"::127.0.0.1:5"}));

  // An unusable environment value is reported under its variable name and leaves the file's value
  // in force.
  env["TERMLYNX_TIMEOUT"] = "soon";
  problems.clear();
  s = load("", problems);
  EXPECT_EQ(s.engine.timeoutSeconds, 7);  // the file's value stays
  EXPECT_EQ(problems.back(), "TERMLYNX_TIMEOUT: unusable value");
}

// The manners and page-rank settings: off by default, read from the file, overridden
// by the environment, and refused when out of their range.
TEST_F(SettingsFile, MannersAndPageRankSource) {
  std::vector<std::string> problems;
  Settings s = load("", problems);
  EXPECT_FALSE(s.engine.respectRobots);
  EXPECT_EQ(s.engine.crawlDelayMs, 0);
  EXPECT_EQ(s.pageRankSource, Settings::PageRankSource::Service);

  write(dir / "manners.conf",
        "respect_robots = Yes\ncrawl_delay_ms = 250\npagerank_source = links\n"
        "respect_robots = maybe\ncrawl_delay_ms = -1\ncrawl_delay_ms = 3600001\n"
        "pagerank_source = Links\n");
  s = load((dir / "manners.conf").string(), problems);
  EXPECT_TRUE(s.engine.respectRobots);
  EXPECT_EQ(s.engine.crawlDelayMs, 250);
  EXPECT_EQ(s.pageRankSource, Settings::PageRankSource::Links);
  // problems was not cleared after the first load, which is fine because the default load reported
  // nothing.
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find(":4: unusable setting respect_robots"), std::string::npos);
  EXPECT_NE(problems[3].find(":7: unusable setting pagerank_source"), std::string::npos);

  // The environment beats the file even for a value the file set successfully, here turning
  // respect_robots off again.
  env["TERMLYNX_RESPECT_ROBOTS"] = "off";
  env["TERMLYNX_CRAWL_DELAY_MS"] = "1000";
  env["TERMLYNX_PAGERANK_SOURCE"] = "service";
  env["TERMLYNX_USER_AGENT"] = "probe/2.0";
  problems.clear();
  s = load((dir / "manners.conf").string(), problems);
  EXPECT_FALSE(s.engine.respectRobots);
  EXPECT_EQ(s.engine.crawlDelayMs, 1000);
  EXPECT_EQ(s.pageRankSource, Settings::PageRankSource::Service);
  EXPECT_EQ(s.engine.userAgent, "probe/2.0");
}

TEST_F(SettingsFile, NamedFileWinsAndMustExist) {
  write(dir / "named.conf", "pagerank_host = named.example\n");
  write(dir / "xdg" / "termlynx" / "termlynx.conf", "pagerank_host = xdg.example\n");
  env["XDG_CONFIG_HOME"] = (dir / "xdg").string();
  env["TERMLYNX_CONFIG"] = (dir / "named.conf").string();
  std::vector<std::string> problems;
  EXPECT_EQ(load("", problems).pageRankHost, "named.example");
  // A path passed to load wins over TERMLYNX_CONFIG. When it names no file, the defaults stay and
  // one problem names the file.
  EXPECT_EQ(load((dir / "missing.conf").string(), problems).pageRankHost, "127.0.0.1:8092");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("missing.conf"), std::string::npos);
}

// Values that would make every later load fail, and files that are no config
// files, are reported when read; the defaults stay.
TEST_F(SettingsFile, UnusableValuesAndFilesAreReported) {
  write(dir / "values.conf", "user_agent = " + std::string(1000, 'x') +
                                 "\nuser_agent = a\rb\nsuggest_host = " + std::string(300, 'h') +
                                 "\nconnect_to = a:80:b\x01:1\nuser_agent = " +
                                 std::string(1 << 20, 'x') + "\ntimeout = 5\n");
  struct Case {
    std::string path;
    std::vector<std::string> expected;  // texts the problems hold, in order
  };
  const Case cases[] = {
      {(dir / "values.conf").string(),
       {":1: unusable setting user_agent", ":2: unusable setting user_agent",
        ":3: unusable setting suggest_host", ":4: unusable setting connect_to",
        ":5: line longer than 4096 bytes; the rest of the file is ignored"}},
      {"/dev/zero", {"/dev/zero:1: line longer than 4096 bytes"}},
      {dir.string(), {": is a folder, not a config file"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    const Settings s = load(c.path, problems);
    // Whatever the problem, the refused values never replace the defaults.
    EXPECT_EQ(s.engine.userAgent, EngineSettings{}.userAgent);
    EXPECT_EQ(s.suggestHost, Settings{}.suggestHost);
    ASSERT_EQ(problems.size(), c.expected.size()) << c.path;
    for (std::size_t i = 0; i < problems.size(); ++i)
      EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
  }
}

// What a settings form may save is exactly what the loader takes; a refused value
// comes with the reason the form shows.
TEST(SettingsRefusal, SaysWhyExactlyWhenApplyRefuses) {
  struct Case {
    const char* key;
    const char* value;
    bool taken;
  };
  // Together the cases show a lower bound for timeout, a range for crawl_delay_ms that takes 0 and
  // refuses 3600001 and negatives, and a refusal of empty agents and agents with CRLF. Source
  // names must match case, while "On" is taken for the flag.
  const Case cases[] = {
      {"suggest_host", "suggest.example:8093", true},
      {"suggest_host", "bad host here", false},
      {"pagerank_host", "rank.example/path", false},
      {"connect_to", "::127.0.0.1:8080, a.example:80:[::1]:81", true},
      {"connect_to", "/home/someone/folder", false},
      {"connect_to", "a:80:b", false},
      {"connect_to", "a:eighty:b:81", false},
      {"timeout", "0", false},
      {"timeout", "30", true},
      {"user_agent", "probe/1", true},
      {"user_agent", "", false},
      {"user_agent", "probe\r\nX-Injected: 1", false},
      {"crawl_delay_ms", "0", true},
      {"crawl_delay_ms", "3600001", false},
      {"crawl_delay_ms", "-5", false},
      {"respect_robots", "On", true},
      {"respect_robots", "maybe", false},
      {"pagerank_source", "links", true},
      {"pagerank_source", "Links", false},
      {"no_such_key", "x", false},
  };
  for (const Case& c : cases) {
    // A fresh Settings for each case keeps one apply from affecting the next.
    Settings settings;
    EXPECT_EQ(settings.apply(c.key, c.value), c.taken) << c.key << " = " << c.value;
    // refusal must be empty exactly when apply takes the value.
    EXPECT_EQ(Settings::refusal(c.key, c.value).empty(), c.taken) << c.key << " = " << c.value;
    // A known key's reason says what it takes, not only that the value is refused.
    if (!c.taken && std::string(c.key) != "no_such_key") {
      EXPECT_NE(Settings::refusal(c.key, c.value), Settings::refusal("no_such_key", "x")) << c.key;
    }
  }
  // The connect_to reason spells out the four-part layout it expects.
  EXPECT_NE(Settings::refusal("connect_to", "/home/x").find("HOST:PORT:CONNECT-HOST:CONNECT-PORT"),
            std::string::npos);
}

}  // namespace
}  // namespace termlynx
