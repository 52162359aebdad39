// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/tab_caption.h"

#include <algorithm>

namespace qvocx6::indextab {

// Counts '|' bytes, so "a|b|" gives 3 tabs, the last with an empty caption.
std::size_t tabCountOf(std::string_view caption) {
  return 1 + static_cast<std::size_t>(std::count(caption.begin(), caption.end(), '|'));
}

std::vector<std::string_view> splitCaption(std::string_view caption) {
  std::vector<std::string_view> parts;
  parts.reserve(tabCountOf(caption));
  std::size_t from = 0;
  for (;;) {
    const std::size_t bar = caption.find('|', from);
    if (bar == std::string_view::npos) break;
    parts.push_back(caption.substr(from, bar - from));
    from = bar + 1;
  }
  // The part after the last bar is always pushed, even when empty, so "a|" yields "a" and "".
  parts.push_back(caption.substr(from));
  return parts;
}

Mnemonic findMnemonic(std::string_view caption) {
  // Bytes of a multi-byte character are never '&', so a byte scan steps over them.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is a literal '&'
      continue;
    }
    const auto c = static_cast<unsigned char>(caption[i + 1]);
    Mnemonic m;
    m.at = i;
    // Lower-case ASCII letters are upper-cased. A non-ASCII byte after '&' gives key 0 while `at`
    // is still set, so marked() is true with no key.
    m.key = c < 0x80 ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : 0;
    return m;
  }
  return {};
}

std::string captionDisplayText(std::string_view caption, std::size_t* underline) {
  const Mnemonic m = findMnemonic(caption);
  std::string out;
  out.reserve(caption.size());
  if (underline) *underline = std::string::npos;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A lone '&' as the last byte fails this test and is copied as it stands.
    if (caption[i] == '&' && i + 1 < caption.size()) {
      if (caption[i + 1] == '&') {
        out += '&';
        ++i;
        continue;
      }
      // Only the mnemonic's own '&' is dropped; a later single '&' is copied. For example, "&a&b"
      // gives "a&b" with underline 0.
      if (i == m.at) {
        if (underline) *underline = out.size();
        continue;
      }
    }
    out += caption[i];
  }
  return out;
}

std::string captionWithTab(std::span<const std::string> captions, std::size_t n,
                           std::string_view text) {
  std::string out;
  bool first = true;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    // Skipping tab n removes it. With one caption and empty text the result is "", which is still
    // one tab with an empty caption.
    if (i == n && text.empty()) continue;
    if (!first) out += '|';
    first = false;
    out += i == n ? text : std::string_view(captions[i]);
  }
  return out;
}

}  // namespace qvocx6::indextab
