// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "termlynx/grid/grid_model.h"

namespace termlynx {

/// The texts the program writes itself. Line ends are CR LF; text is UTF-8.

/// What the line writer puts in a file for `text`: the text and one CR LF.
std::string lineWriterBytes(std::string_view text);

/// Cuts at every comma; the empty string gives no item, ",," gives empty items.
std::vector<std::string_view> splitCommas(std::string_view text);

/// The crawl text of the result grid (keywords, H1, H2, titles and alt texts in
/// sections), without the line writer's final CR LF. A keyword is left out when it
/// occurs anywhere in the text written before it (headings included); an alt text
/// when it occurs in the alt section written before it.
std::string crawlText(const GridModel& tbgKeywords);

/// The keywords meta tag line, without the line writer's CR LF: every keyword of
/// column 2 that does not occur, letter case ignored, in the tag built before it.
/// Keywords are written escaped for a quoted attribute ("&", "<", ">", the double
/// quote); the test for earlier occurrences sees them as read.
std::string metaTag(const GridModel& tbgKeywords);

/// The content of a suggestion file for the collected result rows: leading and
/// trailing blanks (code 32 only) removed, then the line writer's CR LF.
std::string suggestionFileBytes(std::string_view rows);

}  // namespace termlynx
