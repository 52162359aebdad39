// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/component.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/guid.h"

namespace qvocx6 {

/// A creatable component class.
struct QVOCX6_EXPORT ComponentClass {
  std::string className;                 // "qvAwk"
  std::string progId;                    // "qvAwk.qvAwk.1"
  std::string versionIndependentProgId;  // "qvAwk.qvAwk"
  Guid classId;
  std::function<ComponentPtr()> create;
};

/// The process's list of creatable components, looked up by class name, ProgID,
/// version-independent ProgID (all without regard to case) or braced class id.
class QVOCX6_EXPORT ComponentRegistry {
 public:
  static ComponentRegistry& global();

  /// False (and nothing added) when one of its names is already taken.
  bool add(ComponentClass c);
  const ComponentClass* find(std::string_view name) const;
  /// A new component, or nullptr for an unknown name.
  ComponentPtr create(std::string_view name) const;
  const std::vector<ComponentClass>& classes() const { return classes_; }

 private:
  std::vector<ComponentClass> classes_;
};

/// Registers a class with the global registry when constructed; meant for a
/// namespace-scope static in the component's source file. A static library holding
/// such a registration must be linked whole (CMake: $<LINK_LIBRARY:WHOLE_ARCHIVE,lib>).
struct QVOCX6_EXPORT ComponentRegistration {
  explicit ComponentRegistration(ComponentClass c) {
    ComponentRegistry::global().add(std::move(c));
  }
};

}  // namespace qvocx6
