// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/density_bars.h"

#include <algorithm>
#include <charconv>

#include "termlynx/core/text_functions.h"

namespace termlynx {

std::vector<DensityBar> mostFrequentWords(const GridModel& table, std::size_t limit) {
  std::vector<DensityBar> bars;
  // The total takes every valid row before the cut to limit, so the kept bars' shares can add up
  // to less than 100.
  long long total = 0;
  for (int r = 1; r < table.Rows(); ++r) {
    DensityBar bar;
    bar.word = trimmed(table.TextMatrix(r, 1));
    const std::string count(trimBlanks(table.TextMatrix(r, 2)));
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), bar.count);
    // A row whose count does not parse whole, is negative, or lacks a word stays out of the total
    // too.
    if (bar.word.empty() || error != std::errc() || end != count.data() + count.size() ||
        bar.count < 0)
      continue;
    total += bar.count;
    bars.push_back(std::move(bar));
  }
  std::stable_sort(bars.begin(), bars.end(),
                   [](const DensityBar& a, const DensityBar& b) { return a.count > b.count; });
  if (bars.size() > limit) bars.resize(limit);
  for (DensityBar& bar : bars)
    bar.share = total > 0 ? static_cast<double>(bar.count) * 100.0 / static_cast<double>(total) : 0;
  return bars;
}

}  // namespace termlynx
