// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/keyword_file.h"

#include "termlynx/core/text_functions.h"

namespace termlynx {
namespace {

// Line ends are the two control characters CR and LF; readKeywordFields stops a field at either
// and then steps over CR LF as one separator.
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

// Walks the text once with one cursor. For the text ` "a,b" , c` CR LF `d`, it skips the blank,
// takes "a,b" from the quotes, skips ` ` up to the comma and steps over it. It then takes `c`,
// trimmed, up to the CR, steps over CR LF together, and ends with `d`.
std::vector<std::string> readKeywordFields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string field;
    if (i < n && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? n : close;
      field = std::string(text.substr(i + 1, end - i - 1));
      // Without a closing quote, the field runs to the end of the text.
      i = close == std::string_view::npos ? n : close + 1;
      while (i < n && text[i] != ',' && !isLineEnd(text[i])) ++i;
    } else {
      const std::size_t start = i;
      while (i < n && text[i] != ',' && !isLineEnd(text[i])) ++i;
      field = trimmed(text.substr(start, i - start));
    }
    // Empty fields are dropped, so ",," and blank lines add nothing.
    if (!field.empty()) fields.push_back(std::move(field));
    // Step over the separator: a comma, or one line end (CR LF counts as one).
    if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
      i += 2;
    } else if (i < n) {
      ++i;
    }
  }
  return fields;
}

// Each heading is matched as a substring with letter case ignored, so the first match decides.
bool isSectionHeading(std::string_view entry) {
  for (std::string_view heading : {"H1 Tags-", "H2 Tags-", "Titles Tags-", "Alts Tags-"}) {
    if (containsNoCase(entry, heading)) return true;
  }
  return false;
}

}  // namespace termlynx
