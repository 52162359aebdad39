// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/awk/byte_search.h"

#include <cstddef>

namespace qvocx6::awk {

/// Field `i` (1-based) of [text, end) split by a set of single ASCII bytes that holds a
/// space, by the rules of the field walk: runs of spaces join, spaces around another
/// separator are absorbed, one other separator between two fields separates them, and
/// the first field starts after the line's leading spaces. `separators` is the whole set,
/// the space included. The field is found from 64-byte windows of separator and blank bits, each
/// loaded once, instead of a search per field.
FieldBounds nthBlankSplitField(const char* text, const char* end, const ByteSet& separators,
                               std::size_t i, SearchLevel level);

}  // namespace qvocx6::awk
