// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/base/component.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/guid.h"
#include "qvocx6/base/status.h"

namespace qvocx6 {

/// Interface identifiers DllGetClassObject answers to: the class factory, and the
/// base interface every object has.
inline constexpr Guid kClassFactoryInterfaceId{
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid kUnknownInterfaceId{
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

/// Creates the objects of one class. A factory belongs to the loaded library and
/// stays valid while the library is loaded; a host that keeps one while the library
/// could unload holds a server lock.
class QVOCX6_EXPORT ClassFactory {
 public:
  /// A new object in `object`. Every live object counts in the library's lock count
  /// until its last reference goes. kOutOfMemory when it cannot be allocated,
  /// kClassNotAvailable when this build of the library lacks the class.
  [[nodiscard]] virtual Status createInstance(ComponentPtr& object) = 0;
  /// Adds (true) or removes (false) an explicit server lock. Removing a lock that is
  /// not held changes nothing and gives kUnexpected.
  [[nodiscard]] virtual Status lockServer(bool lock) = 0;

 protected:
  ~ClassFactory() = default;
};

}  // namespace qvocx6
