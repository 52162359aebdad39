// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/suggestion_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "termlynx/core/text_functions.h"
#include "termlynx/document/html_document.h"

namespace termlynx {
namespace {

// With the hash suffix and the extension, well inside the usual 255-byte limit.
constexpr std::size_t kMaxNameBytes = 191;

bool isDeviceName(std::string_view stem) {
  const std::string upper = asciiUpper(stem);
  static const std::array<std::string_view, 4> fixed = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(fixed.begin(), fixed.end(), upper) != fixed.end()) return true;
  return upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::string collectSuggestionRows(const HtmlDocument& document) {
  std::string rows;
  const ElementCollection tables = document.body().getElementsByTagName("table");
  for (std::size_t t = 1; t < tables.length(); ++t) {
    for (const Element& row : tables.item(t).Rows()) {
      const ElementCollection cells = row.getElementsByTagName("td");
      if (cells.length() < 2 || cells.item(0).innertext().empty()) continue;
      rows += trimmed(cells.item(0).innertext());
      rows += '\t';
      rows += trimmed(cells.item(1).innertext());
      rows += "\r\n";
    }
  }
  return rows;
}

bool isHttpErrorTitle(std::string_view title) {
  if (title.size() < 9 || title.substr(0, 5) != "HTTP " || title[8] != ' ') return false;
  return std::all_of(title.begin() + 5, title.begin() + 8,
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::string keywordFileName(std::string_view keyword, std::string_view extension) {
  std::string name;
  bool changed = false;  // beyond blanks becoming "_"
  for (char c : keyword) {
    const auto byte = static_cast<unsigned char>(c);
    const bool forbidden = byte < 0x20 || byte == 0x7f ||
                           std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos;
    changed = changed || forbidden;
    name += (c == ' ' || forbidden) ? '_' : c;
  }
  if (name.size() > kMaxNameBytes) {
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
      --cut;  // not inside a character
    name.resize(cut);
    changed = true;
  }
  // Names that vanish, hide or mean a device elsewhere get a visible, plain start.
  const std::string_view stem = std::string_view(name).substr(0, name.find('.'));
  if (name.empty() || name.front() == '.' || isDeviceName(stem)) {
    name = "_" + name;
    changed = true;
  }
  // Keywords that differ only where the name had to change would share one file,
  // each overwriting the last: such a name carries a short hash of the keyword.
  if (changed) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : keyword) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char suffix[10];
    std::snprintf(suffix, sizeof suffix, "-%08x", hash);
    name.append(suffix);
  }
  name.append(extension);
  return name;
}

std::optional<std::string> keywordFilePath(const std::string& folder, std::string_view keyword,
                                           std::string_view extension) {
  namespace fs = std::filesystem;
  const fs::path base = fs::weakly_canonical(fs::path(folder));
  const fs::path file = fs::weakly_canonical(base / keywordFileName(keyword, extension));
  if (file.parent_path() != base) return std::nullopt;
  return file.string();
}

}  // namespace termlynx
