#include "density_rules.h"

#include <langinfo.h>
#include <locale.h>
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
