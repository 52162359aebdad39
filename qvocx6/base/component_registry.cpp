// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/component_registry.h"

namespace qvocx6 {

// A function-local static is built on the first call, so registrations made by static initializers
// in other source files find the registry ready whatever order those files initialize in.
ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::add(ComponentClass c) {
  // Each non-empty name goes through find, so it clashes with any name of any registered class,
  // e.g. a ProgID equal to another class's className; empty names are skipped so a class may omit
  // its ProgIDs.
  for (const std::string* name : {&c.className, &c.progId, &c.versionIndependentProgId}) {
    if (!name->empty() && find(*name)) return false;
  }
  classes_.push_back(std::move(c));
  return true;
}

const ComponentClass* ComponentRegistry::find(std::string_view name) const {
  // Parsed once; a name that is not a class id gives an empty optional and only the string
  // comparisons can match.
  const auto id = Guid::parse(name);
  for (const auto& c : classes_) {
    if (sameName(c.className, name) || (!c.progId.empty() && sameName(c.progId, name)) ||
        (!c.versionIndependentProgId.empty() && sameName(c.versionIndependentProgId, name)) ||
        (id && !c.classId.isNull() && *id == c.classId)) {
      // The first match in registration order wins; a null class id never matches.
      return &c;
    }
  }
  return nullptr;
}

ComponentPtr ComponentRegistry::create(std::string_view name) const {
  const ComponentClass* c = find(name);
  // A class registered without a create function gives nullptr, the same as an unknown name.
  return c && c->create ? c->create() : nullptr;
}

}  // namespace qvocx6
