// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "qvocx6/elastic/layout_types.h"
#include "qvocx6/elastic/tag_room.h"

namespace qvocx6::elastic {

/// The gap between two neighbouring children that a splitter drag moves: the children
/// (indexes into the list given) before and after it, and their slots.
struct SplitterGap {
  int first = -1;
  int second = -1;
  Rect firstSlot;
  Rect secondSlot;
  bool hit() const { return first >= 0; }
};

/// The gap under a point in an uneven linear mode: nothing when the point is outside
/// the inner rectangle, inside a child's slot (label room included), before the first
/// child or after the last; otherwise the gap before the first child whose leading
/// edge lies beyond the point.
SplitterGap splitterHitTest(std::span<const LayoutChild> children, Rect inner, Point p,
                            bool horizontal, const TagRoom& tag);

/// The bars between neighbouring children's slots in an uneven linear mode, in order
/// along the axis, each as tall (or wide) as the inner rectangle: what a splitter drag
/// takes hold of.
std::vector<Rect> splitterBars(std::span<const LayoutChild> children, Rect inner, bool horizontal,
                               const TagRoom& tag);

/// The union of the two slots deflated by 2: where the drag feedback may go.
Rect splitterLimit(const SplitterGap& gap);

/// The two children's rectangles after a drop at `coord`: the first ends half a
/// spacing before it, the second starts one spacing after that, both held one pixel
/// inside their outer edges; label room is taken off again.
struct SplitterDrop {
  Rect first;
  Rect second;
};
SplitterDrop dropSplitter(const SplitterGap& gap, std::int32_t coord, std::int32_t spacing,
                          bool horizontal, const TagRoom& tag);

}  // namespace qvocx6::elastic
