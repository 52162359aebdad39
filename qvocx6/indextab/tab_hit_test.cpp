// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/tab_hit_test.h"

#include <algorithm>

#include "qvocx6/indextab/tab_strip.h"

namespace qvocx6::indextab {

namespace {

bool hits(const TabLayout& l, std::span<const TabInfo> tabs, std::int32_t i, Point pt) {
  return !tabs[static_cast<std::size_t>(i)].hidden && displayedTabRect(l, i).contains(pt);
}

// Single row: displayed starts and ends both grow with the index (the end snapping keeps
// the order), so the first candidate is found by bisection.
std::int32_t firstInRow(const TabLayout& l, std::span<const TabInfo> tabs, Point pt) {
  const TabPositionSettings p = l.position;
  const std::int32_t a = alongOf(pt, p);
  std::int32_t lo = l.firstTab, hi = l.numTabs();
  while (lo < hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (alongEnd(displayedTabRect(l, mid), p) > a) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  for (std::int32_t i = lo; i < l.numTabs(); ++i) {
    if (alongStart(displayedTabRect(l, i), p) > a) break;
    if (hits(l, tabs, i, pt)) return i;
  }
  return -1;
}

// Multi-row: rows overlap by 3 pixels across, so the rows whose span holds the
// point are asked
// (row r spans depths r * H to r * H + H + 2); within a row the slots follow each other along the
// strip.
std::int32_t firstInRows(const TabLayout& l, std::span<const TabInfo> tabs, Point pt) {
  const TabPositionSettings p = l.position;
  std::int64_t across = 0;  // distance from the page side of the strip
  switch (p) {
    case tpTop:
      across = std::int64_t{l.strip.bottom} - 1 - pt.y;
      break;
    case tpBottom:
      across = std::int64_t{pt.y} - l.strip.top;
      break;
    case tpLeft:
      across = std::int64_t{l.strip.right} - 1 - pt.x;
      break;
    case tpRight:
    case tpRightIn:
      across = std::int64_t{pt.x} - l.strip.left;
      break;
  }
  const std::int32_t depth = saturate32(across);
  const std::int32_t h = l.tabHeight;
  std::int32_t firstRow = 0, lastRow = l.rows - 1;
  if (h > 0) {
    lastRow = std::min(lastRow, depth / h);
    firstRow = std::max<std::int32_t>(0, saturate32((std::int64_t{depth} - h - 2) / h));
  }
  const std::int32_t a = alongOf(pt, p);
  const std::int32_t per = l.tabsPerPage;
  std::int32_t best = -1;
  for (std::int32_t r = firstRow; r <= lastRow; ++r) {
    const std::int32_t from = r * per;
    const std::int32_t to = std::min(l.numTabs(), from + per);
    // The last slot of the row that starts at or before the point.
    std::int32_t lo = from, hi = to;
    while (lo < hi) {
      const std::int32_t mid = lo + (hi - lo) / 2;
      if (alongStart(displayedTabRect(l, l.tabInSlot(mid)), p) <= a) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    // Slots shorter than nothing (a strip narrower than its stagger) break the order:
    // then the whole row is asked.
    const bool ordered =
        to - from < 2 || alongStart(displayedTabRect(l, l.tabInSlot(from)), p) <
                             alongStart(displayedTabRect(l, l.tabInSlot(from + 1)), p);
    const std::int32_t scanFrom = ordered ? std::max(from, lo - 1) : from;
    const std::int32_t scanTo = ordered ? std::min(to, lo + 1) : to;
    for (std::int32_t k = scanFrom; k < scanTo; ++k) {
      const std::int32_t tab = l.tabInSlot(k);
      if ((best < 0 || tab < best) && hits(l, tabs, tab, pt)) best = tab;
    }
  }
  return best;
}

}  // namespace

std::int32_t hitTest(const TabLayout& l, std::span<const TabInfo> tabs, Point pt) {
  if (l.stripOff || l.tabs.empty() || tabs.size() != l.tabs.size() || !l.strip.contains(pt)) {
    return -1;
  }
  const std::int32_t i = l.multiRow ? firstInRows(l, tabs, pt) : firstInRow(l, tabs, pt);
  if (i < 0) return -1;
  const TabInfo& t = tabs[static_cast<std::size_t>(i)];
  return t.disabled || t.spacer ? -1 : i;
}

bool forwardEarShown(const TabLayout& l) {
  if (l.multiRow || l.tabs.empty()) return false;
  return alongEnd(displayedTabRect(l, l.numTabs() - 1), l.position) > alongEnd(l.strip, l.position);
}

DogEar dogEarHit(const TabLayout& l, Point pt, bool forwardShown) {
  if (!l.strip.contains(pt)) return DogEar::None;
  const TabPositionSettings p = l.position;
  const std::int32_t a = alongOf(pt, p);
  const std::int32_t e = l.textHeight;
  if (forwardShown && a > std::int64_t{alongEnd(l.strip, p)} - e) return DogEar::Forward;
  if (l.firstTab > 0 && a < std::int64_t{alongStart(l.strip, p)} + e) return DogEar::Back;
  return DogEar::None;
}

Rect dogEarSquare(const TabLayout& l, DogEar which) {
  const Rect s = l.strip;
  const std::int32_t e = l.textHeight;
  const bool forward = which == DogEar::Forward;
  const bool vertical = isVertical(l.position);
  // Along the strip: the start corner for back, the end corner for forward.
  // Across it: the outer side (top for a top strip, left for a left one, ...).
  const std::int32_t toRight = saturate32(std::int64_t{s.right} - e);
  const std::int32_t toBottom = saturate32(std::int64_t{s.bottom} - e);
  std::int32_t left = 0, top = 0;
  if (!vertical) {
    left = forward ? toRight : s.left;
    top = l.position == tpBottom ? toBottom : s.top;
  } else {
    top = forward ? toBottom : s.top;
    left = l.position == tpLeft ? s.left : toRight;
  }
  return {left, top, saturate32(std::int64_t{left} + e), saturate32(std::int64_t{top} + e)};
}

}  // namespace qvocx6::indextab
