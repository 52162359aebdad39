// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/variant.h"

#include "qvocx6/base/ascii_case.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qvocx6 {
namespace {

// Currency is an integer count of ten-thousandths, so 1.5 is held as 15000.
constexpr std::int64_t kCyScale = 10000;

// A source value reduced to what a numeric conversion needs: an exact integer,
// a currency (scaled integer) or a real.
struct Number {
  // Integer and Currency keep their value in `integer`, Real in `real`.
  enum Kind { Integer, Currency, Real } kind = Integer;
  std::int64_t integer = 0;
  double real = 0.0;
};

// Only spaces and tabs are trimmed; other whitespace stays and makes the parse fail with
// kTypeMismatch.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

Status parseNumber(std::string_view text, Number& out) {
  text = trimBlanks(text);
  // Either word, in any case, becomes the integer -1 or 0, so "TRUE" converts to I2 -1.
  if (equalsIgnoreCase(text, "true")) {
    out = {Number::Integer, kVariantTrue, 0.0};
    return kOk;
  }
  if (equalsIgnoreCase(text, "false")) {
    out = {Number::Integer, kVariantFalse, 0.0};
    return kOk;
  }
  // std::from_chars takes no leading plus, so one is dropped; a lone "+" or blank text is a type
  // mismatch.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return kTypeMismatch;
  double v = 0.0;
  // The text parses as a double, so "2.5" and "1e3" are accepted; rounding to an integer happens
  // later in toInteger.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed ("12abc" fails); checked first, so a bare "1e999" reaches the
  // out-of-range test and gives kOverflow.
  if (ptr != text.data() + text.size()) return kTypeMismatch;
  if (ec == std::errc::result_out_of_range) return kOverflow;
  if (ec != std::errc()) return kTypeMismatch;
  // Even "42" becomes a Real, so integer targets always pass through roundHalfEven and the double
  // range check.
  out = {Number::Real, 0, v};
  return kOk;
}

// Empty reads as 0, Bool as -1 or 0, Date as its day number; Null, Error, Dispatch and other types
// fail with kTypeMismatch.
Status toNumber(const Variant& v, Number& out) {
  switch (v.type()) {
    case VarType::Empty:
      out = {Number::Integer, 0, 0.0};
      return kOk;
    case VarType::I2:
      out = {Number::Integer, v.i2Value(), 0.0};
      return kOk;
    case VarType::I4:
      out = {Number::Integer, v.i4Value(), 0.0};
      return kOk;
    case VarType::UI1:
      out = {Number::Integer, v.ui1Value(), 0.0};
      return kOk;
    case VarType::UI4:
      out = {Number::Integer, v.ui4Value(), 0.0};
      return kOk;
    case VarType::Bool:
      out = {Number::Integer, v.boolValue() ? -1 : 0, 0.0};
      return kOk;
    case VarType::R4:
      out = {Number::Real, 0, v.r4Value()};
      return kOk;
    case VarType::R8:
      out = {Number::Real, 0, v.r8Value()};
      return kOk;
    case VarType::Date:
      out = {Number::Real, 0, v.dateValue()};
      return kOk;
    case VarType::Cy:
      out = {Number::Currency, v.cyValue(), 0.0};
      return kOk;
    case VarType::BStr:
      return parseNumber(v.strValue(), out);
    default:
      return kTypeMismatch;
  }
}

// Round half to even, as the platform's conversions do.
double roundHalfEven(double v) {
  // For an exact half, halving, rounding and doubling picks the even neighbour: 2.5 gives
  // 2*round(1.25) = 2, 3.5 gives 4, -2.5 gives -2.
  const double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
  return r;
}

// Division truncates toward zero and the remainder keeps the dividend's sign, so its doubled
// magnitude is compared with one unit: 25000 (2.5) stays 2, 35000 gives 4, -15000 gives -2.
std::int64_t cyRoundToInteger(std::int64_t scaled) {
  std::int64_t q = scaled / kCyScale;
  const std::int64_t r = scaled % kCyScale;
  const std::int64_t twice = 2 * (r < 0 ? -r : r);
  if (twice > kCyScale || (twice == kCyScale && (q % 2) != 0)) q += (scaled < 0 ? -1 : 1);
  return q;
}

// The number as an integer, rounded; fails when it does not fit in [lo, hi].
Status toInteger(const Number& n, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  std::int64_t v = 0;
  switch (n.kind) {
    case Number::Integer:
      v = n.integer;
      break;
    case Number::Currency:
      v = cyRoundToInteger(n.integer);
      break;
    case Number::Real: {
      if (!std::isfinite(n.real)) return kOverflow;
      const double r = roundHalfEven(n.real);
      // Checked on the double before the cast, since converting an out-of-range double to int64 is
      // undefined; every bound used is exactly representable.
      if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return kOverflow;
      v = static_cast<std::int64_t>(r);
      break;
    }
  }
  // Covers Integer and Currency kinds: I4 40000 to I2 fails, and True (-1) to UI1 or UI4 fails
  // since those ranges start at 0.
  if (v < lo || v > hi) return kOverflow;
  out = v;
  return kOk;
}

// Currency divides by the scale, so 15000 becomes 1.5.
double toReal(const Number& n) {
  switch (n.kind) {
    case Number::Integer:
      return static_cast<double>(n.integer);
    case Number::Currency:
      return static_cast<double>(n.integer) / kCyScale;
    case Number::Real:
      return n.real;
  }
  return 0.0;
}

Status toCurrency(const Number& n, std::int64_t& out) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  switch (n.kind) {
    case Number::Currency:
      out = n.integer;
      return kOk;
    case Number::Integer:
      // Checked before multiplying so the product cannot overflow; integers beyond about 9.22e14
      // in magnitude fail.
      if (n.integer > kMax / kCyScale || n.integer < -(kMax / kCyScale)) return kOverflow;
      out = n.integer * kCyScale;
      return kOk;
    case Number::Real: {
      if (!std::isfinite(n.real)) return kOverflow;
      // Fractions finer than a ten-thousandth are rounded half to even away.
      const double scaled = roundHalfEven(n.real * kCyScale);
      // The constant is 2^63 as a double; magnitudes at or above it do not fit in int64, -2^63
      // included.
      if (std::fabs(scaled) >= 9.2233720368547758e18) return kOverflow;
      out = static_cast<std::int64_t>(scaled);
      return kOk;
    }
  }
  return kTypeMismatch;
}

