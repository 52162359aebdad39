// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/geometry.h"
#include "qvocx6/base/property_bag.h"
#include "qvocx6/base/status.h"
#include "qvocx6/qt/qt_export.h"

class QJsonValue;

namespace qvocx6 {
class Component;
}

namespace qvocx6::qt {

/// The host controls a form offers beside the components, by their class names.
enum class PlainKind { Label, CommandButton, TextBox, CheckBox, ProgressBar };
/// "Label", "CommandButton", "TextBox", "CheckBox", "ProgressBar".
QVOCX6_QT_EXPORT const char* plainKindName(PlainKind kind);
QVOCX6_QT_EXPORT bool plainKindFromName(std::string_view name, PlainKind& out);

/// The marker a form file carries in its "form" field.
inline constexpr const char* kFormMarker = "qvOcx6 form";

/// The most containers a control of a form file may lie in. Each window Qt makes
/// inside another walks up to its top-level window as it is made, shown and destroyed,
/// so a chain of n nested containers costs n^2 steps there; the cap keeps a file's load
/// linear in its size, far above any nesting a form needs.
inline constexpr std::size_t kMaxFormNesting = 128;

/// The key a name is indexed under: control names compare without regard to ASCII case.
QVOCX6_QT_EXPORT std::string formNameKey(std::string_view name);

/// One control of a form file, checked and ready to place.
struct QVOCX6_QT_EXPORT FormFileEntry {
  std::string name;
  /// The component's ProgID or class name, or the plain control's kind name.
  std::string className;
  /// The component that holds the control; empty: the form itself.
  std::string container;
  bool plain = false;
  PlainKind plainKind = PlainKind::Label;
  Rect rect;
  bool visible = true;
  std::string tag;
  bool tabStop = true;
  /// A plain control's text and, for those that have one, its value.
  std::string text;
  std::optional<std::int32_t> value;
  /// A component's saved properties.
  MemoryPropertyBag properties;
};

/// Reads a whole form file and checks every entry: a name used once (without regard
/// to case), a class that is a plain kind or that `isComponentClass` accepts, a
/// rectangle of four numbers within +-1,048,576 whose right and bottom are not before
/// its left and top, a container that is a component named earlier and lies in at most
/// kMaxFormNesting - 1 containers itself, and a component's properties as a valid bag. kInvalidData
/// (or the bag's status) for the first entry that fails; `out` is filled only on success. Needs no
/// widgets and no application object, so it also serves checks and fuzzing.
[[nodiscard]] QVOCX6_QT_EXPORT Status
parseFormFile(std::string_view json, const std::function<bool(std::string_view)>& isComponentClass,
              std::vector<FormFileEntry>& out);

/// A component's saved properties as a form file entry holds them: the "properties"
/// array of its bag's own JSON text. kUnexpected when that text does not parse, so a
/// save fails rather than write the control without its properties.
[[nodiscard]] QVOCX6_QT_EXPORT Status componentPropertiesJson(Component& component,
                                                              QJsonValue& out);

}  // namespace qvocx6::qt
