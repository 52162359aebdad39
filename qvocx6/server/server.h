// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/guid.h"
#include "qvocx6/base/status.h"
#include "qvocx6/server/component_factory.h"
#include "qvocx6/server/lock_count.h"

namespace qvocx6 {

/// The module state of the loaded library and the work of its four entry points.
/// Built when the library is loaded and destroyed when it is unloaded.
class Server {
 public:
  /// Allocates module memory; nullptr when there is none.
  using Allocate = void* (*)(std::size_t bytes);

  /// Size of the shared work buffer allocated at load.
  static constexpr std::size_t kWorkBufferBytes = 62000;

  /// Loads the module: allocates the work buffer and the class factories. When an
  /// allocation fails the module refuses to serve: loaded() is false and every
  /// entry point reports kOutOfMemory.
  explicit Server(const ComponentRegistry& registry = ComponentRegistry::global(),
                  Allocate allocate = nullptr);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  bool loaded() const { return workBuffer_ != nullptr; }
  LockCount& locks() { return locks_; }

  /// The class factory of `classId` when `interfaceId` is the class factory's or the
  /// base interface's. kPointer without `object`, kInvalidArg without an identifier,
  /// kClassNotAvailable for a class the library does not provide, kNoInterface for
  /// any other interface.
  [[nodiscard]] Status getClassObject(const Guid* classId, const Guid* interfaceId, void** object);
  /// kOk when the lock count is 0, else kFalse.
  [[nodiscard]] Status canUnloadNow() const;
  /// Registers every class this build provides, served by `modulePath`, and the type
  /// library, merging them into the registry file at `registryPath` (a missing file
  /// is created). kSelfRegClass, with the file untouched, when the file cannot be read
  /// or written.
  [[nodiscard]] Status registerServer(const std::string& registryPath,
                                      const std::string& modulePath);
  /// Removes the library's entries from the registry file, leaving every other entry.
  /// kSelfRegClass, with the file untouched, when it is missing or cannot be read or
  /// written.
  [[nodiscard]] Status unregisterServer(const std::string& registryPath);

 private:
  struct FreeBuffer {
    void operator()(void* p) const;
  };

  const ComponentRegistry* registry_;
  LockCount locks_;
  std::unique_ptr<void, FreeBuffer> workBuffer_;
  std::vector<std::unique_ptr<ComponentFactory>> factories_;
};

}  // namespace qvocx6
