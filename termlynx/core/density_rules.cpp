// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/density_rules.h"

#include <langinfo.h>
#include <locale.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "termlynx/core/substring_index.h"

namespace termlynx {

int64_t countOccurrences(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return 0;
  int64_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

OccurrenceCounter::OccurrenceCounter(std::string_view foldedHaystack,
                                     std::size_t expectedNeedles)
    : haystack_(foldedHaystack) {
  // Plain searches cost about needles × n byte steps; past a few million
  // the suffix array (a few passes over n) is cheaper.
  constexpr std::size_t kPlainBudget = std::size_t{1} << 22;
  const std::size_t n = foldedHaystack.size();
  if (n > 0 && n < UINT32_MAX && expectedNeedles > kPlainBudget / n)
    suffixes_ = suffixArray(foldedHaystack);
}

int64_t OccurrenceCounter::count(std::string_view needle) const {
  if (suffixes_.empty() || needle.empty()) return countOccurrences(haystack_, needle);
  // The suffixes that start with the needle form one run of the sorted suffixes.
  const auto prefix = [&](uint32_t offset) { return haystack_.substr(offset, needle.size()); };
  const auto first = std::lower_bound(suffixes_.begin(), suffixes_.end(), needle,
                                      [&](uint32_t offset, std::string_view p) { return prefix(offset) < p; });
  const auto last = std::upper_bound(first, suffixes_.end(), needle,
                                     [&](std::string_view p, uint32_t offset) { return p < prefix(offset); });
  return last - first;
}

std::optional<float> densityPercent(int64_t count, int64_t total) {
  if (total == 0) return std::nullopt;
  const double share = static_cast<double>(count) * 100.0 / static_cast<double>(total);
  // nearbyint rounds half to even in the default rounding mode.
  const double rounded = std::nearbyint(share * 100.0) / 100.0;
  return static_cast<float>(rounded);
}

std::string formatSingle(float value, char decimalSeparator) {
  // Like "%.7g", which drops trailing zeros, but independent of the C locale.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

char localeDecimalSeparator() {
  // The user's own setting (LC_ALL, LC_NUMERIC or LANG), read without relying on the
  // program having called setlocale(): the runner never does, and the global locale
  // must stay "C" for the number parsing elsewhere.
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, user);
  const char separator = point && std::strlen(point) == 1 ? point[0] : '.';
  freelocale(user);
  return separator;
}

}  // namespace termlynx
