// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "termlynx/grid/grid_model.h"

namespace termlynx {

/// One bar of the density chart: a title word and its share of all counted
/// occurrences, in percent.
struct DensityBar {
  std::string word;
  long long count = 0;
  double share = 0;

  bool operator==(const DensityBar&) const = default;
};

/// The `limit` most frequent words of the density table (rows of number, word, count,
/// percentage below its header row), most frequent first; words of equal count keep
/// the table's order. Shares are of the table's total count, so they match its
/// percentage column. Rows without a word or a count are left out.
std::vector<DensityBar> mostFrequentWords(const GridModel& table, std::size_t limit = 10);

}  // namespace termlynx
