// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/math_functions.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace qvocx6::awk {

namespace {
// Beyond pi * 2^52 a double no longer carries any phase information for the
// trigonometric functions: their result is noise, reported as total loss.
constexpr double kTotalLossThreshold = 1.41484755040568800000e+16;

// Every result passes through these two helpers; a failure always carries the value 0, whatever
// its kind.
MathResult ok(double v) {
  return {v, MathError::none};
}
MathResult failed(MathError e) {
  return {0.0, e};
}

// An infinite argument is a domain error, and a finite one above the threshold is refused before
// `fn` runs. A NaN passes both tests and goes to `fn` unchanged.
MathResult trig(double (*fn)(double), double x) {
  if (std::isinf(x)) return failed(MathError::domain);
  if (std::fabs(x) > kTotalLossThreshold) return failed(MathError::totalLoss);
  return ok(fn(x));
}

// Negative arguments are a domain error and zero is a pole; -0 compares equal to 0, so it is a
// pole too. A NaN fails both compares and reaches `fn`.
MathResult logarithm(double (*fn)(double), double x) {
  if (x < 0) return failed(MathError::domain);
  if (x == 0) return failed(MathError::singularity);
  return ok(fn(x));
}
}  // namespace

// Must keep the order of MathFunction, since an enumerator's value indexes this array.
const std::string_view kMathFunctionNames[kMathFunctionCount] = {
    "Abs", "Sin", "Cos", "Tan", "Atn", "Log", "Exp", "Sqr", "Int", "Frac", "Ceil", "Floor", "Log10",
};

// Maps the error kinds, in declaration order from domain, onto the consecutive codes 10 to 15.
int awkErrorCode(MathError e) {
  switch (e) {
    case MathError::none:
      return 0;
    case MathError::domain:
      return 10;
    case MathError::singularity:
      return 11;
    case MathError::overflow:
      return 12;
    case MathError::partialLoss:
      return 13;
    case MathError::totalLoss:
      return 14;
    case MathError::underflow:
      return 15;
  }
  return 0;
}

// Example: -1.5 truncates to -1, fmod keeps the sign, giving -1, and the result is -1. Another:
// 2147483648 stays 2147483648 after fmod and wraps to -2147483648.
double truncateToInt32(double x) {
  // Reduce modulo 2^32 first so the conversion below is always defined.
  const double t = std::fmod(std::trunc(x), 4294967296.0);
  // After fmod, `t` lies strictly between -2^32 and 2^32, so it fits int64. Going through int64
  // first lets a negative `t` reach uint32 by modular conversion.
  const auto low = static_cast<std::uint32_t>(static_cast<std::int64_t>(t));
  return static_cast<double>(static_cast<std::int32_t>(low));
}

MathResult applyFunction(MathFunction f, double x) {
  switch (f) {
    case MathFunction::Abs:
      return ok(std::fabs(x));
    case MathFunction::Sin:
      return trig(static_cast<double (*)(double)>(std::sin), x);
    case MathFunction::Cos:
      return trig(static_cast<double (*)(double)>(std::cos), x);
    case MathFunction::Tan:
      return trig(static_cast<double (*)(double)>(std::tan), x);
    case MathFunction::Atn:
      return ok(std::atan(x));
    case MathFunction::Log:
      return logarithm(static_cast<double (*)(double)>(std::log), x);
    case MathFunction::Log10:
      return logarithm(static_cast<double (*)(double)>(std::log10), x);
    // Overflow and underflow are reported only for a finite `x`. Exp of infinity and of minus
    // infinity comes back as a plain result. A large negative `x` such as -1000 gives 0, below
    // DBL_MIN, so it fails as underflow.
    case MathFunction::Exp: {
      const double r = std::exp(x);
      if (std::isfinite(x) && std::isinf(r)) return failed(MathError::overflow);
      if (std::isfinite(x) && r < DBL_MIN) return failed(MathError::underflow);
      return ok(r);
    }
    case MathFunction::Sqr:
      if (x < 0) return failed(MathError::domain);
      return ok(std::sqrt(x));
    // NaN and infinities are refused here because fmod of an infinity is NaN, and converting a NaN
    // to an integer is undefined.
    case MathFunction::Int:
      if (!std::isfinite(x)) return failed(MathError::domain);
      return ok(truncateToInt32(x));
    // Example: 3.75 gives 3.75 - 3 = 0.75, and -3.75 gives -0.75, so the sign follows `x`.
    case MathFunction::Frac:
      if (!std::isfinite(x)) return failed(MathError::domain);
      return ok(x - truncateToInt32(x));
    case MathFunction::Ceil:
      return ok(std::ceil(x));
    case MathFunction::Floor:
      return ok(std::floor(x));
  }
  return ok(0.0);
}

// The checks apply only when both arguments are finite. (-8)^0.5 is a domain error and 0^-1 is a
// pole. Underflow requires a non-zero base, because 0 to a positive power is rightly 0, while
// 10^-400 yields 0 and fails.
MathResult libraryPower(double base, double exponent) {
  const bool finite = std::isfinite(base) && std::isfinite(exponent);
  if (finite && base < 0 && exponent != std::trunc(exponent)) return failed(MathError::domain);
  if (finite && base == 0 && exponent < 0) return failed(MathError::singularity);
  const double r = std::pow(base, exponent);
  if (finite && std::isinf(r)) return failed(MathError::overflow);
  if (finite && base != 0 && std::fabs(r) < DBL_MIN) return failed(MathError::underflow);
  return ok(r);
}

}  // namespace qvocx6::awk
