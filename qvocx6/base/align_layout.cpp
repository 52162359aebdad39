// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/align_layout.h"

#include <algorithm>

namespace qvocx6 {

// Items that are not library items and have align 1 to 4 only shrink the area by their current
// size, in list order, before any library item is placed, and they get no entry in the result.
// Library items with align 5 get key 256 + i and come after every other library item, which gets
// 256 - i so that later ones come first: top at 0, fill at 1, left at 2 give keys 256, 257, 254,
// so the order is 2, 0, 1.
std::vector<AlignPlacement> ComputeAlignment(std::span<const AlignItem> items, Rect area) {
  // Sort keys: library controls first (non-filling ones by 256 - position, filling ones
  // by 256 + position), everything else after them by 512 + position.
  struct Keyed {
    int key;
    int index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const AlignItem& it = items[i];
    if (it.align > 0 && it.library) {
      keyed.push_back({it.align == 5 ? 256 + i : 256 - i, i});
      continue;
    }
    switch (it.align) {
      case 1:
        area.top += it.rect.height();
        break;
      case 2:
        area.bottom -= it.rect.height();
        break;
      case 3:
        area.left += it.rect.width();
        break;
      case 4:
        area.right -= it.rect.width();
        break;
      default:
        break;
    }
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

  std::vector<AlignPlacement> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) {
    const Rect old = items[k.index].rect;
    Rect r = area;
    // Each item takes a strip of its old height or width from that side of the remaining area, and
    // that area shrinks by it; the default case takes the whole remaining area and leaves it
    // unchanged.
    switch (items[k.index].windowAlign) {
      case 1:  // top
        r.bottom = r.top + old.height();
        area.top += old.height();
        break;
      case 2:  // bottom
        r.top = r.bottom - old.height();
        area.bottom -= old.height();
        break;
      case 3:  // left
        r.right = r.left + old.width();
        area.left += old.width();
        break;
      case 4:  // right
        r.left = r.right - old.width();
        area.right -= old.width();
        break;
      default:  // fill
        break;
    }
    // Keeps the width and height from going negative once the area is used up: with area.top at 50
    // and area.bottom at 40, a fill item gets a bottom of 50, so its height is 0.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    out.push_back({k.index, r});
  }
  return out;
}

}  // namespace qvocx6
