// SPDX-License-Identifier: GPL-3.0-or-later
// The density chart's bars: the ten most frequent words of the density table with
// their shares of the table's total.
#include <gtest/gtest.h>

#include "termlynx/core/density_bars.h"

namespace termlynx {
namespace {

GridModel table(const std::vector<std::pair<std::string, std::string>>& rows) {
  GridModel grid("Sl No|Keyword|Total|Percentage");
  grid.setRows(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid.setTextMatrix(r, 0, std::to_string(r));
    grid.setTextMatrix(r, 1, rows[i].first);
    grid.setTextMatrix(r, 2, rows[i].second);
  }
  return grid;
}

TEST(DensityBars, MostFrequentFirstTiesInTableOrderSharesOfTheTotal) {
  const GridModel grid = table({{"Home", "3"}, {"-", "1"}, {"Seo", "3"}, {"Tips", "1"}});
  const std::vector<DensityBar> bars = mostFrequentWords(grid);
  const std::vector<DensityBar> expected = {
      {"Home", 3, 37.5}, {"Seo", 3, 37.5}, {"-", 1, 12.5}, {"Tips", 1, 12.5}};
  EXPECT_EQ(bars, expected);
}

TEST(DensityBars, KeepsTheTenLargestAndSkipsRowsWithoutWordOrCount) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 1; i <= 12; ++i) rows.push_back({"w" + std::to_string(i), std::to_string(i)});
  rows.push_back({"", "50"});        // no word
  rows.push_back({"broken", "x7"});  // no count
  const std::vector<DensityBar> bars = mostFrequentWords(table(rows));
  ASSERT_EQ(bars.size(), 10u);
  EXPECT_EQ(bars.front().word, "w12");
  EXPECT_EQ(bars.back().word, "w3");
  // The total is that of every counted row (1 + ... + 12 = 78), not of the ten shown.
  EXPECT_DOUBLE_EQ(bars.front().share, 12 * 100.0 / 78);
  EXPECT_TRUE(mostFrequentWords(table({})).empty());
  EXPECT_EQ(mostFrequentWords(table({{"zero", "0"}})), (std::vector<DensityBar>{{"zero", 0, 0}}));
}

}  // namespace
}  // namespace termlynx