// Currency tests its scaled integer, so 0.0001 (stored as 1) is non-zero and converts to True.
bool isZero(const Number& n) {
  return n.kind == Number::Real ? n.real == 0.0 : n.integer == 0;
}

// Bool prints as "True"/"False", not -1/0; Date prints its day number; Empty gives an empty
// string.
Status formatValue(const Variant& v, std::string& out) {
  switch (v.type()) {
    case VarType::Empty:
      out.clear();
      return kOk;
    case VarType::I2:
      out = std::to_string(v.i2Value());
      return kOk;
    case VarType::I4:
      out = std::to_string(v.i4Value());
      return kOk;
    case VarType::UI1:
      out = std::to_string(v.ui1Value());
      return kOk;
    case VarType::UI4:
      out = std::to_string(v.ui4Value());
      return kOk;
    case VarType::R4:
      out = formatFloat(v.r4Value());
      return kOk;
    case VarType::R8:
      out = formatDouble(v.r8Value());
      return kOk;
    case VarType::Date:
      out = formatDouble(v.dateValue());
      return kOk;
    case VarType::Cy:
      out = formatCurrency(v.cyValue());
      return kOk;
    case VarType::Bool:
      out = v.boolValue() ? "True" : "False";
      return kOk;
    case VarType::BStr:
      out = v.strValue();
      return kOk;
    default:
      return kTypeMismatch;
  }
}

}  // namespace

// Codes that match no enumerator fall out of the switch and give false; Variant (12) gives false
// as well.
bool isKnownVarType(std::uint16_t code) {
  switch (static_cast<VarType>(code)) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Cy:
    case VarType::Date:
    case VarType::BStr:
    case VarType::Dispatch:
    case VarType::Error:
    case VarType::Bool:
    case VarType::UI1:
    case VarType::UI4:
      return true;
    case VarType::Variant:
      return false;
  }
  return false;
}

