// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/enum_info.h"

namespace qvocx6::awk {

/// Codes stored in the scanner's `Error` property (AwkErrorSettings).
#define QV_AWK_ERROR_SETTINGS(X)                                   \
  X(aerNone, 0)                                                    \
  X(aerCantOpen, 1)                                                \
  X(aerLineTooLong, 2)                                             \
  X(aerFieldTooLong, 3)                                            \
  X(aerBadFieldGet, 4) /* writing F with an index outside 0..NF */ \
  X(aerBadFieldSet, 5) /* reading F with an index outside 0..NF */ \
  X(aerSyntax, 6)                                                  \
  X(aerBadToken, 7)                                                \
  X(aerBalance, 8)                                                 \
  X(aerDivBy0, 9)                                                  \
  X(aerDomain, 10)                                                 \
  X(aerSingularity, 11)                                            \
  X(aerOverflow, 12)                                               \
  X(aerPartialLoss, 13)                                            \
  X(aerTotalLoss, 14)                                              \
  X(aerUnderflow, 15)
QV_ENUM(AwkErrorSettings, int16_t, QV_AWK_ERROR_SETTINGS)

/// Longest line the scanner builds when rewriting a field; longer results are refused.
inline constexpr std::size_t kMaxLineBytes = 61999;
/// A line of this many bytes or more is reported as too long.
inline constexpr std::size_t kLineTooLongBytes = 62000;
/// One physical read returns at most this many bytes; longer lines arrive in pieces.
inline constexpr std::size_t kReadLimitBytes = 30999;

}  // namespace qvocx6::awk
