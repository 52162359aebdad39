// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/registration.h"
#include "qvocx6/server/server_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvocx6 {
namespace {

// A fixed module path, so expected values such as the bitmap strings can be written out. Nothing
// is loaded from this path.
constexpr std::string_view kModule = "/opt/qv/lib/libqvocx6.so.1";
// Expected as every class's TypeLib value and as the id under the TypeLib key.
constexpr std::string_view kLibId = "{3B008041-905A-11D1-B4AE-444553540000}";

struct ClassCase {
  std::string_view className;
  std::string_view classId;
  std::string_view progId;
  std::string_view versionIndependentProgId;
  std::string_view bitmap;
  std::string_view miscStatus;
  bool verb;
};

// Each bitmap value is the module path plus an index from 1 to 3. qvAwk alone has no Verb key and
// a different MiscStatus.
const ClassCase kClasses[] = {
    {"qvElastic", "{3B00804F-905A-11D1-B4AE-444553540000}", "qvElastic.qvElastic.1",
     "qvElastic.qvElastic", "/opt/qv/lib/libqvocx6.so.1, 1", "197009", true},
    {"qvIndexTab", "{3B008051-905A-11D1-B4AE-444553540000}", "qvIndexTab.qvIndexTab.1",
     "qvIndexTab.qvIndexTab", "/opt/qv/lib/libqvocx6.so.1, 2", "197009", true},
    {"qvAwk", "{3B008053-905A-11D1-B4AE-444553540000}", "qvAwk.qvAwk.1", "qvAwk.qvAwk",
     "/opt/qv/lib/libqvocx6.so.1, 3", "132497", false},
};

// Joins two path parts with a backslash; an empty second part leaves the first alone. For example,
// key("CLSID", "{X}") gives CLSID\{X}, and key("qvAwk.qvAwk") stays qvAwk.qvAwk.
std::string key(std::string_view a, std::string_view b = {}) {
  std::string k(a);
  if (!b.empty()) (k += '\\') += b;
  return k;
}

TEST(Registration, WritesEachClassAsListed) {
  for (const auto& c : kClasses) {
    SCOPED_TRACE(c.className);
    const CatalogueEntry* entry = findCatalogueEntry(c.progId);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->className, c.className);
    // Lookup by ProgID, version-independent ProgID and class id string must all reach the same
    // entry.
    EXPECT_EQ(findCatalogueEntry(c.versionIndependentProgId), entry);
    EXPECT_EQ(findCatalogueEntry(c.classId), entry);

    RegistryTree tree;
    // Each class is registered into a fresh tree, so the key count below covers that class alone.
    addClassRegistration(tree, *entry, kModule);
    const std::string clsid = key("CLSID", c.classId);
    const struct {
      std::string path;
      std::string_view name;
      std::string_view value;
    } values[] = {
        {key(c.progId), "", entry->description},
        {key(c.progId, "CLSID"), "", c.classId},
        {key(c.versionIndependentProgId), "", entry->description},
        {key(c.versionIndependentProgId, "CLSID"), "", c.classId},
        {key(c.versionIndependentProgId, "CurVer"), "", c.progId},
        {clsid, "", entry->description},
        {key(clsid, "ProgID"), "", c.progId},
        {key(clsid, "VersionIndependentProgID"), "", c.versionIndependentProgId},
        {key(clsid, "InprocServer32"), "", kModule},
        {key(clsid, "InprocServer32"), "ThreadingModel", "Apartment"},
        {key(clsid, "ToolboxBitmap32"), "", c.bitmap},
        {key(clsid, "MiscStatus"), "", "0"},
        {key(clsid, "MiscStatus\\1"), "", c.miscStatus},
        {key(clsid, "TypeLib"), "", kLibId},
        {key(clsid, "Version"), "", "1.0"},
    };
    for (const auto& v : values) {
      const std::string* got = tree.value(v.path, v.name);
      ASSERT_NE(got, nullptr) << v.path << " " << v.name;
      EXPECT_EQ(*got, v.value) << v.path;
    }
    EXPECT_FALSE(entry->description.empty());
    for (const char* empty : {"Programmable", "Control", "Insertable"}) {
      // These keys must exist but hold no values at all, not even a default.
      EXPECT_TRUE(tree.hasKey(key(clsid, empty)) && tree.keys().at(key(clsid, empty)).empty())
          << empty;
    }
    const std::string* verb = tree.value(key(clsid, "Verb\\0"));
    EXPECT_EQ(verb != nullptr, c.verb);
    if (verb) {
      EXPECT_EQ(*verb, "&Properties...,0,2");
    }
    EXPECT_EQ(tree.hasKey(key(clsid, "Verb")), c.verb);

    // Nothing beyond the listed keys and their parents.
    EXPECT_EQ(tree.keys().size(), c.verb ? 20u : 18u);
  }
}

