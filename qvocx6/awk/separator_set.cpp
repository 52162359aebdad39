#include "qvocx6/awk/separator_set.h"

#include "qvocx6/awk/utf8_text.h"

#include <algorithm>

namespace qvocx6::awk {

SeparatorSet::SeparatorSet(std::string_view stored) {
  trimsTrailingBlanks_ = stored.find(' ') != std::string_view::npos;
  const std::string_view effective = stored.empty() ? std::string_view(" ") : stored;
  const char* p = effective.data();
  const char* end = p + effective.size();
  while (p < end) {
    const std::size_t n = charLength(p, end);
    if (n == 1) {
      const auto c = static_cast<unsigned char>(*p);
      table_[c] = true;
      if (c >= 0x80) highSingle_ = true;
    } else {
      std::string ch(p, n);
      if (std::find(multiByte_.begin(), multiByte_.end(), ch) == multiByte_.end())
        multiByte_.push_back(std::move(ch));
    }
    p += n;
  }
  blankCollapsing_ = table_[static_cast<unsigned char>(' ')];
  if (effective.size() == 1 && static_cast<unsigned char>(effective[0]) < 0x80)
    onlyByte_ = static_cast<unsigned char>(effective[0]);
}

std::size_t SeparatorSet::separatorAt(const char* p, const char* end) const {
  const std::size_t n = charLength(p, end);
  if (n == 1) return table_[static_cast<unsigned char>(*p)] ? 1 : 0;
  const std::string_view ch(p, n);
  for (const std::string& sep : multiByte_)
    if (sep == ch) return n;
  return 0;
}

}  // namespace qvocx6::awk
