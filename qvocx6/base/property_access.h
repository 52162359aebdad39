// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <type_traits>

#include "qvocx6/base/child_table.h"
#include "qvocx6/base/control.h"

namespace qvocx6 {

/// The typed accessors of the components' class tables: each is a type with static
/// `get` and `put` that ClassBuilder::row turns into the member's handlers. A put
/// receives its value already converted to the declared type, and after the field
/// changed runs the row's effect: a member function taking the DISPID
/// (`&QvElastic::repaintChanged`), or nothing when the effect is nullptr.

namespace property_access_detail {

template <class M>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
  using Class = C;
  using Value = V;
};

template <auto Effect, class C>
void runEffect(C& self, DispId id) {
  if constexpr (!std::is_null_pointer_v<decltype(Effect)>) (self.*Effect)(id);
}

}  // namespace property_access_detail

/// The Variant of a typed value: 16-bit integers as I2, 32-bit as I4, bool as Bool,
/// double as R8.
inline Variant toVariant(std::int16_t v) {
  return Variant::i2(v);
}
inline Variant toVariant(std::int32_t v) {
  return Variant::i4(v);
}
inline Variant toVariant(bool v) {
  return Variant::boolean(v);
}
inline Variant toVariant(double v) {
  return Variant::r8(v);
}

/// The typed value of a Variant already converted to the matching declared type.
template <class V>
V fromVariant(const Variant& v) {
  if constexpr (std::is_same_v<V, bool>) {
    return v.boolValue();
  } else if constexpr (std::is_same_v<V, std::int16_t>) {
    return v.i2Value();
  } else {
    static_assert(std::is_same_v<V, std::int32_t>, "a field of 16 or 32 bits or a bool");
    return v.i4Value();
  }
}

/// A field read and written as it is (I2, I4 or Bool).
template <auto Field, auto Effect = nullptr>
struct FieldAccess {
  using Class = typename property_access_detail::MemberOf<decltype(Field)>::Class;
  using Value = typename property_access_detail::MemberOf<decltype(Field)>::Value;
  static Status get(Class& self, Variant& out) {
    out = toVariant(self.*Field);
    return kOk;
  }
  static Status put(Class& self, DispId id, const Variant& v) {
    self.*Field = fromVariant<Value>(v);
    property_access_detail::runEffect<Effect>(self, id);
    return kOk;
  }
};

/// A 16-bit field that refuses values outside lo..hi with 380 (kInvalidPropertyValue).
template <auto Field, int Lo, int Hi, auto Effect = nullptr>
struct RangedAccess {
  using Class = typename property_access_detail::MemberOf<decltype(Field)>::Class;
  static_assert(std::is_same_v<typename property_access_detail::MemberOf<decltype(Field)>::Value,
                               std::int16_t>);
  static Status get(Class& self, Variant& out) {
    out = Variant::i2(self.*Field);
    return kOk;
  }
  static Status put(Class& self, DispId id, const Variant& v) {
    const std::int16_t x = v.i2Value();
    if (x < Lo || x > Hi) return kInvalidPropertyValue;
    self.*Field = x;
    property_access_detail::runEffect<Effect>(self, id);
    return kOk;
  }
};

/// A colour field, declared Variant: any number, a negative one as its bit pattern.
template <auto Field, auto Effect = nullptr>
struct ColorAccess {
  using Class = typename property_access_detail::MemberOf<decltype(Field)>::Class;
  static Status get(Class& self, Variant& out) {
    out = colorToVariant(self.*Field);
    return kOk;
  }
  static Status put(Class& self, DispId id, const Variant& v) {
    if (const Status st = colorFromVariant(v, self.*Field); failed(st)) return st;
    property_access_detail::runEffect<Effect>(self, id);
    return kOk;
  }
};

/// A field read as it is and written through a setter of the class that checks the
/// value, runs the effects and returns the status (`&QvIndexTab::putCurrTab`).
template <auto Field, auto Setter>
struct SetterAccess {
  using Class = typename property_access_detail::MemberOf<decltype(Field)>::Class;
  using Value = typename property_access_detail::MemberOf<decltype(Field)>::Value;
  static Status get(Class& self, Variant& out) {
    out = toVariant(self.*Field);
    return kOk;
  }
  static Status put(Class& self, const Variant& v) { return (self.*Setter)(fromVariant<Value>(v)); }
};

/// Align of a control that aligns itself to its container; a write that is taken is
/// reported as a change.
struct AlignAccess {
  static Status get(Control& self, Variant& out) {
    out = Variant::i2(self.align());
    return kOk;
  }
  static Status put(Control& self, DispId id, const Variant& v) {
    const Status st = self.setAlign(v.i2Value());
    if (succeeded(st)) self.propertyChanged(id);
    return st;
  }
};

/// FreezeElastics, the process-wide switch every aligned control shows.
struct FreezeElasticsAccess {
  static Status get(Control&, Variant& out) {
    out = Variant::boolean(FreezeElastics());
    return kOk;
  }
  static Status put(Control& self, DispId id, const Variant& v) {
    FreezeElastics() = v.boolValue();
    self.propertyChanged(id);
    return kOk;
  }
};

/// A read-only value given by a const member function (`&QvAwk::RN`).
template <auto Getter>
struct ReaderAccess {
  template <class C>
  static Status get(C& self, Variant& out) {
    out = toVariant((self.*Getter)());
    return kOk;
  }
};

/// A fixed 16-bit value that takes every write without a change: a control's Version.
template <std::int16_t Value>
struct ConstantAccess {
  template <class C>
  static Status get(C&, Variant& out) {
    out = Variant::i2(Value);
    return kOk;
  }
  template <class C>
  static Status put(C&, const Variant&) {
    return kOk;
  }
};

}  // namespace qvocx6

// Expansions of a component's property list and save list into the ClassBuilder named
// `b` of the table being built: QV_ELASTIC_PROPERTIES(QV_TABLE_ROW),
// QV_ELASTIC_SAVED(QV_TABLE_SAVED), QV_ELASTIC_ENUMS(QV_TABLE_ENUM).
#define QV_TABLE_ROW(Name, Id, Type, Flags, Access, Help) \
  b.row(#Name, Id, VarType::Type, Flags, Access, Help);
#define QV_TABLE_SAVED(Name, Id) b.persist(#Name, Id);
// A component's list of enumerated properties, X(DispId, EnumType), into the table:
// QV_ELASTIC_ENUMS(QV_TABLE_ENUM). EnumType is declared with QV_ENUM.
#define QV_TABLE_ENUM(Id, Type) b.enumeration(Id, k##Type##Info);
