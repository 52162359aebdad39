// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/awk/byte_search.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvocx6::awk {

/// The characters that separate fields. Built once whenever `FS` changes so the field
/// functions test a byte with one table look-up; multi-byte characters of the set are
/// compared whole, through a sorted table, so building and matching stay near linear
/// however long the set is.
class SeparatorSet {
 public:
  /// The set a scanner starts with: space, comma and tab.
  static constexpr std::string_view kDefault = " ,\t";

  /// `stored` is the set as stored (empty stands for "none", which acts as a single space).
  /// When `comparisons` is given, every comparison of two multi-byte characters made
  /// while building is added to it (and by `separatorAt` later), so growth can be
  /// checked by count.
  explicit SeparatorSet(std::string_view stored = kDefault, std::size_t* comparisons = nullptr);

  /// Blanks collapse (runs of spaces join, spaces around another separator are absorbed)
  /// when the effective set holds a space.
  bool blankCollapsing() const { return blankCollapsing_; }
  /// Trailing spaces of a read line are trimmed only when the stored set holds a space;
  /// a set stored as none does not count.
  bool trimsTrailingBlanks() const { return trimsTrailingBlanks_; }
  /// No byte of the set is above 0x7F, so lines can be scanned a byte at a time.
  bool asciiOnly() const { return multiByte_.empty() && !highSingle_; }

  /// The one byte of a set that holds a single ASCII character, else -1.
  int onlyByte() const { return onlyByte_; }

  /// Length of the separator at `p` (0 when the character there is none).
  std::size_t separatorAt(const char* p, const char* end) const;
  /// Number of distinct multi-byte characters in the set.
  std::size_t multiByteCount() const { return multiByte_.size(); }
  /// Table test for a byte that is a whole character (ASCII or a stray high byte).
  bool isSingleByteSeparator(unsigned char c) const { return singles_.contains(c); }
  /// The separators that are one byte each, for the byte searches.
  const ByteSet& singleBytes() const { return singles_; }
  /// The same with both quote characters added, for splitting with quote matching.
  const ByteSet& singleBytesAndQuotes() const { return singlesAndQuotes_; }

 private:
  ByteSet singles_;
  ByteSet singlesAndQuotes_;
  // Multi-byte characters as their bytes packed into one number, lead byte highest,
  // sorted and distinct. The lead byte fixes the length, so no two characters share one.
  std::vector<std::uint32_t> multiByte_;
  std::size_t* comparisons_;
  bool highSingle_ = false;
  int onlyByte_ = -1;
  bool blankCollapsing_ = false;
  bool trimsTrailingBlanks_ = false;
};

}  // namespace qvocx6::awk
