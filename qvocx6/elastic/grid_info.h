// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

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

/// Reads a grid text into the two axes, whose division counts it must name: the row
/// entries in order, then the column entries, each taking its flags, position and
/// size. A text that ends early (no further ":" or "/") keeps the entries read so far
/// and leaves the rest as they were. False, with nothing changed, when the text is
/// empty, too long, or names other counts, or an axis has no divisions. The caller
/// recomputes the divisions.
bool readGridInfo(std::string_view text, GridAxis& rows, GridAxis& cols);

}  // namespace qvocx6::elastic
