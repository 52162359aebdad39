// Reads arbitrary text as a grid text for the counts its first two bytes name, then
// recomputes and writes back whatever was accepted.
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
  auto info = readGridInfo(text, rows, cols);
  if (!info) return 0;
  if (divisionCount(info->rows) != rows || divisionCount(info->cols) != cols) __builtin_trap();
  computeAxis(info->rows, 300, 6, 4, false);
  computeAxis(info->cols, 400, 6, 4, true);
  const std::string back = writeGridInfo(info->rows, info->cols);
  if (!back.empty() && !readGridInfo(back, rows, cols)) __builtin_trap();
  return 0;
}
