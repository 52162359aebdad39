// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/tag_room.h"

namespace qvocx6::elastic {

namespace {

// The percentage of a negative TagWidth, held to 32 bits.
std::int64_t percentOf(std::int32_t tagWidth) {
  // Negating a negative TagWidth gives the percentage. Widening to 64 bits first means even the
  // most negative 32-bit value negates without overflow.
  return -static_cast<std::int64_t>(tagWidth);
}

std::int32_t extentAcross(Rect r, const TagRoom& tag) {
  // The depth is measured across the side the label sits on: width for left and right labels,
  // height for labels above and below.
  return tag.horizontal() ? r.width() : r.height();
}

Rect moveLabelEdge(Rect r, int position, std::int32_t by) {
  // Left and above labels move an edge toward smaller coordinates, right and below toward larger.
  // Any position other than the three named cases is handled as below.
  switch (position) {
    case tgLeft:
      r.left = addSat(r.left, -static_cast<std::int64_t>(by));
      break;
    case tgAbove:
      r.top = addSat(r.top, -static_cast<std::int64_t>(by));
      break;
    case tgRight:
      r.right = addSat(r.right, by);
      break;
    default:
      r.bottom = addSat(r.bottom, by);
      break;
  }
  return r;
}

}  // namespace

std::int32_t tagDepth(const TagRoom& tag, Rect child) {
  if (tag.tagWidth > 0) {
    return tag.horizontal() ? pixelsFromTwipsX(tag.tagWidth, tag.res)
                            : pixelsFromTwipsY(tag.tagWidth, tag.res);
  }
  // A percentage is taken of the child's own extent. Example: child width 200 and TagWidth -25
  // give 200 * 25 / 100 = 50.
  if (tag.tagWidth < 0) return mulDivSat(extentAcross(child, tag), percentOf(tag.tagWidth), 100);
  // A TagWidth of 0 leaves no label room.
  return 0;
}

Rect withTagRoom(Rect child, const TagRoom& tag) {
  if (!tag.active()) return child;
  return moveLabelEdge(child, tag.position, tagDepth(tag, child));
}

Rect withoutTagRoom(Rect slot, const TagRoom& tag) {
  if (!tag.active()) return slot;
  std::int32_t by = 0;
  if (tag.tagWidth > 0) {
    by = tagDepth(tag, slot);
  } else {
    // The slot's extent already holds the label, so it equals child * (100 + p) / 100. Taking slot
    // * p / (p + 100) off leaves the child. Example: slot 250 and p 25 give by = 250 * 25 / 125 =
    // 50, leaving 200, the same 50 that withTagRoom added.
    const std::int64_t p = percentOf(tag.tagWidth);
    by = mulDivSat(extentAcross(slot, tag), p, p + 100);
  }
  // A negative amount moves the label edge back toward the child, undoing withTagRoom.
  return moveLabelEdge(slot, tag.position, -by);
}

Rect tagLabelRect(Rect child, const TagRoom& tag, std::int32_t spacing) {
  // Example: a left label with depth 50, spacing 4 and child.left 100 spans x 50 to 96.
  const std::int32_t depth = tagDepth(tag, child);
  switch (tag.position) {
    case tgLeft:
      return {addSat(child.left, -static_cast<std::int64_t>(depth)), child.top,
              addSat(child.left, -static_cast<std::int64_t>(spacing)), child.bottom};
    case tgAbove:
      return {child.left, addSat(child.top, -static_cast<std::int64_t>(depth)), child.right,
              addSat(child.top, -static_cast<std::int64_t>(spacing))};
    case tgRight:
      return {addSat(child.right, spacing), child.top, addSat(child.right, depth), child.bottom};
    default:
      return {child.left, addSat(child.bottom, spacing), child.right, addSat(child.bottom, depth)};
  }
}

}  // namespace qvocx6::elastic
