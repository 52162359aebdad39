// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "qvocx6/base/export.h"
#include "qvocx6/base/status.h"
#include "qvocx6/base/variant.h"

namespace qvocx6 {

/// Dispatch identifier of a member.
using DispId = std::int32_t;

/// Stands for "several properties" in change notifications and for "no member".
inline constexpr DispId kDispIdUnknown = -1;

/// Stock and ambient DISPIDs the base uses.
namespace dispid {
inline constexpr DispId kBackColor = -501;
inline constexpr DispId kFont = -512;
inline constexpr DispId kForeColor = -513;
inline constexpr DispId kEnabled = -514;
inline constexpr DispId kHWnd = -515;
inline constexpr DispId kCaption = -518;
inline constexpr DispId kAppearance = -520;
inline constexpr DispId kMousePointer = -521;
inline constexpr DispId kMouseIcon = -522;
inline constexpr DispId kPicture = -523;
inline constexpr DispId kRefresh = -550;
inline constexpr DispId kAboutBox = -552;
inline constexpr DispId kAmbientBackColor = -701;
inline constexpr DispId kAmbientDisplayName = -702;
inline constexpr DispId kAmbientFont = -703;
inline constexpr DispId kAmbientForeColor = -704;
inline constexpr DispId kAmbientUserMode = -709;
}  // namespace dispid

/// How a member is invoked.
enum class InvokeKind : std::uint8_t { Method, PropertyGet, PropertyPut, PropertyPutRef };

/// An object reachable by DISPID and by name: components, fonts, pictures, and the
/// host's extended controls.
class QVOCX6_EXPORT Dispatch {
 public:
  virtual ~Dispatch() = default;

  /// The DISPID of a member; names compare without regard to case.
  /// kUnknownName when there is no such member.
  [[nodiscard]] virtual Status getIdOfName(std::string_view name, DispId& id) const = 0;

  /// Invokes a member. `args` are in source order (left to right): for a property,
  /// its index (if any) and then, for a put, the value last; for a method, its
  /// arguments. By-reference method arguments are updated in `args`. `result`
  /// may be null when the caller wants no result.
  [[nodiscard]] virtual Status invoke(DispId id, InvokeKind kind, std::span<Variant> args,
                                      Variant* result) = 0;

  /// Class name for messages ("qvAwk", "Font", ...).
  virtual std::string_view typeName() const = 0;
};

// Calls by name, for callers that reach members the way a script does.
[[nodiscard]] QVOCX6_EXPORT Status getByName(Dispatch& obj, std::string_view name, Variant& out);
[[nodiscard]] QVOCX6_EXPORT Status putByName(Dispatch& obj, std::string_view name,
                                             const Variant& value);
[[nodiscard]] QVOCX6_EXPORT Status callByName(Dispatch& obj, std::string_view name,
                                              std::span<Variant> args, Variant* result);

// For members a caller sets or calls where the object has them: a host's controls
// differ in what they support, and the caller goes on whatever the answer.
QVOCX6_EXPORT void putIfSupported(Dispatch& obj, std::string_view name, const Variant& value);
QVOCX6_EXPORT void callIfSupported(Dispatch& obj, std::string_view name, std::span<Variant> args);

/// ASCII case-insensitive comparison used for member and class names.
QVOCX6_EXPORT bool sameName(std::string_view a, std::string_view b);

}  // namespace qvocx6
