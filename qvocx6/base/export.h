// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

/// Marks the library's public interface. The library is built with every symbol
/// hidden (-fvisibility=hidden); what carries this mark is what hosts and the Qt
/// module link against. Outside the library's own build the mark is harmless.
#if defined(__GNUC__) || defined(__clang__)
#define QVOCX6_EXPORT __attribute__((visibility("default")))
#else
#define QVOCX6_EXPORT
#endif
