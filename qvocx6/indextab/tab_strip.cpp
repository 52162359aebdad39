// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/tab_strip.h"

#include <algorithm>

namespace qvocx6::indextab {

std::int32_t rowCount(std::int32_t numTabs, bool multiRow, std::int32_t tabsPerPage) {
  // Multi-row is off, there are no tabs, or tabsPerPage is not positive, so there is a single row.
  if (!multiRow || tabsPerPage <= 0 || numTabs <= 0) return 1;
  // Rounds up. For example, 10 tabs at 4 per page give (10 + 3) / 4 = 3 rows.
  return (numTabs + tabsPerPage - 1) / tabsPerPage;
}

Rect stripRect(Rect control, TabPositionSettings position, std::int32_t rows,
               std::int32_t tabHeight) {
  // Sums run in 64 bits and saturate: a control at the ends of the range keeps a strip.
  const std::int64_t depth = std::int64_t{rows} * tabHeight + 3;
  Rect s = control;
  switch (position) {
    case tpTop:
      s.bottom = saturate32(s.top + depth);
      break;
    case tpBottom:
      // Bottom and right strips reach one pixel further toward the page than top and left ones.
      // For example, with 2 rows of 20 a top strip ends at top + 43, and a bottom strip starts at
      // bottom - 44.
      s.top = saturate32(s.bottom - depth - 1);
      break;
    case tpLeft:
      s.right = saturate32(s.left + depth);
      break;
    case tpRight:
    case tpRightIn:
      s.left = saturate32(s.right - depth - 1);
      break;
  }
  return s;
}

Rect pageRect(Rect control, TabPositionSettings position, std::int32_t rows, std::int32_t tabHeight,
              std::int32_t stagger) {
  const std::int64_t depth = std::int64_t{rows} * tabHeight;
  Rect p = control;
  switch (position) {
    case tpTop:
      p.top = saturate32(p.top + depth);
      break;
    case tpBottom:
      p.bottom = saturate32(p.bottom - depth);
      break;
    case tpLeft:
      p.left = saturate32(p.left + depth);
      break;
    case tpRight:
    case tpRightIn:
      p.right = saturate32(p.right - depth);
      break;
  }
  // The far end of the page comes in by the stagger of the rows behind the front one. For example,
  // 3 rows with stagger 8 pull it in by 16; one row pulls nothing.
  const std::int64_t pull = std::int64_t{stagger} * (rows - 1);
  if (isVertical(position)) {
    p.bottom = saturate32(p.bottom - pull);
  } else {
    p.right = saturate32(p.right - pull);
  }
  return p;
}

Rect clientArea(Rect page, bool flat, std::int32_t borderWidth) {
  // A raised page keeps 2 more pixels for its edge, the same 2 that the painter leaves inside a
  // raised frame.
  const std::int64_t in = flat ? borderWidth : std::int64_t{borderWidth} + 2;
  return {saturate32(page.left + in), saturate32(page.top + in), saturate32(page.right - in),
          saturate32(page.bottom - in)};
}

std::int32_t tabHeightFor(std::int32_t textHeight, std::optional<std::int32_t> setHeight,
                          std::span<const std::int32_t> picturesAcross, TabStyleSettings style) {
  std::int32_t h = textHeight;
  // A set height is used as given, even zero or negative. It is not raised for text or pictures.
  if (setHeight) {
    h = *setHeight;
  } else {
    for (const std::int32_t across : picturesAcross) h = std::max(h, across);
    // For example, text 13 and a 16-pixel picture give 22, or 24 for buttons. The 64-bit sum
    // saturates instead of wrapping.
    h = saturate32(std::int64_t{h} + 6 + (style == tsButtons ? 2 : 0));
  }
  return h;
}

std::int32_t alongStart(Rect r, TabPositionSettings p) {
  return isVertical(p) ? r.top : r.left;
}

std::int32_t alongEnd(Rect r, TabPositionSettings p) {
  return isVertical(p) ? r.bottom : r.right;
}

// Only the coordinates along the strip are replaced. The across coordinates of r are kept.
Rect withAlong(Rect r, TabPositionSettings p, std::int32_t start, std::int32_t end) {
  if (isVertical(p)) {
    r.top = start;
    r.bottom = end;
  } else {
    r.left = start;
    r.right = end;
  }
  return r;
}

std::int32_t alongOf(Point pt, TabPositionSettings p) {
  return isVertical(p) ? pt.y : pt.x;
}

}  // namespace qvocx6::indextab
