// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace termlynx {

class HtmlDocument;

/// The result rows of a suggestion page: every table after the document's first
/// one, each of its rows whose first cell has text, as the first cell's text
/// trimmed, a TAB, the second cell's text trimmed and CR LF. A row with a single
/// cell gives nothing.
std::string collectSuggestionRows(const HtmlDocument& document);

/// True for the title of the page a browser shows for an HTTP error answer
/// ("HTTP 500 Internal Server Error"): "HTTP ", three digits and a blank.
bool isHttpErrorTitle(std::string_view title);

/// The file name a keyword's results are saved under: blanks become "_", and so
/// does every character a file name must not hold here or on other systems (path
/// separators, control characters, < > : " | ? *); a name that would be hidden,
/// "." or "..", or a device name is prefixed with "_"; long names are cut at a
/// character boundary. A name changed in any of these ways ends in "-" and eight hex
/// digits of a hash of the keyword, so that keywords differing only there keep
/// files of their own. Then `extension` (".txt" or ".xls") is added.
std::string keywordFileName(std::string_view keyword, std::string_view extension);

/// The full path for a keyword's result file inside `folder`, or nullopt when the
/// name would not stay inside it.
std::optional<std::string> keywordFilePath(const std::string& folder, std::string_view keyword,
                                           std::string_view extension);

}  // namespace termlynx
