#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qvocx6::awk {

/// The characters that separate fields. Built once whenever `FS` changes so the field
/// functions test a byte with one table look-up; multi-byte characters of the set are
/// compared whole.
class SeparatorSet {
 public:
  /// The set a scanner starts with: space, comma and tab.
  static constexpr std::string_view kDefault = " ,\t";

  /// `stored` is the set as stored (empty stands for "none", which acts as a single space).
  explicit SeparatorSet(std::string_view stored = kDefault);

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
  /// Table test for a byte that is a whole character (ASCII or a stray high byte).
  bool isSingleByteSeparator(unsigned char c) const { return table_[c]; }

 private:
  std::array<bool, 256> table_{};
  std::vector<std::string> multiByte_;
  bool highSingle_ = false;
  int onlyByte_ = -1;
  bool blankCollapsing_ = false;
  bool trimsTrailingBlanks_ = false;
};

}  // namespace qvocx6::awk
