// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace qvocx6::awk {

/// How a maths-library call failed. The C library here reports failures only through
/// errno and floating-point flags, which optimisers may reorder; so each function checks
/// its own arguments and result explicitly instead.
enum class MathError : std::uint8_t {
  none,
  domain,       ///< argument outside the function's domain
  singularity,  ///< pole: Log(0)
  overflow,     ///< finite arguments, infinite result
  partialLoss,  ///< not produced by this library; kept for the code mapping
  totalLoss,    ///< trigonometry of an argument too large to hold any phase
  underflow,    ///< finite non-zero arguments, result below the normal range
};

/// The `Error` code for a maths failure (10..15), 0 for none.
int awkErrorCode(MathError e);

struct MathResult {
  double value;
  MathError error;
};

/// The functions of the evaluator's table, in table order.
enum class MathFunction : std::uint8_t {
  Abs,
  Sin,
  Cos,
  Tan,
  Atn,
  Log,
  Exp,
  Sqr,
  Int,
  Frac,
  Ceil,
  Floor,
  Log10,
};
inline constexpr int kMathFunctionCount = 13;
/// The name of each function, indexed by MathFunction.
extern const std::string_view kMathFunctionNames[kMathFunctionCount];

/// Applies a table function; a failing call has value 0.
MathResult applyFunction(MathFunction f, double x);
/// The library power function with its failures classified; a failing call has value 0.
MathResult libraryPower(double base, double exponent);

/// Int: truncation toward zero, reduced to a 32-bit signed integer (the low 32 bits of
/// the truncated value, so large arguments wrap instead of being undefined).
double truncateToInt32(double x);

}  // namespace qvocx6::awk
