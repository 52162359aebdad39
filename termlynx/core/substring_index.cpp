// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/substring_index.h"

#include <algorithm>
#include <limits>

namespace termlynx {
namespace {

// Offsets inside a piece are 32-bit; a longer text is held in several pieces.
constexpr std::size_t kMaxPiece = std::numeric_limits<uint32_t>::max();

// border[i]: the length of the longest proper prefix of pattern[0..i] that is also
// its suffix (the prefix function).
std::vector<std::size_t> borders(std::string_view pattern) {
  std::vector<std::size_t> border(pattern.size(), 0);
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    std::size_t k = border[i - 1];
    while (k > 0 && pattern[i] != pattern[k]) k = border[k - 1];
    if (pattern[i] == pattern[k]) ++k;
    border[i] = k;
  }
  return border;
}

// z[i]: the length of the longest common prefix of s and s[i..] (z[0] = |s|).
std::vector<std::size_t> zFunction(std::string_view s) {
  const std::size_t n = s.size();
  std::vector<std::size_t> z(n, 0);
  if (n > 0) z[0] = n;
  for (std::size_t i = 1, l = 0, r = 0; i < n; ++i) {
    if (i < r) z[i] = std::min(r - i, z[i - l]);
    while (i + z[i] < n && s[z[i]] == s[i + z[i]]) ++z[i];
    if (i + z[i] > r) {
      l = i;
      r = i + z[i];
    }
  }
  return z;
}

}  // namespace

std::vector<uint32_t> suffixArray(std::string_view text) {
  const std::size_t n = text.size();
  std::vector<uint32_t> sa(n);
  if (n == 0) return sa;
  std::vector<uint32_t> rank(n);
  std::vector<uint32_t> work(n);
  std::vector<uint32_t> count(std::max<std::size_t>(256, n) + 1);
  // Sorted by first byte.
  for (std::size_t i = 0; i < n; ++i) ++count[static_cast<unsigned char>(text[i]) + 1];
  for (std::size_t c = 1; c <= 256; ++c) count[c] += count[c - 1];
  for (std::size_t i = 0; i < n; ++i)
    sa[count[static_cast<unsigned char>(text[i])]++] = static_cast<uint32_t>(i);
  rank[sa[0]] = 0;
  uint32_t classes = 1;
  for (std::size_t i = 1; i < n; ++i) {
    if (text[sa[i]] != text[sa[i - 1]]) ++classes;
    rank[sa[i]] = classes - 1;
  }
  // Each round sorts by the first 2k bytes from the order by the first k.
  for (std::size_t k = 1; classes < n; k <<= 1) {
    // By the second half: suffixes shorter than k + 1 first, then in current order.
    std::size_t p = 0;
    for (std::size_t i = n - std::min(k, n); i < n; ++i) work[p++] = static_cast<uint32_t>(i);
    for (std::size_t i = 0; i < n; ++i) {
      if (sa[i] >= k) work[p++] = static_cast<uint32_t>(sa[i] - k);
    }
    // Stable by the first half.
    std::fill(count.begin(), count.begin() + classes + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++count[rank[i] + 1];
    for (std::size_t c = 1; c <= classes; ++c) count[c] += count[c - 1];
    for (std::size_t i = 0; i < n; ++i) sa[count[rank[work[i]]]++] = work[i];
    // New classes.
    const auto second = [&](std::size_t i) -> int64_t { return i + k < n ? rank[i + k] : -1; };
    work[sa[0]] = 0;
    classes = 1;
    for (std::size_t i = 1; i < n; ++i) {
      if (rank[sa[i]] != rank[sa[i - 1]] || second(sa[i]) != second(sa[i - 1])) ++classes;
      work[sa[i]] = classes - 1;
    }
    rank.swap(work);
  }
  return sa;
}

void SubstringIndex::append(std::string_view text) {
  while (!text.empty()) {
    const std::string_view chunk = text.substr(0, kMaxPiece);
    const std::size_t begin = text_.size();
    text_.append(chunk);
    addPiece(begin);
    text.remove_prefix(chunk.size());
  }
}

// The new bytes from `begin` join every smaller piece before them, so that piece
// sizes keep falling from the first piece to the last.
void SubstringIndex::addPiece(std::size_t begin) {
  std::size_t start = begin;
  while (!pieces_.empty()) {
    const Piece& last = pieces_.back();
    const std::size_t size = last.end - last.begin;
    if (size > text_.size() - start || text_.size() - last.begin > kMaxPiece) break;
    start = last.begin;
    pieces_.pop_back();
  }
  Piece piece;
  piece.begin = start;
  piece.end = text_.size();
  piece.suffixes = suffixArray(std::string_view(text_).substr(start, piece.end - start));
  pieces_.push_back(std::move(piece));
}

bool SubstringIndex::occursInside(const Piece& piece, std::string_view pattern) const {
  const std::string_view body = std::string_view(text_).substr(piece.begin, piece.end - piece.begin);
  // The first suffix not below the pattern; it starts with the pattern if any does.
  const auto at = std::lower_bound(
      piece.suffixes.begin(), piece.suffixes.end(), pattern,
      [&](uint32_t offset, std::string_view p) { return body.substr(offset) < p; });
  return at != piece.suffixes.end() && body.substr(*at).substr(0, pattern.size()) == pattern;
}

// An occurrence that starts before `boundary` and ends after it: some j (1 to m - 1)
// where the pattern's first j bytes end the text before the boundary and the rest
// begins the text after it.
bool SubstringIndex::occursAcross(std::size_t boundary, std::string_view pattern,
                                  const std::vector<std::size_t>& border) const {
  const std::size_t m = pattern.size();
  const std::string_view after = std::string_view(text_).substr(boundary, m - 1);
  // z over after + pattern: for position |after| + j, how far pattern[j..] agrees
  // with the text after the boundary.
  std::string joined(after);
  joined.append(pattern);
  const std::vector<std::size_t> z = zFunction(joined);
  // The longest prefix of the pattern that ends the text before the boundary.
  std::size_t j = 0;
  for (std::size_t i = boundary - std::min(boundary, m - 1); i < boundary; ++i) {
    while (j > 0 && text_[i] != pattern[j]) j = border[j - 1];
    if (text_[i] == pattern[j]) ++j;
    if (j == m) return true;  // a whole occurrence before the boundary
  }
  // Every shorter such prefix is a border of it.
  for (; j > 0; j = border[j - 1]) {
    const std::size_t rest = m - j;
    if (rest <= after.size() && std::min(z[after.size() + j], after.size()) >= rest) return true;
  }
  return false;
}

bool SubstringIndex::contains(std::string_view pattern) const {
  if (pattern.empty()) return true;
  const std::vector<std::size_t> border = borders(pattern);
  for (const Piece& piece : pieces_) {
    if (occursInside(piece, pattern)) return true;
    if (pattern.size() > 1 && piece.end < text_.size() &&
        occursAcross(piece.end, pattern, border))
      return true;
  }
  return false;
}

}  // namespace termlynx
