// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "qvocx6/server/catalogue.h"
#include "qvocx6/server/registry_tree.h"

namespace qvocx6 {

/// Writes the keys of one class served by the module at `modulePath`: its ProgID and
/// version-independent ProgID keys, and its class key (replaced whole).
void addClassRegistration(RegistryTree& tree, const CatalogueEntry& entry,
                          std::string_view modulePath);

/// Removes the keys of one class: its class key, and each ProgID key that names
/// this class (one that another server took over stays). True when anything went.
bool removeClassRegistration(RegistryTree& tree, const CatalogueEntry& entry);

/// Registers the type library (version, neutral locale, module) and the dispatch
/// and event interfaces of `classes`.
void addTypeLibraryRegistration(RegistryTree& tree, std::span<const CatalogueEntry> classes,
                                std::string_view modulePath);

/// Removes this version of the type library (its key too when no other version is
/// left) and the interfaces of `classes` that belong to it. True when anything went.
bool removeTypeLibraryRegistration(RegistryTree& tree, std::span<const CatalogueEntry> classes);

}  // namespace qvocx6
