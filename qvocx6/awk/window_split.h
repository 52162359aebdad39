// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/awk/byte_search.h"

#include <cstddef>

namespace qvocx6::awk {

// Two splittings that the field walk otherwise does field by field, a search set up for
// each, done here from 64-byte windows of separator, blank and quote bits, each window
// loaded once: where a blank run ends, where the next separator or quote is and where a
// quote closes are then bit scans. Both take the separator set as its single ASCII bytes
// (at most ByteSet::kMaxVectorBytes of them) and give exactly the walk's fields.

/// Field `i` (1-based) of [text, end) split by a set that holds a space: runs of spaces
/// join, spaces around another separator are absorbed, one other separator between two
/// fields separates them, and the first field starts after the leading spaces.
FieldBounds nthBlankSplitField(const char* text, const char* end, const ByteSet& separators,
                               std::size_t i, SearchLevel level);

/// Field `i` (1-based) of [text, end) split by a set without a space, with quote matching:
/// a separator inside a stretch opened by ' or " and closed by the same quote does not
/// separate (a separator that is itself a quote character still separates outside quotes),
/// and a quote left open runs to the end of the text.
FieldBounds nthQuotedSplitField(const char* text, const char* end, const ByteSet& separators,
                                std::size_t i, SearchLevel level);

}  // namespace qvocx6::awk
