#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace termlynx {

/// The arithmetic of the keyword density table. Counts and totals are 64-bit, so a
/// busy page cannot overflow them.

/// Occurrences of `needle` in `haystack`, overlapping ones included; both are
/// already case-folded (foldCase) by the caller, which folds the body once per page.
int64_t countOccurrences(std::string_view foldedHaystack, std::string_view foldedNeedle);

/// count × 100 / total rounded to two decimals (ties to the even digit) and held as
/// a single-precision value; nullopt when the total is 0.
std::optional<float> densityPercent(int64_t count, int64_t total);

/// A single-precision value in its shortest decimal form with at most 7 significant
/// digits and no trailing zeros ("25", "12.5", "33.33"), with `decimalSeparator`.
std::string formatSingle(float value, char decimalSeparator);

/// The decimal separator of the user's regional settings (LC_NUMERIC).
char localeDecimalSeparator();

}  // namespace termlynx
