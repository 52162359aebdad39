// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace termlynx {

/// Answers "does this text occur anywhere in what was appended so far?" while the
/// text grows. The exports test every new item against all the text they have
/// written before it; rescanning that text per item would make a large export
/// quadratic.
///
/// The text is held in a few pieces of decreasing size, each with a suffix array of
/// its own (32-bit offsets within the piece, so about five bytes per byte of text).
/// An append adds a piece and merges it with the smaller pieces before it, so each
/// byte is sorted again only when its piece at least doubles: appending n bytes
/// costs O(n log² n). A search looks for the pattern inside each piece (binary
/// search) and across each piece's end (a prefix-function and a Z-function pass
/// over the pattern), O(m log² n) for a pattern of m bytes.
class SubstringIndex {
 public:
  void append(std::string_view text);
  /// True when `pattern` occurs in the text appended so far; the empty pattern
  /// always occurs.
  bool contains(std::string_view pattern) const;

 private:
  struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::vector<uint32_t> suffixes;  // offsets from `begin`, in sorted order
  };
  void addPiece(std::size_t begin);
  bool occursInside(const Piece& piece, std::string_view pattern) const;
  bool occursAcross(std::size_t boundary, std::string_view pattern,
                    const std::vector<std::size_t>& border) const;

  std::string text_;
  std::vector<Piece> pieces_;
};

/// The suffix array of `text`: the start offsets of its suffixes in ascending order,
/// a suffix that is a prefix of another first. O(n log n) by prefix doubling.
std::vector<uint32_t> suffixArray(std::string_view text);

}  // namespace termlynx