std::string_view varTypeName(VarType t) {
  switch (t) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::I2:
      return "I2";
    case VarType::I4:
      return "I4";
    case VarType::R4:
      return "R4";
    case VarType::R8:
      return "R8";
    case VarType::Cy:
      return "Cy";
    case VarType::Date:
      return "Date";
    case VarType::BStr:
      return "BStr";
    case VarType::Dispatch:
      return "Dispatch";
    case VarType::Error:
      return "Error";
    case VarType::Bool:
      return "Bool";
    case VarType::Variant:
      return "Variant";
    case VarType::UI1:
      return "UI1";
    case VarType::UI4:
      return "UI4";
  }
  return "?";
}

// Starts from a default Variant, so every slot but the tag is zero or empty.
Variant Variant::tagged(VarType type) {
  Variant v;
  v.type_ = type;
  return v;
}
// All integer-like kinds, Bool, Error and Cy included, sit widened in int_; the typed accessors
// narrow it back.
Variant Variant::withInt(VarType type, std::int64_t x) {
  Variant v = tagged(type);
  v.int_ = x;
  return v;
}
Variant Variant::withReal(VarType type, double x) {
  Variant v = tagged(type);
  v.real_ = x;
  return v;
}
Variant Variant::null() {
  return tagged(VarType::Null);
}
Variant Variant::i2(std::int16_t x) {
  return withInt(VarType::I2, x);
}
Variant Variant::i4(std::int32_t x) {
  return withInt(VarType::I4, x);
}
Variant Variant::r4(float x) {
  return withReal(VarType::R4, x);
}
Variant Variant::r8(double x) {
  return withReal(VarType::R8, x);
}
Variant Variant::cy(std::int64_t scaled) {
  return withInt(VarType::Cy, scaled);
}
Variant Variant::date(double x) {
  return withReal(VarType::Date, x);
}
// Stored as -1 or 0; boolValue tests for non-zero.
Variant Variant::boolean(bool x) {
  return withInt(VarType::Bool, x ? kVariantTrue : kVariantFalse);
}
Variant Variant::error(Status x) {
  return withInt(VarType::Error, x);
}
Variant Variant::ui1(std::uint8_t x) {
  return withInt(VarType::UI1, x);
}
Variant Variant::ui4(std::uint32_t x) {
  return withInt(VarType::UI4, x);
}
Variant Variant::object(DispatchPtr x) {
  Variant v = tagged(VarType::Dispatch);
  v.obj_ = std::move(x);
  return v;
}

