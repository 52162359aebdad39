// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/components/html_escape.h"

namespace termlynx {

std::string escapeHtml(std::string_view text) {
  std::string out;
  // Reserves an eighth extra for entities: "a<b" (3 bytes) reserves 3 and grows to "a&lt;b", 6
  // bytes.
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // The single quote and every other byte are copied unchanged.
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace termlynx
