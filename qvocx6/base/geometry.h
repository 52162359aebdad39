// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

#include "qvocx6/base/export.h"

namespace qvocx6 {

/// A 64-bit value held to 32 bits: geometry from outside input (extreme positions,
/// huge widths) saturates at the ends instead of overflowing.
constexpr std::int32_t saturate32(std::int64_t v) {
  return v > std::numeric_limits<std::int32_t>::max()   ? std::numeric_limits<std::int32_t>::max()
         : v < std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::min()
                                                         : static_cast<std::int32_t>(v);
}

struct QVOCX6_EXPORT Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const Point&) const = default;
};

struct QVOCX6_EXPORT Size {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  bool operator==(const Size&) const = default;
};

/// A rectangle in pixels: left and top inside, right and bottom just outside.
struct QVOCX6_EXPORT Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  /// Saturated, so a rectangle spanning the whole 32-bit range has the largest width.
  std::int32_t width() const { return saturate32(std::int64_t{right} - left); }
  std::int32_t height() const { return saturate32(std::int64_t{bottom} - top); }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  Rect offset(std::int32_t dx, std::int32_t dy) const {
    return {saturate32(std::int64_t{left} + dx), saturate32(std::int64_t{top} + dy),
            saturate32(std::int64_t{right} + dx), saturate32(std::int64_t{bottom} + dy)};
  }
  bool operator==(const Rect&) const = default;
};

/// A host colour: top bit clear, an RGB value with red in the low byte; top bit set,
/// a system colour named by the low byte.
using OleColor = std::uint32_t;

constexpr OleColor systemColor(std::uint8_t index) {
  return 0x80000000u | index;
}
constexpr bool isSystemColor(OleColor c) {
  return (c & 0x80000000u) != 0;
}

}  // namespace qvocx6
