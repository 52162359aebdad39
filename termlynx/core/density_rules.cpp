#include "density_rules.h"

#include <langinfo.h>
#include <charconv>
#include <cmath>
#include <cstring>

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
  const char* point = nl_langinfo(RADIXCHAR);
  return point && std::strlen(point) == 1 ? point[0] : '.';
}

}  // namespace termlynx
