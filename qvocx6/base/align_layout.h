// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "qvocx6/base/geometry.h"

namespace qvocx6 {

/// One sibling as the alignment pass sees it, in enumeration order.
struct AlignItem {
  /// Its alignment as read: the "Align" property of an embedded control, else the
  /// window's mark - 1 (0 = not aligned; 1 top, 2 bottom, 3 left, 4 right, 5 fill).
  int align = 0;
  /// One of this library's controls (its window carries the align mark).
  bool library = false;
  /// For a library control, the alignment its window mark gives (mark - 1).
  int windowAlign = 0;
  Rect rect;
};

/// Where one aligned library control goes: its index in the input and its rectangle.
struct AlignPlacement {
  int index = 0;
  Rect rect;
};

/// Places the aligned library controls among `items` inside `area` (the parent's
/// client rectangle). Host-aligned controls shrink the area first; the library
/// controls follow, the non-filling ones in reverse enumeration order, then the
/// filling ones in enumeration order, each taking its edge of what is left.
/// Returns the placements in that order (empty when no library control aligns).
std::vector<AlignPlacement> ComputeAlignment(std::span<const AlignItem> items, Rect area);

}  // namespace qvocx6
