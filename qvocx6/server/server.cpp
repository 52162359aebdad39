// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/server.h"

#include <cstdlib>
#include <new>

#include "qvocx6/server/registration.h"
#include "qvocx6/server/registry_file.h"
#include "qvocx6/server/server_status.h"

namespace qvocx6 {

// Whatever the Allocate function returned is handed to std::free, so a custom allocator must
// return memory that free can release.
void Server::FreeBuffer::operator()(void* p) const {
  std::free(p);
}

// The buffer stays in a local owner and moves into workBuffer_ only after every factory is built,
// so loaded() is true only when all allocations succeeded; on an early return the local owner
// frees the buffer. Factories are pushed in catalogue order, so factories_[i] belongs to
// catalogue()[i].
Server::Server(const ComponentRegistry& registry, Allocate allocate) : registry_(&registry) {
  if (!allocate) allocate = [](std::size_t bytes) { return std::malloc(bytes); };
  try {
    std::unique_ptr<void, FreeBuffer> buffer(allocate(kWorkBufferBytes));
    if (!buffer) return;
    for (const CatalogueEntry& entry : catalogue()) {
      factories_.push_back(std::make_unique<ComponentFactory>(entry, *registry_, locks_));
    }
    workBuffer_ = std::move(buffer);
  } catch (const std::bad_alloc&) {
    // A factory allocation failed: the partial list is dropped and workBuffer_ stays null, so
    // every entry point reports kOutOfMemory.
    factories_.clear();
  }
}

Server::~Server() = default;

Status Server::getClassObject(const Guid* classId, const Guid* interfaceId, void** object) {
  if (!object) return kPointer;
  *object = nullptr;
  if (!classId || !interfaceId) return kInvalidArg;
  if (!loaded()) return kOutOfMemory;
  const auto entries = catalogue();
  // One index serves both lists because the constructor built factories_ in catalogue order.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].classId != *classId) continue;
    if (!factories_[i]->componentClass()) return kClassNotAvailable;
    if (*interfaceId != kClassFactoryInterfaceId && *interfaceId != kUnknownInterfaceId) {
      return kNoInterface;
    }
    *object = static_cast<ClassFactory*>(factories_[i].get());
    return kOk;
  }
  return kClassNotAvailable;
}

Status Server::canUnloadNow() const {
  return locks_.value() == 0 ? kOk : kFalse;
}

// The whole file is read into a tree, changed in memory and written once, so a failed read returns
// before anything is written; a missing file starts an empty tree.
Status Server::registerServer(const std::string& registryPath, const std::string& modulePath) {
  if (!loaded()) return kOutOfMemory;
  try {
    RegistryTree tree;
    if (const Status s = readRegistryFile(registryPath, tree, MissingFile::kEmptyRegistry);
        failed(s)) {
      return s;
    }
    const auto entries = catalogue();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Only classes whose factory has a component class are registered.
      if (factories_[i]->componentClass()) addClassRegistration(tree, entries[i], modulePath);
    }
    addTypeLibraryRegistration(tree, entries, modulePath);
    return writeRegistryFile(registryPath, tree);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

// Unlike registerServer, a missing file is an error here.
Status Server::unregisterServer(const std::string& registryPath) {
  if (!loaded()) return kOutOfMemory;
  try {
    RegistryTree tree;
    if (const Status s = readRegistryFile(registryPath, tree, MissingFile::kFails); failed(s)) {
      return s;
    }
    bool changed = false;
    for (const CatalogueEntry& entry : catalogue()) {
      changed |= removeClassRegistration(tree, entry);
    }
    changed |= removeTypeLibraryRegistration(tree, catalogue());
    // Nothing removed: the file is not rewritten.
    return changed ? writeRegistryFile(registryPath, tree) : kOk;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

}  // namespace qvocx6
