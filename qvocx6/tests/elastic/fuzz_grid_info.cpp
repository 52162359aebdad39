// SPDX-License-Identifier: LGPL-3.0-or-later
// Reads arbitrary text as a grid text into a grid of the counts its first two bytes
// name, then recomputes and writes back whatever was accepted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qvocx6/elastic/grid_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qvocx6::elastic;
  if (size < 2) return 0;
  const int rows = data[0] % 17;
  const int cols = data[1] % 17;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  GridAxis rowAxis(rows ? static_cast<std::size_t>(rows) + 1 : 0);
  GridAxis colAxis(cols ? static_cast<std::size_t>(cols) + 1 : 0);
  if (!readGridInfo(text, rowAxis, colAxis)) return 0;
  if (divisionCount(rowAxis) != rows || divisionCount(colAxis) != cols) __builtin_trap();
  computeAxis(rowAxis, 300, 6, 4, false);
  computeAxis(colAxis, 400, 6, 4, true);
  const std::string back = writeGridInfo(rowAxis, colAxis);
  GridAxis rowsBack(rowAxis.size()), colsBack(colAxis.size());
  if (!back.empty() &&
      (!readGridInfo(back, rowsBack, colsBack) || rowsBack.size() != rowAxis.size()))
    __builtin_trap();
  return 0;
}
