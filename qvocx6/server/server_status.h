// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/base/status.h"

namespace qvocx6 {

// Results of the server's entry points besides the general ones (kOk, kFalse,
// kOutOfMemory, kInvalidArg, kNoInterface, kUnexpected).

/// The library does not provide the class asked for.
inline constexpr Status kClassNotAvailable = statusFromBits(0x80040111);
/// A name that is no ProgID of a known class.
inline constexpr Status kInvalidClassString = statusFromBits(0x800401F3);
/// Registration or unregistration of the type library failed.
inline constexpr Status kSelfRegTypeLib = statusFromBits(0x80040200);
/// Registration or unregistration of the classes failed (registry file missing,
/// unreadable, not a registry, or not writable); the file is left as it was.
inline constexpr Status kSelfRegClass = statusFromBits(0x80040201);

}  // namespace qvocx6
