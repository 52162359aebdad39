// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>

namespace qvocx6::awk {

/// Byte length of the character starting at `p` (never past `end`, never 0 when p < end).
/// A well-formed multi-byte UTF-8 sequence steps as one unit; a stray or truncated byte
/// steps alone, so malformed input can never swallow a following separator.
inline std::size_t charLength(const char* p, const char* end) {
  const auto lead = static_cast<unsigned char>(*p);
  if (lead < 0xC2) return 1;
  const std::size_t want = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
  std::size_t n = 1;
  while (n < want && p + n < end && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
  return n;
}

/// True when `p` starts a multi-byte character.
inline bool startsMultiByte(const char* p, const char* end) {
  return charLength(p, end) > 1;
}

inline bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace qvocx6::awk
