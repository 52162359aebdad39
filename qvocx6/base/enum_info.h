// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qvocx6 {

/// One named value of an enumeration.
struct EnumMember {
  std::string_view name;
  std::int32_t value;
};

/// An enumeration as hosts show it: its type name and its members in order. A class
/// table points a property at the enumeration it takes (MemberInfo::enumInfo), so a
/// designer can offer the values by name.
struct EnumInfo {
  std::string_view name;
  std::span<const EnumMember> members;
};

}  // namespace qvocx6

// Declares an enumeration once, from a list macro LIST(X) of X(Name, Value) rows:
//   enum Type : Underlying { Name = Value, ... };
//   inline constexpr qvocx6::EnumInfo kTypeInfo;  // "Type" and the rows by name
#define QV_ENUM_VALUE(Name, Value) Name = Value,
#define QV_ENUM_MEMBER(Name, Value) ::qvocx6::EnumMember{#Name, Value},
#define QV_ENUM(Type, Underlying, LIST)                                              \
  enum Type : Underlying { LIST(QV_ENUM_VALUE) };                                    \
  inline constexpr ::qvocx6::EnumMember k##Type##Members[] = {LIST(QV_ENUM_MEMBER)}; \
  inline constexpr ::qvocx6::EnumInfo k##Type##Info{#Type, k##Type##Members};
