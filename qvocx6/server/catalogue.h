// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "qvocx6/base/export.h"
#include "qvocx6/base/guid.h"
#include "qvocx6/base/status.h"

namespace qvocx6 {

/// Identity of the library's type library.
struct QVOCX6_EXPORT TypeLibraryInfo {
  std::string_view name;  // "qvOcx6Lib"
  Guid id;
  std::uint16_t majorVersion = 0;
  std::uint16_t minorVersion = 0;
};

// MiscStatus bits a control declares to its containers.
enum MiscStatusBits : std::uint32_t {
  kMiscRecomposeOnResize = 1,
  kMiscCantLinkInside = 16,
  kMiscInsideOut = 128,
  kMiscActivateWhenVisible = 256,
  kMiscInvisibleAtRuntime = 1024,
  kMiscSimpleFrame = 65536,
  kMiscSetClientSiteFirst = 131072,
};

/// One creatable class of the library with everything it registers.
struct QVOCX6_EXPORT CatalogueEntry {
  std::string_view className;  // "qvAwk"
  Guid classId;
  std::string_view dispatchName;  // "IqvAwk"
  Guid dispatchId;
  std::string_view eventName;  // "_qvAwkEvents"
  Guid eventId;
  std::string_view progId;                    // "qvAwk.qvAwk.1"
  std::string_view versionIndependentProgId;  // "qvAwk.qvAwk"
  /// Index of the class's toolbox bitmap in the library.
  int toolboxBitmap = 0;
  std::uint32_t miscStatus = 0;
  /// Visible controls offer the properties verb; invisible ones have none.
  bool hasPropertiesVerb = false;
  /// Short text shown by hosts next to the class.
  std::string_view description;
};

QVOCX6_EXPORT const TypeLibraryInfo& typeLibrary();

/// Every class of the library, in a fixed order (elastic, index tab, line scanner).
QVOCX6_EXPORT std::span<const CatalogueEntry> catalogue();

/// The entry of a class identifier, or nullptr.
QVOCX6_EXPORT const CatalogueEntry* findCatalogueEntry(const Guid& classId);

/// The entry named by a ProgID, a version-independent ProgID or a braced class
/// identifier (names without regard to case), or nullptr.
QVOCX6_EXPORT const CatalogueEntry* findCatalogueEntry(std::string_view name);

/// The class identifier of a ProgID or version-independent ProgID. kInvalidClassString
/// for a name that is no ProgID of the library, `classId` unchanged.
[[nodiscard]] QVOCX6_EXPORT Status classIdFromProgId(std::string_view progId, Guid& classId);

}  // namespace qvocx6