// Order decides the result: an unchanged type or a Variant target copies even Null, Error or
// Dispatch, and an Empty target always succeeds, before those are refused. Example: "  2.5 " to I2
// trims, parses Real 2.5 and rounds to I2 2.
Status Variant::changeType(VarType to, Variant& out) const {
  if (to == type_ || to == VarType::Variant) {
    out = *this;
    return kOk;
  }
  if (to == VarType::Empty) {
    out = Variant();
    return kOk;
  }
  if (type_ == VarType::Null || to == VarType::Null || to == VarType::Error ||
      type_ == VarType::Error || type_ == VarType::Dispatch) {
    return kTypeMismatch;
  }
  // Only Empty converts to Dispatch, giving an object value with no object.
  if (to == VarType::Dispatch) {
    if (type_ != VarType::Empty) return kTypeMismatch;
    out = Variant::object(nullptr);
    return kOk;
  }
  // Example: Cy 15000 becomes the string "1.5".
  if (to == VarType::BStr) {
    std::string s;
    if (const Status st = formatValue(*this, s); failed(st)) return st;
    out = Variant(std::move(s));
    return kOk;
  }

  Number n;
  if (const Status st = toNumber(*this, n); failed(st)) return st;
  std::int64_t i = 0;
  Status st = kOk;
  switch (to) {
    // Any non-zero number gives True; "0" gives False, while "abc" already failed in toNumber.
    case VarType::Bool:
      out = Variant::boolean(!isZero(n));
      return kOk;
    case VarType::I2:
      st = toInteger(n, INT16_MIN, INT16_MAX, i);
      if (succeeded(st)) out = Variant::i2(static_cast<std::int16_t>(i));
      return st;
    case VarType::I4:
      st = toInteger(n, INT32_MIN, INT32_MAX, i);
      if (succeeded(st)) out = Variant::i4(static_cast<std::int32_t>(i));
      return st;
    case VarType::UI1:
      st = toInteger(n, 0, UINT8_MAX, i);
      if (succeeded(st)) out = Variant::ui1(static_cast<std::uint8_t>(i));
      return st;
    case VarType::UI4:
      st = toInteger(n, 0, UINT32_MAX, i);
      if (succeeded(st)) out = Variant::ui4(static_cast<std::uint32_t>(i));
      return st;
    case VarType::R4: {
      const double d = toReal(n);
      // Finite values beyond the float range, such as 1e39, fail; infinities and NaN pass to the
      // cast unchanged.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return kOverflow;
      out = Variant::r4(static_cast<float>(d));
      return kOk;
    }
    case VarType::R8:
      out = Variant::r8(toReal(n));
      return kOk;
    case VarType::Date:
      out = Variant::date(toReal(n));
      return kOk;
    case VarType::Cy:
      st = toCurrency(n, i);
      if (succeeded(st)) out = Variant::cy(i);
      return st;
    default:
      return kTypeMismatch;
  }
}

// Each of these writes `out` only on success; on failure it keeps its old value.
Status Variant::toInt16(std::int16_t& out) const {
  Variant v;
  const Status st = changeType(VarType::I2, v);
  if (succeeded(st)) out = v.i2Value();
  return st;
}
Status Variant::toInt32(std::int32_t& out) const {
  Variant v;
  const Status st = changeType(VarType::I4, v);
  if (succeeded(st)) out = v.i4Value();
  return st;
}
Status Variant::toDouble(double& out) const {
  Variant v;
  const Status st = changeType(VarType::R8, v);
  if (succeeded(st)) out = v.r8Value();
  return st;
}
Status Variant::toFloat(float& out) const {
  Variant v;
  const Status st = changeType(VarType::R4, v);
  if (succeeded(st)) out = v.r4Value();
  return st;
}
Status Variant::toBool(bool& out) const {
  Variant v;
  const Status st = changeType(VarType::Bool, v);
  if (succeeded(st)) out = v.boolValue();
  return st;
}
Status Variant::toString(std::string& out) const {
  Variant v;
  const Status st = changeType(VarType::BStr, v);
  if (succeeded(st)) out = v.strValue();
  return st;
}

// Only the slot the type uses is compared: a NaN is unequal to itself, 0.0 equals -0.0, and two
// values with no object are equal.
bool Variant::operator==(const Variant& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case VarType::R4:
    case VarType::R8:
    case VarType::Date:
      return real_ == other.real_;
    case VarType::BStr:
      return str_ == other.str_;
    case VarType::Dispatch:
      return obj_ == other.obj_;
    default:
      return int_ == other.int_;
  }
}

// to_chars writes no terminator, so the string runs from the buffer start to res.ptr.
std::string formatDouble(double v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string formatFloat(float v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string formatCurrency(std::int64_t scaled) {
  const bool negative = scaled < 0;
  // Work in unsigned so the most negative value has a magnitude too.
  const std::uint64_t mag =
      negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  // The whole part comes from the magnitude, so -1 (that is -0.0001) starts as "-0".
  std::string s = (negative ? "-" : "") + std::to_string(mag / kCyScale);
  std::uint64_t frac = mag % kCyScale;
  if (frac != 0) {
    std::string digits = std::to_string(frac);
    // The fraction is below 10000, so padding to four digits restores leading zeros: 1 becomes
    // "0001"; 5000 is later stripped to "5".
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    s += "." + digits;
  }
  return s;
}

}  // namespace qvocx6
