// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace termlynx {

/// The arithmetic of the keyword density table. Counts and totals are 64-bit, so a
/// busy page cannot overflow them.

/// Occurrences of `needle` in `haystack`, overlapping ones included; both are
/// already case-folded (foldCase) by the caller, which folds the body once per page.
int64_t countOccurrences(std::string_view foldedHaystack, std::string_view foldedNeedle);

/// Counts occurrences of many needles in one haystack (both case-folded). With few
/// needles each is a plain search; with many, over a large haystack, the haystack's
/// suffix array is built once and each count is two binary searches, so that a page
/// whose title holds thousands of words costs O(n log n), not words × n.
class OccurrenceCounter {
 public:
  OccurrenceCounter() = default;
  /// `expectedNeedles`: how many counts will be asked for.
  OccurrenceCounter(std::string_view foldedHaystack, std::size_t expectedNeedles);
  /// What countOccurrences(haystack, needle) gives.
  int64_t count(std::string_view foldedNeedle) const;

 private:
  std::string_view haystack_;
  std::vector<uint32_t> suffixes_;  // empty: plain searches
};

/// count × 100 / total rounded to two decimals (ties to the even digit) and held as
/// a single-precision value; nullopt when the total is 0.
std::optional<float> densityPercent(int64_t count, int64_t total);

/// A single-precision value in its shortest decimal form with at most 7 significant
/// digits and no trailing zeros ("25", "12.5", "33.33"), with `decimalSeparator`.
std::string formatSingle(float value, char decimalSeparator);

/// The decimal separator of the user's regional settings (LC_NUMERIC).
char localeDecimalSeparator();

}  // namespace termlynx
