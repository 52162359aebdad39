// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/grid_info.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace qvocx6::elastic {

namespace {

// ":", the flag byte, "0/0".
constexpr std::size_t kMinEntryBytes = 5;

void appendEntry(std::string& out, const GridDivision& d) {
  out += ':';
  out += static_cast<char>(1 + ((d.flags & divSplitter) ? 2 : 0) + ((d.flags & divFixed) ? 4 : 0));
  out += std::to_string(truncToInt(d.position * 100));
  out += '/';
  out += std::to_string(truncToInt(d.size * 100));
}

// A decimal number at `at` as the C library's integer reading takes it: an optional
// sign, then digits (none: 0); held to 32 bits. `at` moves past what was read.
std::int32_t readNumber(std::string_view text, std::size_t& at) {
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  std::int64_t v = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    if (v <= std::numeric_limits<std::int32_t>::max()) v = v * 10 + (text[at] - '0');
    ++at;
  }
  return addSat(negative ? -v : v, 0);
}

// One entry from the next ':' on; false when the text ends first.
bool readEntry(std::string_view text, std::size_t& at, GridDivision& d) {
  const std::size_t colon = text.find(':', at);
  if (colon == std::string_view::npos || colon + 1 >= text.size()) return false;
  const auto flagByte = static_cast<unsigned char>(text[colon + 1]);
  at = colon + 2;
  const std::int32_t position = readNumber(text, at);
  const std::size_t slash = text.find('/', at);
  if (slash == std::string_view::npos) return false;
  at = slash + 1;
  const std::int32_t size = readNumber(text, at);
  d.flags = ((flagByte & 2) ? divSplitter : 0u) | ((flagByte & 4) ? divFixed : 0u);
  d.position = position * 0.01;
  d.size = size * 0.01;
  return true;
}

}  // namespace

std::string writeGridInfo(const GridAxis& rows, const GridAxis& cols) {
  if (divisionCount(rows) == 0 || divisionCount(cols) == 0) return {};
  // Each entry takes at least 5 bytes: refuse before building a text that cannot fit.
  if ((rows.size() + cols.size()) > kGridInfoLimit / kMinEntryBytes) return {};
  std::string out =
      "D" + std::to_string(divisionCount(rows)) + "D" + std::to_string(divisionCount(cols));
  for (const GridDivision& d : rows) appendEntry(out, d);
  for (const GridDivision& d : cols) appendEntry(out, d);
  if (out.size() >= kGridInfoLimit) return {};
  return out;
}

bool readGridInfo(std::string_view text, GridAxis& rows, GridAxis& cols) {
  const int rowCount = divisionCount(rows);
  const int colCount = divisionCount(cols);
  if (text.empty() || text.size() >= kGridInfoLimit || rowCount <= 0 || colCount <= 0) {
    return false;
  }
  std::size_t at = 1;
  if (readNumber(text, at) != rowCount) return false;
  const std::size_t d = text.find('D', at);
  if (d == std::string_view::npos) return false;
  at = d + 1;
  if (readNumber(text, at) != colCount) return false;
  for (GridAxis* axis : {&rows, &cols}) {
    for (GridDivision& e : *axis) {
      GridDivision read = e;
      if (!readEntry(text, at, read)) return true;
      e = read;
    }
  }
  return true;
}

}  // namespace qvocx6::elastic
