// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/splitter.h"

#include <algorithm>
#include <vector>

namespace qvocx6::elastic {

SplitterGap splitterHitTest(std::span<const LayoutChild> children, Rect inner, Point p,
                            bool horizontal, const TagRoom& tag) {
  // A point outside the inner rectangle never lands in a gap. The default SplitterGap keeps first
  // at -1, so its hit() is false.
  if (!inner.contains(p)) return {};
  struct Slot {
    int index;
    Rect rect;
  };
  // Each slot keeps its child's index because sorting reorders the slots. The gap must still name
  // children by their position in the caller's list.
  std::vector<Slot> slots;
  slots.reserve(children.size());
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    const Rect slot = withTagRoom(children[static_cast<std::size_t>(i)].rect, tag);
    // A point inside any slot, label room included, belongs to that child rather than to a gap, so
    // the search ends as soon as one slot contains it.
    if (slot.contains(p)) return {};
    slots.push_back({i, slot});
  }
  const auto lead = [horizontal](const Rect& r) { return horizontal ? r.left : r.top; };
  // stable_sort keeps the caller's list order among slots that share a leading edge.
  std::stable_sort(slots.begin(), slots.end(),
                   [&](const Slot& a, const Slot& b) { return lead(a.rect) < lead(b.rect); });
  const std::int32_t at = horizontal ? p.x : p.y;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Slots starting at or before the point are skipped, and the first slot starting beyond it
    // closes the gap. Example: horizontal slots leading at 0 and 100 with the point at x 60: slot
    // 0 is skipped, slot 1 qualifies, and the gap lies between them.
    if (lead(slots[i].rect) <= at) continue;
    // The very first slot already starts beyond the point, so the point lies before the first
    // child.
    if (i == 0) return {};
    return {slots[i - 1].index, slots[i].index, slots[i - 1].rect, slots[i].rect};
  }
  // Every slot starts at or before the point, so it lies after the last child.
  return {};
}

std::vector<Rect> splitterBars(std::span<const LayoutChild> children, Rect inner, bool horizontal,
                               const TagRoom& tag) {
  std::vector<Rect> slots;
  slots.reserve(children.size());
  for (const LayoutChild& c : children) slots.push_back(withTagRoom(c.rect, tag));
  const auto lead = [horizontal](const Rect& r) { return horizontal ? r.left : r.top; };
  std::stable_sort(slots.begin(), slots.end(),
                   [&](const Rect& a, const Rect& b) { return lead(a) < lead(b); });
  std::vector<Rect> bars;
  for (std::size_t i = 1; i < slots.size(); ++i) {
    const Rect& a = slots[i - 1];
    const Rect& b = slots[i];
    // A bar exists only where the sorted slots leave real space between them; touching or
    // overlapping slots give none, so there can be fewer bars than neighbours. Example: a.right 90
    // and b.left 100 give the bar {90, inner.top, 100, inner.bottom}.
    if (horizontal && a.right < b.left) bars.push_back({a.right, inner.top, b.left, inner.bottom});
    if (!horizontal && a.bottom < b.top) bars.push_back({inner.left, a.bottom, inner.right, b.top});
  }
  return bars;
}

Rect splitterLimit(const SplitterGap& gap) {
  const Rect& a = gap.firstSlot;
  const Rect& b = gap.secondSlot;
  return {std::min(a.left, b.left) + 2, std::min(a.top, b.top) + 2, std::max(a.right, b.right) - 2,
          std::max(a.bottom, b.bottom) - 2};
}

SplitterDrop dropSplitter(const SplitterGap& gap, std::int32_t coord, std::int32_t spacing,
                          bool horizontal, const TagRoom& tag) {
  // Integer division truncates, so spacing 5 gives h 2.
  const std::int32_t h = spacing / 2;
  Rect a = gap.firstSlot;
  Rect b = gap.secondSlot;
  // These references pick the edges along the axis, so one body serves both orientations and the
  // writes below land in a and b.
  std::int32_t& aLead = horizontal ? a.left : a.top;
  std::int32_t& aTrail = horizontal ? a.right : a.bottom;
  std::int32_t& bLead = horizontal ? b.left : b.top;
  std::int32_t& bTrail = horizontal ? b.right : b.bottom;
  // coord is clamped so the first child keeps at least h+1 from its leading edge and the second at
  // least h+1 before its trailing edge. Example: aLead 0, bTrail 200, spacing 8: h is 4 and coord
  // is held to [5, 196]; a coord of 100 gives aTrail 96 and bLead 104.
  const std::int32_t x =
      clampInto(coord, addSat(aLead, std::int64_t{h} + 1), addSat(bTrail, -std::int64_t{h} - 1));
  aTrail = addSat(x, -std::int64_t{h});
  bLead = addSat(aTrail, spacing);
  return {withoutTagRoom(a, tag), withoutTagRoom(b, tag)};
}

}  // namespace qvocx6::elastic
