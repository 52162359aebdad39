// SPDX-License-Identifier: LGPL-3.0-or-later
// Loads the built shared library the way a host does and drives it through its
// four exported functions only.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qvocx6/server/entry_points.h"
#include "qvocx6/server/registry_file.h"

namespace qvocx6 {
namespace {

namespace fs = std::filesystem;

// One row per class the library must serve. The ids are kept as strings so tests can both parse
// them into a Guid and compare them with the text that registration writes.
struct ClassCase {
  std::string_view className;
  std::string_view progId;
  std::string_view versionIndependentProgId;
  std::string_view classId;
  /// The component library that provides the class.
  std::string_view library;
  /// A property to write and read back, and the value.
  std::string_view member;
  std::string_view value;
};

// These rows feed the parameterized EachClass suite and the ProgID checks of the registration
// round trip. UnloadsAndLoadsAgain takes index 2, so qvAwk has to stay third.
const ClassCase kClasses[] = {
    {"qvElastic", "qvElastic.qvElastic.1", "qvElastic.qvElastic",
     "{3B00804F-905A-11D1-B4AE-444553540000}", "qvocx6_elastic", "Caption", "Left panel"},
    {"qvIndexTab", "qvIndexTab.qvIndexTab.1", "qvIndexTab.qvIndexTab",
     "{3B008051-905A-11D1-B4AE-444553540000}", "qvocx6_indextab", "Caption", "One|Two"},
    {"qvAwk", "qvAwk.qvAwk.1", "qvAwk.qvAwk", "{3B008053-905A-11D1-B4AE-444553540000}",
     "qvocx6_awk", "FS", ";"},
};

// Scans the comma-separated QVOCX6_LINKED_COMPONENTS list for a whole-entry match. With
// "qvocx6_elastic,qvocx6_awk", "qvocx6_awk" matches on the second pass, while "qvocx6_aw" never
// matches because each entry is compared in full. An empty list holds nothing.
bool libraryHolds(std::string_view component) {
  std::string_view list = QVOCX6_LINKED_COMPONENTS;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (list.substr(0, comma) == component) return true;
    // With no comma left, substr(0, npos) above already compared the last entry, so the list is
    // emptied to end the loop.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return false;
}

// Reads raw bytes, so tests can compare the result byte for byte with what was written.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is flushed and closed at the end of this statement, so the bytes are in the
// file before the library reads it.
void writeFile(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The loaded library and its entry points.
struct Library {
  // Null until open succeeds and again after close. Each test's SetUp checks it, so no test runs
  // against an unloaded library.
  void* handle = nullptr;
  DllGetClassObjectFunction getClassObject = nullptr;
  DllCanUnloadNowFunction canUnloadNow = nullptr;
  DllRegisterServerFunction registerServer = nullptr;
  DllUnregisterServerFunction unregisterServer = nullptr;

  void open() {
    // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here rather than
    // in the middle of a test. RTLD_LOCAL keeps the library's symbols out of the global scope.
    handle = ::dlopen(QVOCX6_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    // A failed assertion returns from open alone, leaving handle null; each test's SetUp then
    // fails on its own check.
    ASSERT_NE(handle, nullptr) << ::dlerror();
    getClassObject =
        reinterpret_cast<DllGetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
    canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(::dlsym(handle, "DllCanUnloadNow"));
    registerServer =
        reinterpret_cast<DllRegisterServerFunction>(::dlsym(handle, "DllRegisterServer"));
    unregisterServer =
        reinterpret_cast<DllUnregisterServerFunction>(::dlsym(handle, "DllUnregisterServer"));
    // All four lookups run before one assertion covers the whole exported set.
    ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
  }
  // Clearing handle makes a second close harmless and lets the same object be opened again.
  void close() {
    if (handle) ::dlclose(handle);
    handle = nullptr;
  }

  // The status is checked against expected, and the out pointer is returned as the library left
  // it. UnknownClassesAreNotAvailable relies on that pointer being null after a refusal.
  ClassFactory* factory(const Guid& classId, Status expected = kOk) {
    void* object = nullptr;
    EXPECT_EQ(getClassObject(&classId, &kClassFactoryInterfaceId, &object), expected);
    return static_cast<ClassFactory*>(object);
  }
};

// The library is opened once per suite and shared through a static member. Each test gets its own
// registry folder, so registry files never carry over between tests, but the loaded library does.
class LoadedLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { library.open(); }
  static void TearDownTestSuite() { library.close(); }

  void SetUp() override {
    ASSERT_NE(library.handle, nullptr);
    // The pid and the test name keep folders apart across concurrent runs and tests. A folder left
    // by an earlier run is removed first.
    folder = fs::temp_directory_path() /
             ("qvocx6-registry-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    // QVOCX6_REGISTRY is pointed at this path next, so every registration call in the test writes
    // here.
    registry = folder / "registry";
    ::setenv("QVOCX6_REGISTRY", registry.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("QVOCX6_REGISTRY");
    // Owner permissions are added back to the folder first, so remove_all can empty it whatever a
    // test did to its modes.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
    // This check runs after the test has released everything it created. Each test must leave the
    // library able to unload.
    EXPECT_EQ(library.canUnloadNow(), kOk) << "an object or lock outlived its test";
  }

  // Uses kFails, so a registry that registration should have created but did not fails the test
  // instead of reading as empty.
  RegistryTree readRegistry() {
    RegistryTree tree;
    EXPECT_EQ(readRegistryFile(registry.string(), tree, MissingFile::kFails), kOk);
    return tree;
  }

  static Library library;
  fs::path folder;
  fs::path registry;
};

Library LoadedLibrary::library;

class EachClass : public LoadedLibrary, public ::testing::WithParamInterface<ClassCase> {
 protected:
  void SetUp() override {
    LoadedLibrary::SetUp();
    // Every component is always built, so a missing one is a packaging fault.
    ASSERT_TRUE(libraryHolds(GetParam().library))
        << GetParam().className << " is missing from the library (" << GetParam().library
        << " not linked in)";
  }

  // Creates through the factory of `classId`, writes the member and reads it back.
  void createAndDrive(const Guid& classId) {
    const ClassCase& c = GetParam();
    ClassFactory* factory = library.factory(classId);
    ASSERT_NE(factory, nullptr);
    ComponentPtr object;
    ASSERT_EQ(factory->createInstance(object), kOk);
    EXPECT_EQ(object->typeName(), c.className);
    // A live object must keep the library from unloading.
    EXPECT_EQ(library.canUnloadNow(), kFalse);

    DispId id = kDispIdUnknown;
    ASSERT_EQ(object->getIdOfName(c.member, id), kOk);
    Variant value(c.value);
    // PropertyPut takes the value as a one-element argument span. PropertyGet below takes no
    // arguments and fills read.
    ASSERT_EQ(object->invoke(id, InvokeKind::PropertyPut, {&value, 1}, nullptr), kOk);
    Variant read;
    ASSERT_EQ(object->invoke(id, InvokeKind::PropertyGet, {}, &read), kOk);
    EXPECT_EQ(read.strValue(), c.value);

    ComponentPtr second;
    ASSERT_EQ(factory->createInstance(second), kOk);
    // Each instance from one factory is a distinct object. Unloading stays refused until both are
    // released, so each instance holds the library on its own.
    EXPECT_NE(second, object);
    object.reset();
    EXPECT_EQ(library.canUnloadNow(), kFalse);
    second.reset();
    EXPECT_EQ(library.canUnloadNow(), kOk);
  }
};

TEST_P(EachClass, CreatesByClassIdentifier) {
  // The listed id is known to parse, so the optional is dereferenced without a check.
  createAndDrive(*Guid::parse(GetParam().classId));
}

// Follows the lookup chain a host uses: the version-independent ProgID leads to CurVer, CurVer to
// CLSID, and the CLSID to InprocServer32. The object is then created by the id found in the
// registry, not the listed one.
TEST_P(EachClass, CreatesByProgIdThroughItsRegistration) {
  const ClassCase& c = GetParam();
  ASSERT_EQ(library.registerServer(), kOk);
  const RegistryTree tree = readRegistry();
  const std::string* curVer = tree.value(std::string(c.versionIndependentProgId) + "\\CurVer");
  ASSERT_NE(curVer, nullptr);
  EXPECT_EQ(*curVer, c.progId);
  const std::string* id = tree.value(*curVer + "\\CLSID");
  ASSERT_NE(id, nullptr);
  const std::string* module = tree.value("CLSID\\" + *id + "\\InprocServer32");
  ASSERT_NE(module, nullptr);
  // canonical resolves links and relative parts on both sides, so a registered path reaching the
  // same file another way still matches. A path that does not exist throws and fails the test.
  EXPECT_EQ(fs::canonical(*module), fs::canonical(QVOCX6_LIBRARY_PATH));
  createAndDrive(*Guid::parse(*id));
}

// Names each instance after its class, e.g. Classes/EachClass.CreatesByClassIdentifier/qvAwk.
INSTANTIATE_TEST_SUITE_P(Classes, EachClass, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.className); });

TEST_F(LoadedLibrary, UnknownClassesAreNotAvailable) {
  for (const char* id :
       {"{3B008052-905A-11D1-B4AE-444553540000}", "{00000000-0000-0000-0000-000000000000}"}) {
    // Neither id is in kClasses. Each must be refused with kClassNotAvailable and no factory.
    EXPECT_EQ(library.factory(*Guid::parse(id), kClassNotAvailable), nullptr) << id;
  }
}

TEST_F(LoadedLibrary, RegistrationRoundTripLeavesOtherServersEntries) {
  // Another server's entries, under the same shared parents.
  RegistryTree others;
  // Another server's entries sit under the same top-level CLSID, TypeLib and Interface parents
  // that this library also writes to.
  others.setValue("Other.Thing.1\\CLSID", "", "{11111111-2222-3333-4444-555555555555}");
  others.setValue("CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", "",
                  "/usr/lib/libother.so");
  others.setValue("TypeLib\\{11111111-2222-3333-4444-555555555555}\\1.0", "", "OtherLib");
  others.setValue("Interface\\{11111111-2222-3333-4444-555555555556}", "", "IOther");
  const std::string original = formatRegistryText(others);
  writeFile(registry, original);

  ASSERT_EQ(library.registerServer(), kOk);
  ASSERT_EQ(library.registerServer(), kOk);  // again: replaces, does not pile up
  const RegistryTree registered = readRegistry();
  for (const auto& [path, values] : others.keys()) {
    ASSERT_TRUE(registered.hasKey(path)) << path;
    // The other server's values must come through registration unchanged, not only its keys.
    EXPECT_EQ(registered.keys().at(path), values) << path;
  }
  for (const ClassCase& c : kClasses) {
    EXPECT_TRUE(registered.hasKey(c.progId)) << c.progId;
  }
  // The type library key has one fixed id shared by all classes.
  EXPECT_TRUE(registered.hasKey("TypeLib\\{3B008041-905A-11D1-B4AE-444553540000}\\1.0"));

  ASSERT_EQ(library.unregisterServer(), kOk);
  // Unregistering must restore the file byte for byte, shared parents included. The second call
  // shows that unregistering an already clean registry changes nothing.
  EXPECT_EQ(readFile(registry), original);
  ASSERT_EQ(library.unregisterServer(), kOk);
  EXPECT_EQ(readFile(registry), original);
}

TEST_F(LoadedLibrary, FirstRegistrationCreatesTheFile) {
  // The registry moves into a folder that does not exist yet, so registration must create the
  // parent folder as well as the file.
  registry = folder / "new" / "registry";
  ::setenv("QVOCX6_REGISTRY", registry.c_str(), 1);
  ASSERT_EQ(library.registerServer(), kOk);
  EXPECT_TRUE(readRegistry().hasKey("TypeLib\\{3B008041-905A-11D1-B4AE-444553540000}"));
  ASSERT_EQ(library.unregisterServer(), kOk);
}

TEST_F(LoadedLibrary, RegistrationKeepsALinkedFilesPlaceAndPermissions) {
  const fs::path target = folder / "shared-registry";
  writeFile(target, formatRegistryText(RegistryTree{}));
  // Mode 0640 on the target. Registration must write through the link, keep the link a link, keep
  // the target's mode, and leave exactly two entries in the folder: target and link.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(target, registry);

  ASSERT_EQ(library.registerServer(), kOk);
  EXPECT_TRUE(fs::is_symlink(registry));
  EXPECT_TRUE(readRegistry().hasKey("TypeLib\\{3B008041-905A-11D1-B4AE-444553540000}"));
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(LoadedLibrary, BadRegistryFilesFailAndStayAsTheyWere) {
  const std::string whole = formatRegistryText(RegistryTree{});
  // A registry holding this library, so that unregistering has something to write.
  ASSERT_EQ(library.registerServer(), kOk);
  const std::string registered = readFile(registry);
  // How each case puts something at the registry path: nothing, a file with given text, that file
  // made read-only, or a folder.
  enum class Make { kMissing, kText, kReadOnly, kFolder };
  const struct {
    const char* name;
    Make make;
    std::string text;
    // False only for the missing file. Registration is not tried there, since it would create the
    // file, and the checks below expect none.
    bool registerFails;
  } cases[] = {
      {"missing", Make::kMissing, "", false},
      {"empty", Make::kText, "", true},
      {"truncated", Make::kText, whole.substr(0, whole.size() - 2), true},
      {"foreign", Make::kText, "[HKEY_CLASSES_ROOT\\x]\n", true},
      {"binary", Make::kText, std::string("\0\x01\xff", 3), true},
      {"read-only", Make::kReadOnly, registered, true},
      {"a folder", Make::kFolder, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears whatever the previous round left at the path, whether a file or a folder.
    fs::remove_all(registry);
    if (c.make == Make::kText || c.make == Make::kReadOnly) writeFile(registry, c.text);
    if (c.make == Make::kReadOnly) fs::permissions(registry, fs::perms::owner_read);
    if (c.make == Make::kFolder) fs::create_directory(registry);

    // None of these paths holds a registry that can be both read and rewritten, so unregistering
    // fails with kSelfRegClass in every case, the missing file included.
    EXPECT_EQ(library.unregisterServer(), kSelfRegClass);
    if (c.registerFails) {
      EXPECT_EQ(library.registerServer(), kSelfRegClass);
    }
    // Failed calls must neither create a missing file nor remove a bad one.
    EXPECT_EQ(fs::exists(registry), c.make != Make::kMissing);
    if (c.make == Make::kText || c.make == Make::kReadOnly) {
      // Exact comparison, so a partial write or a rewrite into normal form would show.
      EXPECT_EQ(readFile(registry), c.text);
    }
    // No scratch file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              c.make == Make::kMissing ? 0 : 1);
  }
}

// The library is reopened only after unloading is allowed. Because library is static, tests run
// later use this reloaded handle.
TEST_F(LoadedLibrary, UnloadsAndLoadsAgain) {
  ASSERT_EQ(library.canUnloadNow(), kOk);
  library.close();
  library.open();
  const Guid awk = *Guid::parse(kClasses[2].classId);
  ASSERT_TRUE(libraryHolds(kClasses[2].library)) << "qvAwk is missing from the library";
  ComponentPtr object;
  // The factory result is used without a null check, so the component check above must come first.
  ASSERT_EQ(library.factory(awk)->createInstance(object), kOk);
  EXPECT_EQ(library.canUnloadNow(), kFalse);
  // Releasing the object lets TearDown's unload check pass.
  object.reset();
}

}  // namespace
}  // namespace qvocx6
