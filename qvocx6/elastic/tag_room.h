// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/elastic/layout_types.h"

namespace qvocx6::elastic {

/// The room a tag label takes beside each child: TagWidth (positive: twips; negative:
/// percent of the child's extent across the label side) on the TagPosition side.
struct TagRoom {
  std::int32_t tagWidth = 0;
  int position = tgLeft;
  Resolution res;

  bool active() const { return tagWidth != 0; }
  /// tgLeft and tgRight take width; tgAbove and tgBelow take height.
  bool horizontal() const { return position == tgLeft || position == tgRight; }
};

/// The label's depth L for a child: TagWidth twips in pixels (horizontal resolution
/// for left and right labels, vertical for labels above and below), or the percentage
/// of the child's width (left, right) or height (above, below). 0 when inactive.
std::int32_t tagDepth(const TagRoom& tag, Rect child);

/// The child's slot: its rectangle widened by L on the label side.
Rect withTagRoom(Rect child, const TagRoom& tag);

/// A slot narrowed back to the child: by L for twips, by MulDiv(slotExtent, p, p + 100)
/// for a percentage p, so the label keeps p percent of the child's new extent.
Rect withoutTagRoom(Rect slot, const TagRoom& tag);

/// Where a child's label is drawn: outside the child on the label side, from L away to
/// `spacing` away, spanning the child's other extent.
Rect tagLabelRect(Rect child, const TagRoom& tag, std::int32_t spacing);

}  // namespace qvocx6::elastic
