// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "qvocx6/base/export.h"
#include "qvocx6/base/status.h"

namespace qvocx6 {

class Dispatch;
using DispatchPtr = std::shared_ptr<Dispatch>;

/// Type codes in the platform's variant numbering; these numbers are also written
/// into persisted streams.
enum class VarType : std::uint16_t {
  Empty = 0,
  Null = 1,
  I2 = 2,        // 16-bit signed
  I4 = 3,        // 32-bit signed
  R4 = 4,        // single
  R8 = 5,        // double
  Cy = 6,        // currency: 64-bit integer scaled by 10,000
  Date = 7,      // days since 30 December 1899 as a double
  BStr = 8,      // string (UTF-8 here, UTF-16 in streams)
  Dispatch = 9,  // object, possibly none
  Error = 10,    // status code
  Bool = 11,     // 16-bit, True = -1
  Variant = 12,  // in declarations only: any type, no conversion
  UI1 = 17,      // 8-bit unsigned
  UI4 = 19,      // 32-bit unsigned
};

/// True for the codes above.
QVOCX6_EXPORT bool isKnownVarType(std::uint16_t code);

/// Name of a type code for messages ("I2", "BStr", ...).
QVOCX6_EXPORT std::string_view varTypeName(VarType t);

/// Boolean values as the component interfaces carry them.
inline constexpr std::int16_t kVariantTrue = -1;
inline constexpr std::int16_t kVariantFalse = 0;

/// A tagged value of one of the VarType kinds. Copies share the object of a
/// Dispatch value (objects have identity); everything else is copied.
class QVOCX6_EXPORT Variant {
 public:
  Variant() = default;
  Variant(const char* s) : type_(VarType::BStr), str_(s) {}
  Variant(std::string s) : type_(VarType::BStr), str_(std::move(s)) {}
  Variant(std::string_view s) : type_(VarType::BStr), str_(s) {}

  static Variant null();
  static Variant i2(std::int16_t v);
  static Variant i4(std::int32_t v);
  static Variant r4(float v);
  static Variant r8(double v);
  /// Currency from its scaled form (value * 10,000).
  static Variant cy(std::int64_t scaled);
  static Variant date(double v);
  static Variant boolean(bool v);
  static Variant error(Status v);
  static Variant ui1(std::uint8_t v);
  static Variant ui4(std::uint32_t v);
  /// An object value; a null pointer stands for "no object" (Nothing).
  static Variant object(DispatchPtr v);

  VarType type() const { return type_; }
  bool isEmpty() const { return type_ == VarType::Empty; }

  // Raw access; each is meaningful only for its own type.
  std::int16_t i2Value() const { return static_cast<std::int16_t>(int_); }
  std::int32_t i4Value() const { return static_cast<std::int32_t>(int_); }
  float r4Value() const { return static_cast<float>(real_); }
  double r8Value() const { return real_; }
  std::int64_t cyValue() const { return int_; }
  double dateValue() const { return real_; }
  bool boolValue() const { return int_ != 0; }
  [[nodiscard]] Status errorValue() const { return static_cast<Status>(int_); }
  std::uint8_t ui1Value() const { return static_cast<std::uint8_t>(int_); }
  std::uint32_t ui4Value() const { return static_cast<std::uint32_t>(int_); }
  const std::string& strValue() const { return str_; }
  const DispatchPtr& objectValue() const { return obj_; }

  /// Converts to `to` as property access needs: numbers between each other with
  /// range checks (kOverflow) and round-half-to-even from fractions to integers;
  /// numbers to and from strings (a string must hold a whole number literal,
  /// surrounding blanks allowed; "True"/"False" read as booleans); booleans to -1/0
  /// and any non-zero number to True. Anything else fails with kTypeMismatch.
  [[nodiscard]] Status changeType(VarType to, Variant& out) const;

  // Conversions through changeType, for callers that want a plain value.
  Status toInt16(std::int16_t& out) const;
  Status toInt32(std::int32_t& out) const;
  [[nodiscard]] Status toDouble(double& out) const;
  [[nodiscard]] Status toFloat(float& out) const;
  [[nodiscard]] Status toBool(bool& out) const;
  [[nodiscard]] Status toString(std::string& out) const;

  /// Same type and same value (objects compare by identity).
  bool operator==(const Variant& other) const;

 private:
  // A value of `type` holding `x` in the integer or the real slot.
  static Variant tagged(VarType type);
  static Variant withInt(VarType type, std::int64_t x);
  static Variant withReal(VarType type, double x);

  VarType type_ = VarType::Empty;
  std::int64_t int_ = 0;
  double real_ = 0.0;
  std::string str_;
  DispatchPtr obj_;
};

/// Shortest decimal text that reads back as the same double ("0.1", "1e+300", "3").
QVOCX6_EXPORT std::string formatDouble(double v);
/// Shortest decimal text that reads back as the same single.
QVOCX6_EXPORT std::string formatFloat(float v);
/// Currency as decimal text without trailing zeros ("1.5", "-0.0001").
QVOCX6_EXPORT std::string formatCurrency(std::int64_t scaled);

}  // namespace qvocx6
