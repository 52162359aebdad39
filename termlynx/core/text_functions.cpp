// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/text_functions.h"

#include <limits>

namespace termlynx {

// An empty or all-blank text gives an empty view; otherwise the view spans the first to the last
// non-blank byte, so "  ab " gives first 2, last 3 and "ab".
std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string trimmed(std::string_view text) {
  return std::string(trimBlanks(text));
}

namespace {

// Lower-case partner of a two-byte code point, or the code point itself. Every pair
// handled here keeps both letters in the two-byte range.
unsigned lowerTwoByte(unsigned cp) {
  // Upper-case letters map by a fixed offset (Latin-1, Greek, Cyrillic) or to the next code point
  // (Latin Extended-A pairs): 0xC9 gives 0xE9 and 0x100 gives 0x101, while 0xD7 and 0x3A2 are left
  // alone.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;  // Latin-1
  if (cp >= 0x100 && cp <= 0x137 && cp % 2 == 0) return cp + 1;  // Latin Ext-A
  if (cp >= 0x139 && cp <= 0x148 && cp % 2 == 1) return cp + 1;
  if (cp >= 0x14A && cp <= 0x177 && cp % 2 == 0) return cp + 1;
  if (cp == 0x179 || cp == 0x17B || cp == 0x17D) return cp + 1;
  if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 0x20;  // Greek
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;                 // Cyrillic
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  return cp;
}

}  // namespace

std::string foldCase(std::string_view text) {
  std::string out(text);
  const std::size_t n = out.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c < 0x80) {
      if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
      continue;
    }
    // Only a lead byte 0xC0 to 0xDF followed by a continuation byte is decoded; every other
    // non-ASCII byte passes unchanged. Example: C3 89 gives (3 << 6) | 9 = 0xC9, which folds to
    // 0xE9 and is written back as C3 A9, still two bytes.
    if ((c & 0xE0) == 0xC0 && i + 1 < n &&
        (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) {
      const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3Fu);
      const unsigned lower = lowerTwoByte(cp);
      if (lower != cp) {
        out[i] = static_cast<char>(0xC0 | (lower >> 6));
        out[i + 1] = static_cast<char>(0x80 | (lower & 0x3F));
      }
      ++i;
    }
  }
  return out;
}

std::size_t findNoCase(std::string_view haystack, std::string_view needle, std::size_t from) {
  // Folding keeps byte lengths, so a position found in the folded haystack is valid in the
  // original. A start past the end finds nothing.
  if (from > haystack.size()) return std::string_view::npos;
  return foldCase(haystack).find(foldCase(needle), from);
}

bool containsNoCase(std::string_view haystack, std::string_view needle) {
  return findNoCase(haystack, needle) != std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
  // An empty `what` would match at every position without advancing, so the text is returned
  // unchanged.
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const auto hit = text.find(what, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(with);
    // Resuming after the match keeps matches from overlapping: in "aaa", replacing "aa" by "b"
    // gives "ba".
    pos = hit + what.size();
  }
  out.append(text.substr(pos));
  return out;
}

int64_t leadingDigitsValue(std::string_view text) {
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    const int digit = c - '0';
    // value * 10 + digit exceeds the maximum exactly when value is above (max - digit) / 10, so
    // this test saturates before any overflow can happen.
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10)
      return std::numeric_limits<int64_t>::max();
    value = value * 10 + digit;
  }
  return value;
}

double numericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  double scale = 0;  // 0 before the decimal point, then 0.1, 0.01, ...
  // Example " -1.25x": 1 gives value 1, "." sets scale to 0.1, 2 adds 0.2, 5 adds 0.05, and "x"
  // ends the loop, giving -1.25. A second "." also ends it, since scale is then nonzero.
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

std::optional<int16_t> add16(int16_t a, int b) {
  const int sum = a + b;
  if (sum > std::numeric_limits<int16_t>::max() || sum < std::numeric_limits<int16_t>::min())
    return std::nullopt;
  return static_cast<int16_t>(sum);
}

// LF is tested before the limit, so a line of exactly `limit` bytes is returned as Line. With
// limit 3, "abcd" gives TooLong and "abc", and the "d" has already been taken from the stream.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return LineRead::End;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without an LF is still a Line; End is returned only when nothing was read.
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    if (line.size() == limit) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace termlynx
