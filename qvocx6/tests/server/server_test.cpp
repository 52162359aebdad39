// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include <unistd.h>

#include "qvocx6/base/class_info.h"
#include "qvocx6/server/catalogue.h"
#include "qvocx6/server/server_status.h"

namespace qvocx6 {
namespace {

// A minimal Component whose ClassInfo carries only a name. The ClassInfo is built once, in a
// function-local static, and every instance shares it.
class Plain : public Component {
 public:
  Plain() : Component(table()) {}
  static const ClassInfo& table() {
    static const ClassInfo info = ClassBuilder<Plain>("Plain").build();
    return info;
  }
};

// Entry 2 of the catalogue is the class this fixture registers. Its classId and dispatchId serve
// as the known ids throughout.
const CatalogueEntry& awk() {
  return catalogue()[2];
}

// A registry holding only the line scanner, whose creation does what the test says.
struct Fixture {
  // Decides what the registered creation function does when called: kObject returns a new Plain,
  // kNothing returns null, and kOutOfMemory throws std::bad_alloc. The lambda reads `creation` at
  // call time, so a test may set it after construction.
  enum class Creation { kObject, kNothing, kOutOfMemory };
  Creation creation = Creation::kObject;
  ComponentRegistry registry;
  Fixture() {
    registry.add({"qvAwk", "qvAwk.qvAwk.1", "qvAwk.qvAwk", awk().classId, [this]() -> ComponentPtr {
                    if (creation == Creation::kOutOfMemory) throw std::bad_alloc();
                    if (creation == Creation::kNothing) return nullptr;
                    return std::make_shared<Plain>();
                  }});
  }
  // Asks the server for the awk class's factory interface and expects kOk. It returns the raw
  // pointer unchanged, which is null if the request failed.
  ClassFactory* factory(Server& server) {
    void* object = nullptr;
    EXPECT_EQ(server.getClassObject(&awk().classId, &kClassFactoryInterfaceId, &object), kOk);
    return static_cast<ClassFactory*>(object);
  }
};

// The lock count is the number of live created objects plus the server locks. canUnloadNow answers
// kOk only at zero and kFalse otherwise. An object stops counting when its last ComponentPtr is
// released, and copies count as holders.
TEST(Server, LockCountFollowsObjectsAndServerLocks) {
  Fixture f;
  Server server(f.registry);
  ASSERT_TRUE(server.loaded());
  ClassFactory* factory = f.factory(server);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(server.canUnloadNow(), kOk);

  ComponentPtr a, b;
  ASSERT_EQ(factory->createInstance(a), kOk);
  ASSERT_EQ(factory->createInstance(b), kOk);
  EXPECT_EQ(server.locks().value(), 2);
  ComponentPtr alsoA = a;
  a.reset();
  EXPECT_EQ(server.locks().value(), 2);  // a copy still holds it
  alsoA.reset();
  EXPECT_EQ(server.locks().value(), 1);
  // A reference the object hands out itself keeps it alive, not locked.
  std::weak_ptr<Component> watch = b->shared_from_this();
  b.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(server.canUnloadNow(), kOk);

  EXPECT_EQ(factory->lockServer(true), kOk);
  EXPECT_EQ(server.canUnloadNow(), kFalse);
  EXPECT_EQ(factory->lockServer(false), kOk);
  EXPECT_EQ(server.canUnloadNow(), kOk);

  // Unlocks without locks are refused and never cancel a live object.
  ComponentPtr alive;
  ASSERT_EQ(factory->createInstance(alive), kOk);
  // With no server lock held, each unlock returns kUnexpected. The count stays at 1 for `alive`,
  // so canUnloadNow stays kFalse.
  EXPECT_EQ(factory->lockServer(false), kUnexpected);
  EXPECT_EQ(factory->lockServer(false), kUnexpected);
  EXPECT_EQ(server.canUnloadNow(), kFalse);
  EXPECT_EQ(factory->lockServer(true), kOk);
  EXPECT_EQ(factory->lockServer(false), kOk);
  EXPECT_EQ(server.canUnloadNow(), kFalse);
  alive.reset();
  EXPECT_EQ(server.canUnloadNow(), kOk);
}

// A throwing creation and a null creation both report kOutOfMemory. Both clear the out pointer
// even though it held an object beforehand, and both leave no lock, so canUnloadNow stays kOk.
TEST(Server, FailedCreationReportsOutOfMemoryAndHoldsNoLock) {
  for (auto creation : {Fixture::Creation::kOutOfMemory, Fixture::Creation::kNothing}) {
    Fixture f;
    f.creation = creation;
    Server server(f.registry);
    ComponentPtr object = std::make_shared<Plain>();
    EXPECT_EQ(f.factory(server)->createInstance(object), kOutOfMemory);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(server.canUnloadNow(), kOk);
  }
}

// Each case starts with `object` pointing at the server, so a null result on failure shows that
// getClassObject clears it. A class listed in the catalogue but absent from the registry fails
// exactly like an unknown one.
TEST(Server, ClassObjectArgumentsAreChecked) {
  Fixture f;
  Server server(f.registry);
  const Guid unknown = *Guid::parse("{3B008052-905A-11D1-B4AE-444553540000}");
  const Guid elastic = catalogue()[0].classId;  // in the catalogue, not in this registry
  const struct {
    const char* name;
    const Guid* classId;
    const Guid* interfaceId;
    Status expected;
  } cases[] = {
      {"factory", &awk().classId, &kClassFactoryInterfaceId, kOk},
      {"base interface", &awk().classId, &kUnknownInterfaceId, kOk},
      {"other interface", &awk().classId, &awk().dispatchId, kNoInterface},
      {"unknown class", &unknown, &kClassFactoryInterfaceId, kClassNotAvailable},
      {"class not built", &elastic, &kClassFactoryInterfaceId, kClassNotAvailable},
      {"no class id", nullptr, &kClassFactoryInterfaceId, kInvalidArg},
      {"no interface id", &awk().classId, nullptr, kInvalidArg},
  };
  for (const auto& c : cases) {
    void* object = &server;
    EXPECT_EQ(server.getClassObject(c.classId, c.interfaceId, &object), c.expected) << c.name;
    EXPECT_EQ(object != nullptr, c.expected == kOk) << c.name;
  }
  // A null out pointer is checked on its own and returns kPointer.
  EXPECT_EQ(server.getClassObject(&awk().classId, &kClassFactoryInterfaceId, nullptr), kPointer);
}

TEST(Server, RefusesToServeWhenLoadCannotAllocate) {
  Fixture f;
  // The allocator passed in always returns null, so loading fails. From then on every entry point
  // reports kOutOfMemory and clears its out pointer. Registration creates no file at the
  // per-process temporary path, and no lock is left behind.
  Server server(f.registry, [](std::size_t) -> void* { return nullptr; });
  EXPECT_FALSE(server.loaded());
  void* object = &server;
  EXPECT_EQ(server.getClassObject(&awk().classId, &kClassFactoryInterfaceId, &object),
            kOutOfMemory);
  EXPECT_EQ(object, nullptr);
  const auto registry =
      std::filesystem::temp_directory_path() / ("qvocx6-refused-" + std::to_string(::getpid()));
  EXPECT_EQ(server.registerServer(registry.string(), "/x/libqvocx6.so.1"), kOutOfMemory);
  EXPECT_EQ(server.unregisterServer(registry.string()), kOutOfMemory);
  EXPECT_FALSE(std::filesystem::exists(registry));
  EXPECT_EQ(server.canUnloadNow(), kOk);
}

}  // namespace
}  // namespace qvocx6
