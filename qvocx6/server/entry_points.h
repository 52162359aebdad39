#pragma once

// The four functions the library exports with C linkage, for hosts that load it
// (dlopen/dlsym) or link it.

#include "qvocx6/base/guid.h"
#include "qvocx6/base/status.h"
#include "qvocx6/server/class_factory.h"
#include "qvocx6/server/server_status.h"

extern "C" {

/// The class factory of `classId` (a qvocx6::ClassFactory*) in `*object`, when
/// `interfaceId` is kClassFactoryInterfaceId or kUnknownInterfaceId. kClassNotAvailable
/// for a class the library does not provide, kNoInterface for another interface,
/// kInvalidArg for a missing identifier, kPointer without `object`, kOutOfMemory when
/// the library could not allocate its state at load.
qvocx6::Status DllGetClassObject(const qvocx6::Guid* classId, const qvocx6::Guid* interfaceId,
                                 void** object);

/// kOk (0) when no object and no server lock is alive, else kFalse (1).
qvocx6::Status DllCanUnloadNow();

/// Writes the library's registration into the registry file (see registryFilePath):
/// for each class it provides, its ProgIDs and class key with this library's path,
/// and the type library. Entries of other servers stay. kSelfRegClass, with the file
/// untouched, when the file is unreadable, empty, truncated, not a registry or not
/// writable.
qvocx6::Status DllRegisterServer();

/// Removes the library's registration from the registry file, leaving every other
/// entry. Fails like DllRegisterServer, and also when the file is missing.
qvocx6::Status DllUnregisterServer();
}

namespace qvocx6 {

// Types of the entry points, for dlsym.
using DllGetClassObjectFunction = Status (*)(const Guid*, const Guid*, void**);
using DllCanUnloadNowFunction = Status (*)();
using DllRegisterServerFunction = Status (*)();
using DllUnregisterServerFunction = Status (*)();

}  // namespace qvocx6
