// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <span>

#include "qvocx6/elastic/layout_types.h"
#include "qvocx6/elastic/tag_room.h"

namespace qvocx6::elastic {

/// Everything a linear layout pass needs besides the children.
struct LinearParams {
  int mode = azEvenVert;
  Rect inner;
  std::int32_t spacing = 4;
  /// MinChildSize and MaxChildSize already in pixels along the layout axis
  /// (max 0: no maximum).
  std::int32_t minSize = 0;
  std::int32_t maxSize = 0;
  bool splitter = false;
  TagRoom tag;
};

/// Lays the children out along one axis (azEvenHorz .. azElastVert), rewriting their
/// rectangles in place (the order of `children` is kept):
///   1. widen each child by its label room and sort by the leading edge (stable);
///   2. share what the fixed-size children and the spacing leave among the flexible
///      ones (all in the even modes, the key-0 child in the uneven modes, nested
///      elastics in the elastics-only modes), clamped to min and max, the remainder
///      going one pixel each to the first children in sorted order;
///   3. stack them from the inner rectangle's leading edge, across its full extent,
///      and narrow each back by its label room.
/// Returns false, changing nothing, when no child is flexible.
bool layoutLinear(std::span<LayoutChild> children, const LinearParams& p);

/// Whether a child grows in a linear mode.
bool isFlexible(int mode, const LayoutChild& child);

}  // namespace qvocx6::elastic
