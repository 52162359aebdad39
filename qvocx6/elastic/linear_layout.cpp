// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/linear_layout.h"

#include <algorithm>
#include <vector>

namespace qvocx6::elastic {

// The uneven modes grow only the child with key 0, the first taking part. The elastics-only modes
// grow only nested elastics. Modes outside the linear range grow nothing.
bool isFlexible(int mode, const LayoutChild& child) {
  switch (mode) {
    case azEvenHorz:
    case azEvenVert:
      return true;
    case azUnevenHorz:
    case azUnevenVert:
      return child.key == 0;
    case azElastHorz:
    case azElastVert:
      return child.elastic;
    default:
      return false;
  }
}

bool layoutLinear(std::span<LayoutChild> children, const LinearParams& p) {
  const bool horz = isHorizontalMode(p.mode);
  const auto lead = [horz](const Rect& r) { return horz ? r.left : r.top; };
  const auto extent = [horz](const Rect& r) -> std::int64_t {
    return horz ? std::int64_t{r.right} - r.left : std::int64_t{r.bottom} - r.top;
  };

  // Slots (label room added) in sorted order, remembering where each came from.
  struct Slot {
    std::size_t index;
    Rect rect;
    bool flexible;
  };
  std::vector<Slot> slots;
  slots.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    slots.push_back({i, withTagRoom(children[i].rect, p.tag), isFlexible(p.mode, children[i])});
  }
  // The sort is stable, so children with the same leading edge keep their enumeration order.
  std::stable_sort(slots.begin(), slots.end(),
                   [&](const Slot& a, const Slot& b) { return lead(a.rect) < lead(b.rect); });

  const std::int64_t n = static_cast<std::int64_t>(slots.size());
  std::int64_t flexible = 0;
  std::int64_t fixedTotal = 0;
  for (const Slot& s : slots) {
    if (s.flexible) {
      ++flexible;
    } else {
      fixedTotal += extent(s.rect);
    }
  }
  // Returning here, before any write, leaves every child rectangle as it was.
  if (flexible == 0) return false;

  const std::int64_t innerExtent = horz ? std::int64_t{p.inner.right} - p.inner.left
                                        : std::int64_t{p.inner.bottom} - p.inner.top;
  // For example, a 100-pixel inner extent with three flexible children and spacing 4 leaves 100 -
  // 2 * 4 = 92. That gives a share of 30 and a remainder of 2, so the sizes are 31, 31 and 30.
  const std::int64_t avail = innerExtent - (n - 1) * p.spacing - fixedTotal;
  const std::int64_t share = avail / flexible;  // truncates toward zero
  const std::int64_t rem = avail % flexible;
  // With a splitter in the uneven modes, MaxChildSize is set aside, so the key child is held only
  // to the minimum.
  const std::int64_t maxSize = (p.splitter && (p.mode == azUnevenHorz || p.mode == azUnevenVert))
                                   ? 0
                                   : std::int64_t{p.maxSize};
  const std::int64_t minSize = p.minSize;
  const bool clamped = share < minSize || (maxSize > 0 && share > maxSize);
  // When the share falls out of range, every flexible child takes the same bound and the remainder
  // is not spread.
  const std::int64_t clampedSize = share < minSize ? minSize : maxSize;

  std::int64_t pos = lead(p.inner);
  for (std::int64_t i = 0; i < n; ++i) {
    Slot& s = slots[static_cast<std::size_t>(i)];
    std::int64_t size = extent(s.rect);
    if (s.flexible) size = clamped ? clampedSize : share + (i < rem ? 1 : 0);
    Rect r = horz ? Rect{addSat(pos, 0), p.inner.top, addSat(pos, size), p.inner.bottom}
                  : Rect{p.inner.left, addSat(pos, 0), p.inner.right, addSat(pos, size)};
    children[s.index].rect = withoutTagRoom(r, p.tag);
    // Each child starts where the previous one ended, plus the spacing. Fixed children keep their
    // extent along the axis but take the inner rectangle's full extent across it.
    pos += size + p.spacing;
  }
  return true;
}

}  // namespace qvocx6::elastic
