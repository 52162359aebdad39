// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

// The four functions the library exports with C linkage, for hosts that load it
// (dlopen/dlsym) or link it. The header compiles as C too: there the identifiers are
// a plain struct of the same layout and the results 32-bit integers.

#include "qvocx6/base/export.h"

#ifdef __cplusplus
#include "qvocx6/base/guid.h"
#include "qvocx6/base/status.h"
#include "qvocx6/server/class_factory.h"
#include "qvocx6/server/server_status.h"

typedef qvocx6::Guid QvGuid;
typedef qvocx6::Status QvStatus;
extern "C" {
#else
#include <stdint.h>

/// A 128-bit class identifier: a 32-bit, two 16-bit fields and eight bytes.
typedef struct QvGuid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
} QvGuid;
/// Zero or positive is success, negative is failure.
typedef int32_t QvStatus;
#endif

/// The class factory of `classId` (a qvocx6::ClassFactory*) in `*object`, when
/// `interfaceId` is kClassFactoryInterfaceId or kUnknownInterfaceId. kClassNotAvailable
/// for a class the library does not provide, kNoInterface for another interface,
/// kInvalidArg for a missing identifier, kPointer without `object`, kOutOfMemory when
/// the library could not allocate its state at load.
QVOCX6_EXPORT QvStatus DllGetClassObject(const QvGuid* classId, const QvGuid* interfaceId,
                                         void** object);

/// kOk (0) when no object and no server lock is alive, else kFalse (1).
QVOCX6_EXPORT QvStatus DllCanUnloadNow(void);

/// Writes the library's registration into the registry file (see registryFilePath):
/// for each class it provides, its ProgIDs and class key with this library's path,
/// and the type library. Entries of other servers stay. kSelfRegClass, with the file
/// untouched, when the file is unreadable, empty, truncated, not a registry or not
/// writable.
QVOCX6_EXPORT QvStatus DllRegisterServer(void);

/// Removes the library's registration from the registry file, leaving every other
/// entry. Fails like DllRegisterServer, and also when the file is missing.
QVOCX6_EXPORT QvStatus DllUnregisterServer(void);

#ifdef __cplusplus
}

namespace qvocx6 {

static_assert(sizeof(Guid) == 16, "Guid keeps the 16-byte layout C hosts see");

// Types of the entry points, for dlsym.
using DllGetClassObjectFunction = Status (*)(const Guid*, const Guid*, void**);
using DllCanUnloadNowFunction = Status (*)();
using DllRegisterServerFunction = Status (*)();
using DllUnregisterServerFunction = Status (*)();

}  // namespace qvocx6
#endif
