// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/units.h"

#include <cstdlib>

namespace qvocx6 {

std::int32_t mulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t{a} * b;
  const bool negative = (product < 0) != (c < 0);
  const std::uint64_t num = static_cast<std::uint64_t>(product < 0 ? -product : product);
  const std::uint64_t den = static_cast<std::uint64_t>(c < 0 ? -std::int64_t{c} : std::int64_t{c});
  // Adding half the divisor rounds halves away from zero on the magnitude: a=3, b=1, c=-2 gives
  // (3+1)/2 = 2, returned as -2.
  const std::uint64_t q = (num + den / 2) / den;
  // The negative bound is one larger because -2147483648 fits in 32 bits.
  if (q > (negative ? 2147483648ull : 2147483647ull)) return -1;
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(q))
                  : static_cast<std::int32_t>(q);
}

}  // namespace qvocx6
