// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "qvocx6/base/export.h"

namespace qvocx6 {

/// Result of every call across a component interface, numbered like the platform's
/// HRESULTs: zero or positive is success, negative (top bit set) is failure.
using Status = std::int32_t;

[[nodiscard]] constexpr Status statusFromBits(std::uint32_t bits) {
  return static_cast<Status>(bits);
}

inline constexpr Status kOk = 0;
inline constexpr Status kFalse = 1;

// Standard control errors (facility "control", code = the error number).
inline constexpr Status kInvalidPropertyValue = statusFromBits(0x800A017C);       // 380
inline constexpr Status kInvalidPropertyArrayIndex = statusFromBits(0x800A017D);  // 381
inline constexpr Status kSetNotSupported = statusFromBits(0x800A017F);            // 383
inline constexpr Status kGetNotSupported = statusFromBits(0x800A018A);            // 394

// Dispatch failures.
inline constexpr Status kMemberNotFound = statusFromBits(0x80020003);
inline constexpr Status kTypeMismatch = statusFromBits(0x80020005);
inline constexpr Status kUnknownName = statusFromBits(0x80020006);
inline constexpr Status kOverflow = statusFromBits(0x8002000A);
inline constexpr Status kBadIndex = statusFromBits(0x8002000B);
inline constexpr Status kBadParamCount = statusFromBits(0x8002000E);
inline constexpr Status kParamNotOptional = statusFromBits(0x8002000F);

// General failures.
inline constexpr Status kNotImplemented = statusFromBits(0x80004001);
inline constexpr Status kNoInterface = statusFromBits(0x80004002);
inline constexpr Status kPointer = statusFromBits(0x80004003);
inline constexpr Status kFail = statusFromBits(0x80004005);
inline constexpr Status kUnexpected = statusFromBits(0x8000FFFF);
inline constexpr Status kOutOfMemory = statusFromBits(0x8007000E);
inline constexpr Status kInvalidArg = statusFromBits(0x80070057);

// Persistence failures: a stream that ends early or holds a value that cannot be
// decoded, and a bag entry that is not there.
inline constexpr Status kReadFault = statusFromBits(0x8003001E);
inline constexpr Status kInvalidData = statusFromBits(0x8007000D);
inline constexpr Status kEntryNotFound = statusFromBits(0x80070490);

constexpr bool succeeded(Status s) {
  return s >= 0;
}
constexpr bool failed(Status s) {
  return s < 0;
}

/// A status built from a control error number (380, 381, 394, ...).
[[nodiscard]] constexpr Status controlError(int number) {
  return statusFromBits(0x800A0000u | (static_cast<std::uint32_t>(number) & 0xFFFFu));
}

/// The control error number carried by a status of the control facility, else 0.
constexpr int controlErrorNumber(Status s) {
  const auto bits = static_cast<std::uint32_t>(s);
  return (bits & 0xFFFF0000u) == 0x800A0000u ? static_cast<int>(bits & 0xFFFFu) : 0;
}

/// "380" for a control error, else the status in hexadecimal ("0x80020005").
QVOCX6_EXPORT std::string describeStatus(Status s);

}  // namespace qvocx6
