// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/separator_set.h"

#include "qvocx6/awk/utf8_text.h"

#include <algorithm>

namespace qvocx6::awk {

namespace {

// Packs the character's bytes into one key with the lead byte highest, so the two bytes C3 A9 give
// 0xC3A9; charLength caps n at 4, so every key fits in 32 bits.
std::uint32_t packedChar(const char* p, std::size_t n) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < n; ++i) key = key << 8 | static_cast<unsigned char>(p[i]);
  return key;
}

// A set this small is searched front to back; larger ones by halving.
constexpr std::size_t kLinearSearchMax = 8;

}  // namespace

SeparatorSet::SeparatorSet(std::string_view stored, std::size_t* comparisons)
    : comparisons_(comparisons) {
  // Tested on the stored set, not the effective one, so an empty stored set acts as a space for
  // splitting but does not trim trailing blanks.
  trimsTrailingBlanks_ = stored.find(' ') != std::string_view::npos;
  const std::string_view effective = stored.empty() ? std::string_view(" ") : stored;
  const char* p = effective.data();
  const char* end = p + effective.size();
  while (p < end) {
    const std::size_t n = charLength(p, end);
    if (n == 1) {
      const auto c = static_cast<unsigned char>(*p);
      singles_.add(c);
      // A byte at or above 0x80 that is a character on its own still rules out byte-at-a-time
      // scanning.
      if (c >= 0x80) highSingle_ = true;
    } else {
      multiByte_.push_back(packedChar(p, n));
    }
    p += n;
  }
  // Only comparisons made by the sort are counted; the equality tests of std::unique below are
  // not.
  const auto less = [this](std::uint32_t a, std::uint32_t b) {
    if (comparisons_ != nullptr) ++*comparisons_;
    return a < b;
  };
  std::sort(multiByte_.begin(), multiByte_.end(), less);
  multiByte_.erase(std::unique(multiByte_.begin(), multiByte_.end()), multiByte_.end());
  multiByte_.shrink_to_fit();
  // Copied before the quotes are added, so quotes never count as separators in singles_.
  singlesAndQuotes_ = singles_;
  singlesAndQuotes_.add('"');
  singlesAndQuotes_.add('\'');
  blankCollapsing_ = singles_.contains(' ');
  // Set only for a set of exactly one ASCII byte: stored "," gives ',' and an empty stored set
  // gives ' '.
  if (effective.size() == 1 && static_cast<unsigned char>(effective[0]) < 0x80)
    onlyByte_ = static_cast<unsigned char>(effective[0]);
}

std::size_t SeparatorSet::separatorAt(const char* p, const char* end) const {
  const std::size_t n = charLength(p, end);
  // A one-byte character is answered by the table alone, without touching multiByte_.
  if (n == 1) return singles_.contains(static_cast<unsigned char>(*p)) ? 1 : 0;
  const std::uint32_t key = packedChar(p, n);
  const auto less = [this](std::uint32_t a, std::uint32_t b) {
    if (comparisons_ != nullptr) ++*comparisons_;
    return a < b;
  };
  // Each probe of the short table counts as one comparison.
  if (multiByte_.size() <= kLinearSearchMax) {
    for (const std::uint32_t sep : multiByte_) {
      if (comparisons_ != nullptr) ++*comparisons_;
      if (sep == key) return n;
    }
    return 0;
  }
  // Valid because the constructor leaves multiByte_ sorted and distinct.
  return std::binary_search(multiByte_.begin(), multiByte_.end(), key, less) ? n : 0;
}

}  // namespace qvocx6::awk
