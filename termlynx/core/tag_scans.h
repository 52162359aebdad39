// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace termlynx {

/// The distinct image alternate texts of a page's body markup, joined by ",".
/// Every "alt=" (letter case ignored) starts a value: a quoted value runs to the
/// next double quote, an unquoted one to the next blank, even past its tag's end.
/// A value that occurs anywhere in the list built so far (letter case ignored) is
/// left out, and so is an empty one. Values are neither trimmed nor decoded. A value
/// whose terminator is missing runs to the end of the markup and ends the scan.
std::string ScanAltTexts(std::string_view body);

/// The texts of the headings that open with `open` ("<h1") and close with `close`
/// ("</h1>"), letter case ignored, joined by ",". Each heading's markup loses every
/// tag that occurs in it (exact text), then anything up to its first remaining ">";
/// an empty result is left out. A heading without its closing tag ends the scan. The
/// joined list then loses every CR LF pair and every "&nbsp;". A "<" with no ">"
/// after it ends the tag removal; the rest of that heading is kept as it stands.
std::string ScanHeadingTags(std::string_view body, std::string_view open, std::string_view close);

}  // namespace termlynx
