// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/entry_points.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <optional>

#include "qvocx6/server/registry_file.h"
#include "qvocx6/server/server.h"

namespace {

// The module state, built when the library is loaded and released when it is
// unloaded. Empty only when even the state itself could not be allocated.
std::optional<qvocx6::Server> loadedModule;

__attribute__((constructor)) void attachModule() {
  try {
    loadedModule.emplace();
  } catch (...) {
    loadedModule.reset();
  }
}

__attribute__((destructor)) void detachModule() {
  loadedModule.reset();
}

qvocx6::Server* server() {
  return loadedModule && loadedModule->loaded() ? &*loadedModule : nullptr;
}

// The library's full path, as the loader found it.
std::string modulePath() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&attachModule), &info) == 0 || !info.dli_fname) return {};
  std::error_code ec;
  const auto path = std::filesystem::absolute(info.dli_fname, ec);
  return ec ? std::string() : path.lexically_normal().string();
}

}  // namespace

extern "C" {

qvocx6::Status DllGetClassObject(const qvocx6::Guid* classId, const qvocx6::Guid* interfaceId,
                                 void** object) {
  if (!server()) {
    if (object) *object = nullptr;
    return qvocx6::kOutOfMemory;
  }
  return server()->getClassObject(classId, interfaceId, object);
}

qvocx6::Status DllCanUnloadNow() {
  return server() ? server()->canUnloadNow() : qvocx6::kOk;
}

qvocx6::Status DllRegisterServer() {
  if (!server()) return qvocx6::kOutOfMemory;
  try {
    const std::string path = modulePath();
    if (path.empty()) return qvocx6::kSelfRegClass;
    return server()->registerServer(qvocx6::registryFilePath(), path);
  } catch (const std::bad_alloc&) {
    return qvocx6::kOutOfMemory;
  }
}

qvocx6::Status DllUnregisterServer() {
  if (!server()) return qvocx6::kOutOfMemory;
  try {
    return server()->unregisterServer(qvocx6::registryFilePath());
  } catch (const std::bad_alloc&) {
    return qvocx6::kOutOfMemory;
  }
}
}
