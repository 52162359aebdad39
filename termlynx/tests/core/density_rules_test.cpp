#include "termlynx/core/density_rules.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace termlynx
