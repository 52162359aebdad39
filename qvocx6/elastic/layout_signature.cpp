// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/layout_signature.h"

#include <algorithm>

namespace qvocx6::elastic {

// Builds a wrapping checksum, not a unique key. Only the left, top and right of each rectangle are
// added, so a change in the bottoms alone leaves it the same. Unsigned arithmetic keeps the
// overflow well defined before the final cast.
std::int32_t layoutSignature(std::span<const Rect> visibleChildren, Size client) {
  std::uint32_t sum = 0;
  for (const Rect& r : visibleChildren) {
    sum += static_cast<std::uint32_t>(r.left) + static_cast<std::uint32_t>(r.top) +
           static_cast<std::uint32_t>(r.right);
  }
  sum += static_cast<std::uint32_t>(client.cx) + static_cast<std::uint32_t>(client.cy);
  return static_cast<std::int32_t>(sum);
}

// Takes the smaller ratio so the font follows both dimensions: a 100x50 base with a 200x75 client
// gives ratios 2 and 1.5, so size 10 becomes 15. A base with no area returns baseSize unchanged.
double resizedFontSize(double baseSize, Rect baseClient, Rect client) {
  if (baseClient.width() <= 0 || baseClient.height() <= 0) return baseSize;
  const double ratio = std::min(static_cast<double>(client.height()) / baseClient.height(),
                                static_cast<double>(client.width()) / baseClient.width());
  return ratio * baseSize;
}

}  // namespace qvocx6::elastic
