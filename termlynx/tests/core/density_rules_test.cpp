// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/density_rules.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace termlynx {
namespace {

TEST(DensityRules, CountsOverlappingOccurrences) {
  struct Case {
    const char* body;
    const char* needle;
    int64_t count;
  };
  const Case cases[] = {
      {"seo tips seo tools", "seo ", 2},
      {"aa aa aa", "aa ", 2},  // the last word has no blank after it
      {"a a a ", "a a ", 2},   // overlapping matches count
      {"<b>seo</b> seo\nseo ", "seo ", 1},
      {"", "seo ", 0},
      {"anything", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(countOccurrences(c.body, c.needle), c.count) << c.body;
}

TEST(DensityRules, PercentagesAreRoundedSinglesWithoutOverflow) {
  struct Case {
    int64_t count;
    int64_t total;
    const char* text;
  };
  const Case cases[] = {
      {1, 4, "25"},    {3, 4, "75"},     {1, 3, "33.33"},  {1, 8, "12.5"},
      {2, 3, "66.67"}, {0, 5, "0"},      {328, 400, "82"}, {40000, 40001, "100"},
      {1, 40000, "0"}, {1, 800, "0.12"},  // 0.125 rounds to the even digit
  };
  for (const auto& c : cases) {
    const auto percent = densityPercent(c.count, c.total);
    ASSERT_TRUE(percent.has_value());
    EXPECT_EQ(formatSingle(*percent, '.'), c.text) << c.count << "/" << c.total;
  }
  EXPECT_FALSE(densityPercent(0, 0).has_value());
  EXPECT_EQ(formatSingle(33.33f, ','), "33,33");
  EXPECT_EQ(formatSingle(1234567.0f, '.'), "1234567");
}

// localeDecimalSeparator() in a child process whose environment names `locale` (from
// the locale folder `path`); the environment and the C library's locale data it
// loads end with the child.
char separatorUnder(const std::string& path, const char* locale) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    setenv("LOCPATH", path.c_str(), 1);
    setenv("LC_ALL", locale, 1);
    const char separator = localeDecimalSeparator();
    [[maybe_unused]] const ssize_t written = write(fds[1], &separator, 1);
    _exit(0);
  }
  close(fds[1]);
  char separator = 0;
  if (child < 0 || read(fds[0], &separator, 1) != 1) separator = 0;
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return separator;
}

// The separator comes from the user's environment although the program never calls
// setlocale(). A locale with a decimal comma is built into a folder of the test's own.
TEST(DensityRules, DecimalSeparatorFollowsTheUsersLocale) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("termlynx-locale-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(folder);
  const std::string build =
      "localedef -i de_DE -f UTF-8 -c " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "no locale definitions installed (Debian package locales)";
  }
  EXPECT_EQ(separatorUnder(folder, "de_DE.UTF-8"), ',');
  EXPECT_EQ(separatorUnder(folder, "C"), '.');
  std::filesystem::remove_all(folder);
}

// Many words over a large body are counted through the body's suffix array; the
// counts must be those of the plain search, overlapping places included.
TEST(DensityRules, CountsThroughTheSuffixArrayAsPlainSearch) {
  std::mt19937 random(3);
  std::string body;
  for (int i = 0; i < 3000; ++i) body += "ab "[random() % 3];
  const OccurrenceCounter counter(body, std::size_t{1} << 20);
  for (const std::string& needle :
       std::vector<std::string>{"a", "ab ", "aa", "aaa ", " ", "b b", "c", "", body, body + " "})
    EXPECT_EQ(counter.count(needle), countOccurrences(body, needle)) << needle;
  for (int i = 0; i < 200; ++i) {
    const std::size_t at = random() % body.size();
    const std::string needle = body.substr(at, 1 + random() % 6);
    ASSERT_EQ(counter.count(needle), countOccurrences(body, needle)) << needle;
  }
}

}  // namespace
}  // namespace termlynx
