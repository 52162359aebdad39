// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/base/component_registry.h"
#include "qvocx6/server/catalogue.h"
#include "qvocx6/server/class_factory.h"
#include "qvocx6/server/lock_count.h"

namespace qvocx6 {

/// The factory of one catalogue class, creating its objects through a component
/// registry.
class ComponentFactory final : public ClassFactory {
 public:
  ComponentFactory(const CatalogueEntry& entry, const ComponentRegistry& registry, LockCount& locks)
      : entry_(&entry), registry_(&registry), locks_(&locks) {}
  ComponentFactory(const ComponentFactory&) = delete;
  ComponentFactory& operator=(const ComponentFactory&) = delete;

  /// The registry's class for this entry, or nullptr when this build lacks it.
  const ComponentClass* componentClass() const;

  [[nodiscard]] Status createInstance(ComponentPtr& object) override;
  [[nodiscard]] Status lockServer(bool lock) override;

 private:
  const CatalogueEntry* entry_;
  const ComponentRegistry* registry_;
  LockCount* locks_;
};

}  // namespace qvocx6
