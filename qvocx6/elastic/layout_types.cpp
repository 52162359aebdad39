// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/layout_types.h"

#include <cmath>
#include <limits>

namespace qvocx6::elastic {

// Each side moves in by the border, subtracted as a 64-bit negation before saturating. For
// example, client (0,0,100,60) with border 6, esFrameTop and text height 13 gives (6,19,94,54).
Rect innerRect(Rect client, std::int32_t borderWidth, int style, std::int32_t textHeight) {
  Rect r{addSat(client.left, borderWidth), addSat(client.top, borderWidth),
         addSat(client.right, -std::int64_t{borderWidth}),
         addSat(client.bottom, -std::int64_t{borderWidth})};
  if (style == esFrameTop) r.top = addSat(r.top, textHeight);
  if (style == esFrameBottom) r.bottom = addSat(r.bottom, -std::int64_t{textHeight});
  return r;
}

// Infinities fall into the two saturating branches, so only finite in-range values reach the cast,
// which truncates toward zero (2.9 gives 2, -2.9 gives -2).
std::int32_t truncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(v);
}

std::int32_t addSat(std::int64_t a, std::int64_t b) {
  return saturate32(a + b);
}

std::int32_t mulDivSat(std::int64_t a, std::int64_t b, std::int64_t c) {
  if (c == 0) return 0;
  const std::int64_t num = a * b;
  const bool negative = (num < 0) != (c < 0);
  const std::int64_t an = num < 0 ? -num : num;
  const std::int64_t ac = c < 0 ? -c : c;
  // Adding half the divisor before dividing the magnitude rounds halves up, and the sign is put
  // back afterwards: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2 gives -4.
  const std::int64_t q = (an + ac / 2) / ac;
  return addSat(negative ? -q : q, 0);
}

}  // namespace qvocx6::elastic
