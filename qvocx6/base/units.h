// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/export.h"

namespace qvocx6 {

inline constexpr std::int32_t kTwipsPerInch = 1440;
inline constexpr std::int32_t kHimetricPerInch = 2540;

/// a * b / c in 64-bit arithmetic, rounded to nearest with halves away from zero;
/// -1 when c is 0 or the result does not fit in 32 bits (the platform's contract).
QVOCX6_EXPORT std::int32_t mulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

/// Pixels per inch, horizontally and vertically.
struct QVOCX6_EXPORT Resolution {
  std::int32_t x = 96;
  std::int32_t y = 96;
  bool operator==(const Resolution&) const = default;
};

// Horizontal quantities use the horizontal resolution, vertical ones the vertical.
inline std::int32_t pixelsFromTwipsX(std::int32_t twips, Resolution r) {
  return mulDiv(r.x, twips, kTwipsPerInch);
}
inline std::int32_t pixelsFromTwipsY(std::int32_t twips, Resolution r) {
  return mulDiv(r.y, twips, kTwipsPerInch);
}
inline std::int32_t twipsFromPixelsX(std::int32_t pixels, Resolution r) {
  return mulDiv(pixels, kTwipsPerInch, r.x);
}
inline std::int32_t twipsFromPixelsY(std::int32_t pixels, Resolution r) {
  return mulDiv(pixels, kTwipsPerInch, r.y);
}
inline std::int32_t himetricFromPixelsX(std::int32_t pixels, Resolution r) {
  return mulDiv(pixels, kHimetricPerInch, r.x);
}
inline std::int32_t himetricFromPixelsY(std::int32_t pixels, Resolution r) {
  return mulDiv(pixels, kHimetricPerInch, r.y);
}
inline std::int32_t pixelsFromHimetricX(std::int32_t himetric, Resolution r) {
  return mulDiv(himetric, r.x, kHimetricPerInch);
}
inline std::int32_t pixelsFromHimetricY(std::int32_t himetric, Resolution r) {
  return mulDiv(himetric, r.y, kHimetricPerInch);
}

}  // namespace qvocx6
