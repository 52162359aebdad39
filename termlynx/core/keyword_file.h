// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace termlynx {

/// The keywords of a keyword file, in file order. Fields end at a comma or a line
/// end (CR LF, LF or CR); blanks before a field are skipped and blanks after an
/// unquoted field dropped; a field that begins with a double quote runs to the
/// closing quote, may hold commas and line ends, and loses its quotes (what follows
/// the closing quote up to the field's end is ignored). Empty fields are dropped.
std::vector<std::string> readKeywordFields(std::string_view text);

/// True for the section headings of a crawl text, which the suggestion search skips:
/// the entry holds "H1 Tags-", "H2 Tags-", "Titles Tags-" or "Alts Tags-", letter
/// case ignored.
bool isSectionHeading(std::string_view entry);

}  // namespace termlynx
