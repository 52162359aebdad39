#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qvocx6/elastic/grid_divisions.h"

namespace qvocx6::elastic {

/// The longest grid text written or read (the size of the shared work buffer the text
/// is built in, terminator included).
inline constexpr std::size_t kGridInfoLimit = 62000;

/// The grid as text: "D<rows>D<cols>", then for every row entry and every column
/// entry ":" + one flag byte (1 + 2 for a splitter + 4 for a fixed division) +
/// "<position*100>/<size*100>", numbers truncated toward zero. Empty when either axis
/// has no divisions, or when the text would not fit in kGridInfoLimit.
std::string writeGridInfo(const GridAxis& rows, const GridAxis& cols);

/// Both axes read back from a grid text, or nothing when the text is empty, too long,
/// names other counts than `rowCount` and `colCount`, or ends before every entry was
/// read: a text that cannot be applied whole leaves the grid as it was. The entries
/// take their flags and values; the caller recomputes the divisions.
struct GridInfo {
  GridAxis rows;
  GridAxis cols;
};
std::optional<GridInfo> readGridInfo(std::string_view text, int rowCount, int colCount);

}  // namespace qvocx6::elastic