TEST(Registration, ReregisteringReplacesTheClassKeyAndUnregisteringLeavesOthers) {
  RegistryTree tree;
  tree.setValue("Other.Control\\CLSID", "", "{11111111-2222-3333-4444-555555555555}");
  tree.setValue("CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", "", "/x.so");
  tree.setValue("TypeLib\\{11111111-2222-3333-4444-555555555555}\\2.0", "", "OtherLib");
  // A top-level key named by the library's id. Type library removal must leave it alone, since it
  // sits outside TypeLib.
  tree.setValue(key(kLibId), "", "unrelated key named like our library");
  const RegistryTree before = tree;

  const auto classes = catalogue();
  for (const auto& e : classes) addClassRegistration(tree, e, "/old/libqvocx6.so.1");
  // A stale key inside a class key goes with the next registration.
  tree.setValue(key("CLSID", classes[2].classId.toString()) + "\\Stale", "", "x");
  // The second registration, under kModule, replaces each class key whole, which drops the planted
  // Stale subkey.
  for (const auto& e : classes) addClassRegistration(tree, e, kModule);
  addTypeLibraryRegistration(tree, classes, kModule);
  // Registering the type library twice must still leave a single set of values.
  addTypeLibraryRegistration(tree, classes, kModule);

  EXPECT_FALSE(tree.hasKey(key("CLSID", classes[2].classId.toString()) + "\\Stale"));
  EXPECT_EQ(*tree.value(key("CLSID", classes[2].classId.toString()) + "\\InprocServer32"), kModule);
  const std::string lib = key("TypeLib", kLibId);
  EXPECT_EQ(*tree.value(key(lib, "1.0")), "qvOcx6Lib");
  EXPECT_EQ(*tree.value(key(lib, "1.0\\FLAGS")), "0");
  EXPECT_EQ(*tree.value(key(lib, "1.0\\HELPDIR")), "/opt/qv/lib");
  // Interface keys are named by the dispatch and event interface ids and valued with the interface
  // names.
  EXPECT_EQ(*tree.value(key("Interface", classes[2].dispatchId.toString())), "IqvAwk");
  EXPECT_EQ(*tree.value(key("Interface", classes[0].eventId.toString())), "_qvElasticEvents");

  // A ProgID another server has taken over is not ours to remove.
  tree.setValue("qvAwk.qvAwk\\CLSID", "", "{11111111-2222-3333-4444-555555555555}");
  for (const auto& e : classes) EXPECT_TRUE(removeClassRegistration(tree, e));
  EXPECT_TRUE(removeTypeLibraryRegistration(tree, classes));
  // Nothing of the type library is left, so the second removal reports false.
  EXPECT_FALSE(removeTypeLibraryRegistration(tree, classes));
  EXPECT_TRUE(tree.hasKey("qvAwk.qvAwk"));
  // The ProgID now owned by another server survives unregistration, so it is removed by hand
  // before the comparison.
  tree.removeTree("qvAwk.qvAwk");
  // Left: the other server's keys and the shared parents.
  for (const auto& [path, values] : before.keys()) {
    EXPECT_TRUE(tree.hasKey(path)) << path;
    if (tree.hasKey(path)) {
      EXPECT_EQ(tree.keys().at(path), values) << path;
    }
  }
  for (const auto& [path, values] : tree.keys()) {
    // The only key allowed beyond the seeded ones is the bare Interface parent.
    EXPECT_TRUE(before.hasKey(path) || path == "Interface") << path;
  }
}

TEST(Catalogue, ProgIdsResolveWithoutRegardToCaseAndUnknownNamesFail) {
  Guid id;
  // ProgID matching ignores case.
  EXPECT_EQ(classIdFromProgId("QVAWK.qvawk.1", id), kOk);
  EXPECT_EQ(id.toString(), kClasses[2].classId);
  const Guid unchanged = id;
  for (const char* bad : {"qvAwk.qvAwk.2", "qvAwk", "", "{3B008053-905A-11D1-B4AE-444553540000}"}) {
    // A wrong version, a bare name, an empty string and a class id string all fail and leave id as
    // it was.
    EXPECT_EQ(classIdFromProgId(bad, id), kInvalidClassString) << bad;
    EXPECT_EQ(id, unchanged);
  }
  // An id that falls between two served ids finds no entry.
  EXPECT_EQ(findCatalogueEntry(*Guid::parse("{3B008052-905A-11D1-B4AE-444553540000}")), nullptr);
}

}  // namespace
}  // namespace qvocx6
