// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace qvocx6::awk {

/// Codes stored in the scanner's `Error` property (AwkErrorSettings).
enum AwkErrorSettings : int16_t {
  aerNone = 0,
  aerCantOpen = 1,
  aerLineTooLong = 2,
  aerFieldTooLong = 3,
  aerBadFieldGet = 4,  ///< writing F with an index outside 0..NF
  aerBadFieldSet = 5,  ///< reading F with an index outside 0..NF
  aerSyntax = 6,
  aerBadToken = 7,
  aerBalance = 8,
  aerDivBy0 = 9,
  aerDomain = 10,
  aerSingularity = 11,
  aerOverflow = 12,
  aerPartialLoss = 13,
  aerTotalLoss = 14,
  aerUnderflow = 15,
};

/// Longest line the scanner builds when rewriting a field; longer results are refused.
inline constexpr std::size_t kMaxLineBytes = 61999;
/// A line of this many bytes or more is reported as too long.
inline constexpr std::size_t kLineTooLongBytes = 62000;
/// One physical read returns at most this many bytes; longer lines arrive in pieces.
inline constexpr std::size_t kReadLimitBytes = 30999;

}  // namespace qvocx6::awk
