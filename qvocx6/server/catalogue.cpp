// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/catalogue.h"

#include <array>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/server/server_status.h"

namespace qvocx6 {

namespace {

// Bit sums of the container hints: visible controls are frames for other controls;
// the line scanner is invisible at run time instead.
constexpr std::uint32_t kVisibleMiscStatus = kMiscRecomposeOnResize | kMiscCantLinkInside |
                                             kMiscInsideOut | kMiscActivateWhenVisible |
                                             kMiscSimpleFrame | kMiscSetClientSiteFirst;
// The invisible variant drops the frame bit and adds the run-time-invisible bit: 197009 − 65536 +
// 1024 = 132497.
constexpr std::uint32_t kInvisibleMiscStatus =
    (kVisibleMiscStatus & ~std::uint32_t{kMiscSimpleFrame}) | kMiscInvisibleAtRuntime;
// These asserts pin the bit sums, so changing any MiscStatusBits value breaks the build. The sum
// is 1 + 16 + 128 + 256 + 65536 + 131072 = 197009.
static_assert(kVisibleMiscStatus == 197009);
static_assert(kInvisibleMiscStatus == 132497);

// All identifiers of the library share their last three groups.
constexpr Guid libraryGuid(std::uint32_t data1) {
  return Guid{data1, 0x905A, 0x11D1, {0xB4, 0xAE, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
}

// catalogue() returns this order, and every lookup below scans it front to back. Toolbox bitmaps
// run 1 to 3. Only qvAwk takes the invisible status and no properties verb.
const std::array<CatalogueEntry, 3> kCatalogue{{
    {"qvElastic", libraryGuid(0x3B00804F), "IqvElastic", libraryGuid(0x3B00804E),
     "_qvElasticEvents", libraryGuid(0x3B008054), "qvElastic.qvElastic.1", "qvElastic.qvElastic", 1,
     kVisibleMiscStatus, true, "Elastic container control"},
    {"qvIndexTab", libraryGuid(0x3B008051), "IqvIndexTab", libraryGuid(0x3B008050),
     "_qvIndexTabEvents", libraryGuid(0x3B008055), "qvIndexTab.qvIndexTab.1",
     "qvIndexTab.qvIndexTab", 2, kVisibleMiscStatus, true, "Index tab control"},
    {"qvAwk", libraryGuid(0x3B008053), "IqvAwk", libraryGuid(0x3B008052), "_qvAwkEvents",
     libraryGuid(0x3B008056), "qvAwk.qvAwk.1", "qvAwk.qvAwk", 3, kInvisibleMiscStatus, false,
     "Line scanner control"},
}};

// Each entry matches by either ProgID form through sameName, and the first match wins. The pointer
// refers into the static array, so it outlives any caller.
const CatalogueEntry* findByProgId(std::string_view progId) {
  for (const auto& e : kCatalogue) {
    if (sameName(e.progId, progId) || sameName(e.versionIndependentProgId, progId)) return &e;
  }
  return nullptr;
}

}  // namespace

// A function-local static is built on the first call, and the returned reference stays valid
// afterwards.
const TypeLibraryInfo& typeLibrary() {
  static const TypeLibraryInfo info{"qvOcx6Lib", libraryGuid(0x3B008041), 1, 0};
  return info;
}

std::span<const CatalogueEntry> catalogue() {
  return kCatalogue;
}

// A linear scan with exact Guid equality. An unknown identifier falls through to nullptr.
const CatalogueEntry* findCatalogueEntry(const Guid& classId) {
  for (const auto& e : kCatalogue) {
    if (e.classId == classId) return &e;
  }
  return nullptr;
}

// ProgIDs are tried first. The name is parsed as a Guid only when no ProgID matches, and an
// unparsable string gives nullptr.
const CatalogueEntry* findCatalogueEntry(std::string_view name) {
  if (const CatalogueEntry* e = findByProgId(name)) return e;
  const auto id = Guid::parse(name);
  return id ? findCatalogueEntry(*id) : nullptr;
}

// `classId` is written only on the success path.
Status classIdFromProgId(std::string_view progId, Guid& classId) {
  const CatalogueEntry* e = findByProgId(progId);
  if (!e) return kInvalidClassString;
  classId = e->classId;
  return kOk;
}

}  // namespace qvocx6
