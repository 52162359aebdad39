// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/crawl_rules.h"

#include <array>

#include "termlynx/core/text_functions.h"

namespace termlynx {

std::optional<std::string> siteMarker(std::string_view address) {
  // An address shorter than five characters has no fifth character to start from.
  if (address.size() < 5) return std::nullopt;
  const std::size_t stop = address.find('.', 4);
  if (stop == std::string_view::npos) return std::nullopt;
  return std::string(address.substr(4, stop - 4 + 1));
}

bool isExcludedLink(std::string_view link) {
  static constexpr std::array<std::string_view, 13> kExcluded = {
      "#",    ",",    ".css", ".jpg", ".gif", ".zip",  "Script",
      ".pdf", ".doc", "@",    "ftp",  "%",    "script"};
  for (const std::string_view text : kExcluded) {
    // Matching is case-sensitive, which is why both "script" and "Script" are listed.
    if (link.find(text) != std::string_view::npos) return true;
  }
  constexpr std::size_t kSchemeAndWww = 11;  // the length of "http://www."
  return link.size() > kSchemeAndWww - 1 &&
         link.find("www.", kSchemeAndWww - 1) != std::string_view::npos;
}

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // The high and low four bits pick the two hex digits, so a blank (0x20) becomes "%20".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string pageRankRequest(std::string_view host, std::string_view pageAddress) {
  return "http://" + std::string(host) + "/pr/pagerank.php?url=" + percentEncode(pageAddress);
}

std::string ReadPageRank(std::string_view body) {
  // Checked first, so the unknown image wins over any "PageRank: " text in the same body.
  if (containsNoCase(body, "PageRank/unknown.gif")) return "U/N";
  const std::size_t p = findNoCase(body, "PageRank: ");
  if (p == std::string_view::npos) return {};
  const std::size_t from = p + 9;  // the blank right after the colon
  // Searching from one past the blank keeps that blank in the result: "PageRank: 10 of" gives "
  // 10".
  const std::size_t blank = body.find(' ', from + 1);
  if (blank == std::string_view::npos) return {};
  return std::string(body.substr(from, blank - from));
}

int64_t pageRankValue(std::string_view text) {
  // Only the one blank that ReadPageRank keeps is dropped.
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return leadingDigitsValue(text);
}

}  // namespace termlynx
