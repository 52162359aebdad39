// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qvocx6/base/export.h"

namespace qvocx6 {

/// A 128-bit class identifier in the platform's layout: written as a 32-bit, two
/// 16-bit little-endian fields and eight bytes.
struct QVOCX6_EXPORT Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  bool isNull() const { return *this == Guid{}; }
  bool operator==(const Guid&) const = default;

  /// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
  std::string toString() const;
  /// Reads the braced form above (braces optional, either case).
  static std::optional<Guid> parse(std::string_view text);
  /// The 16 bytes as stored in a stream.
  std::array<std::uint8_t, 16> toBytes() const;
  static Guid fromBytes(const std::uint8_t* bytes);
};

}  // namespace qvocx6
