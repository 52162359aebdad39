// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

/// Marks the Qt module's public interface. The module is built with every symbol
/// hidden; what carries this mark is what Qt programs link against.
#if defined(__GNUC__) || defined(__clang__)
#define QVOCX6_QT_EXPORT __attribute__((visibility("default")))
#else
#define QVOCX6_QT_EXPORT
#endif
