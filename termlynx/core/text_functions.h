// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "termlynx/components/ascii_case.h"

namespace termlynx {

/// Text helpers shared by the window logic. Positions are 0-based byte offsets into
/// UTF-8 text; std::string::npos means "not found".

/// Removes leading and trailing blanks (code 32) only; tabs and line breaks stay.
std::string_view trimBlanks(std::string_view text);
std::string trimmed(std::string_view text);

/// Lower-cases ASCII letters and the common two-byte letters (Latin-1, Latin
/// Extended-A, Greek, Cyrillic) without changing the byte length, so that positions
/// found in the folded text are positions in the original.
std::string foldCase(std::string_view text);

/// Finds `needle` in `haystack` at or after `from`, letter case ignored.
std::size_t findNoCase(std::string_view haystack, std::string_view needle, std::size_t from = 0);
bool containsNoCase(std::string_view haystack, std::string_view needle);

/// Replaces every occurrence of `what` (exact) by `with`, scanning left to right.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);

/// The number formed by the leading decimal digits of `text` (0 when it starts with
/// none), saturated at INT64_MAX.
int64_t leadingDigitsValue(std::string_view text);

/// The numeric value of a text read as the platform's Val does for plain numbers:
/// leading blanks skipped, then an optional sign, digits and one decimal point;
/// anything else ends the number. 0 when no digits.
double numericValue(std::string_view text);

/// Adds with the bounds of a 16-bit signed field; nullopt on overflow (the statement
/// that would overflow fails).
std::optional<int16_t> add16(int16_t a, int b);

/// What readLine() found.
enum class LineRead { Line, TooLong, End };

/// Reads one line of `in` into `line`, without its LF (a CR before it stays). A line
/// longer than `limit` bytes is not read further: TooLong, with `line` holding its
/// first `limit` bytes, so that an endless input (a device, a pipe) costs no more
/// than the limit. End when nothing was left to read.
[[nodiscard]] LineRead readLine(std::istream& in, std::string& line, std::size_t limit);

}  // namespace termlynx
