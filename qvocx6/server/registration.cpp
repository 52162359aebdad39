// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/registration.h"

#include <string>

namespace qvocx6 {

namespace {

// The separator is the one RegistryTree splits paths on, so join("CLSID", "{…}") addresses the
// subkey "{…}" of CLSID.
std::string join(std::string_view a, std::string_view b) {
  std::string path(a);
  path += '\\';
  path += b;
  return path;
}

std::string classKey(const CatalogueEntry& e) {
  return join("CLSID", e.classId.toString());
}

// Builds the dotted version text, for example major 1 and minor 0 give "1.0".
std::string typeLibraryVersion() {
  const TypeLibraryInfo& lib = typeLibrary();
  return std::to_string(lib.majorVersion) + "." + std::to_string(lib.minorVersion);
}

std::string typeLibraryKey() {
  return join("TypeLib", typeLibrary().id.toString());
}

// The module's subkey under the locale key names its pointer width, as the
// platform's 32-bit and 64-bit type library entries do.
constexpr std::string_view kModuleKind = sizeof(void*) == 8 ? "win64" : "win32";

// Returns the folder of a '/' path: "/usr/lib/x.so" gives "/usr/lib", and "/x.so" gives "/"
// because a slash at 0 keeps the root. A path without a slash gives an empty folder.
std::string_view folderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return path.substr(0, slash == 0 ? 1 : slash);
}

// The default value is the description, and the CLSID subkey points at the class. CurVer is
// written only when `curVer` is given, which the version-independent ProgID uses to name the
// versioned one. Subkeys already present are left, since nothing here removes the key first.
void addProgId(RegistryTree& tree, const CatalogueEntry& e, std::string_view progId,
               std::string_view curVer) {
  const std::string key(progId);
  tree.setValue(key, "", e.description);
  tree.setValue(join(key, "CLSID"), "", e.classId.toString());
  if (!curVer.empty()) tree.setValue(join(key, "CurVer"), "", curVer);
}

// The subtree is removed only when its CLSID value equals this class's identifier. A ProgID whose
// CLSID names another class, or has none, is kept.
bool removeProgId(RegistryTree& tree, const CatalogueEntry& e, std::string_view progId) {
  const std::string* id = tree.value(join(progId, "CLSID"));
  if (!id || *id != e.classId.toString()) return false;
  return tree.removeTree(progId);
}

// The interface key is cleared before writing, so subkeys from an earlier registration do not
// linger.
void addInterface(RegistryTree& tree, std::string_view name, const Guid& id) {
  const std::string key = join("Interface", id.toString());
  tree.removeTree(key);
  tree.setValue(key, "", name);
  tree.setValue(join(key, "TypeLib"), "", typeLibrary().id.toString());
  tree.setValue(join(key, "TypeLib"), "Version", typeLibraryVersion());
}

// An interface is removed only when its TypeLib default value is this library's identifier.
bool removeInterface(RegistryTree& tree, const Guid& id) {
  const std::string key = join("Interface", id.toString());
  const std::string* lib = tree.value(join(key, "TypeLib"));
  if (!lib || *lib != typeLibrary().id.toString()) return false;
  return tree.removeTree(key);
}

}  // namespace

void addClassRegistration(RegistryTree& tree, const CatalogueEntry& e,
                          std::string_view modulePath) {
  addProgId(tree, e, e.progId, {});
  addProgId(tree, e, e.versionIndependentProgId, e.progId);

  const std::string key = classKey(e);
  // The class key is rebuilt from scratch, so leftover subkeys such as an old Verb disappear.
  tree.removeTree(key);
  tree.setValue(key, "", e.description);
  tree.setValue(join(key, "ProgID"), "", e.progId);
  tree.setValue(join(key, "VersionIndependentProgID"), "", e.versionIndependentProgId);
  tree.createKey(join(key, "Programmable"));
  tree.setValue(join(key, "InprocServer32"), "", modulePath);
  tree.setValue(join(key, "InprocServer32"), "ThreadingModel", "Apartment");
  tree.createKey(join(key, "Control"));
  tree.createKey(join(key, "Insertable"));
  tree.setValue(join(key, "ToolboxBitmap32"), "",
                std::string(modulePath) + ", " + std::to_string(e.toolboxBitmap));
  // The MiscStatus default stays "0". Subkey 1 holds the decimal bit sum, for example "197009" for
  // the visible controls.
  tree.setValue(join(key, "MiscStatus"), "", "0");
  tree.setValue(join(key, "MiscStatus\\1"), "", std::to_string(e.miscStatus));
  tree.setValue(join(key, "TypeLib"), "", typeLibrary().id.toString());
  tree.setValue(join(key, "Version"), "", typeLibraryVersion());
  if (e.hasPropertiesVerb) {
    // The properties verb: shown in menus, never dirties the object.
    tree.setValue(join(key, "Verb\\0"), "", "&Properties...,0,2");
  }
}

// `|=` rather than `||` runs all three removals even after the first one succeeds.
bool removeClassRegistration(RegistryTree& tree, const CatalogueEntry& e) {
  bool removed = tree.removeTree(classKey(e));
  removed |= removeProgId(tree, e, e.progId);
  removed |= removeProgId(tree, e, e.versionIndependentProgId);
  return removed;
}

void addTypeLibraryRegistration(RegistryTree& tree, std::span<const CatalogueEntry> classes,
                                std::string_view modulePath) {
  // The version key sits under the library key, giving TypeLib\{id}\1.0 with the shown type
  // library version.
  const std::string key = join(typeLibraryKey(), typeLibraryVersion());
  tree.removeTree(key);
  tree.setValue(key, "", typeLibrary().name);
  // join("0", kModuleKind) yields "0\win64" on 64-bit builds, so the module path goes under the
  // version's 0\win64 subkey.
  tree.setValue(join(key, join("0", kModuleKind)), "", modulePath);
  tree.setValue(join(key, "FLAGS"), "", "0");
  tree.setValue(join(key, "HELPDIR"), "", folderOf(modulePath));
  for (const auto& e : classes) {
    addInterface(tree, e.dispatchName, e.dispatchId);
    addInterface(tree, e.eventName, e.eventId);
  }
}

bool removeTypeLibraryRegistration(RegistryTree& tree, std::span<const CatalogueEntry> classes) {
  // Only this version's subtree goes. The library key itself is dropped only when it has neither
  // subkeys nor values left. values(libKey) is not null there because hasKey was checked first.
  bool removed = tree.removeTree(join(typeLibraryKey(), typeLibraryVersion()));
  const std::string libKey = typeLibraryKey();
  if (tree.hasKey(libKey) && !tree.hasSubkeys(libKey) && tree.values(libKey)->empty()) {
    removed |= tree.removeTree(libKey);
  }
  for (const auto& e : classes) {
    removed |= removeInterface(tree, e.dispatchId);
    removed |= removeInterface(tree, e.eventId);
  }
  return removed;
}

}  // namespace qvocx6
