// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/tab_shapes.h"

#include "qvocx6/indextab/tab_strip.h"

namespace qvocx6::indextab {

Rect shrunk(Rect r, TabPositionSettings p, std::int32_t along, std::int32_t across) {
  // Along and across are mapped to x and y by orientation. For example, on a top strip shrunk(r,
  // p, 1, 2) moves left and right in by 1 and top and bottom in by 2; on a left strip the same
  // call does the reverse.
  const std::int32_t dx = isVertical(p) ? across : along;
  const std::int32_t dy = isVertical(p) ? along : across;
  return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

Rect moved(Rect r, TabPositionSettings p, std::int32_t along, std::int32_t outward) {
  // Away from the page is up for a top strip, down for a bottom one, and so on.
  const std::int32_t out = facesFarSide(p) ? outward : -outward;
  return isVertical(p) ? r.offset(out, along) : r.offset(along, out);
}

Rect buttonFace(Rect tab, TabPositionSettings p) {
  const Rect face = isVertical(p) ? shrunk(tab, p, 2, 1) : shrunk(tab, p, 1, 2);
  return moved(face, p, 0, facesFarSide(p) ? 2 : 1);
}

Rect shadowOf(Rect tab, TabPositionSettings p) {
  return moved(tab, p, 1, -1);
}

// For example, a six-point outline gives 4 on a top strip and 3 on a bottom one. An eight-point
// rounded outline gives 5 and 4.
std::int32_t highlightPoints(std::int32_t points, TabPositionSettings p) {
  return points / 2 + (facesFarSide(p) ? 0 : 1);
}

Rect focusArea(Rect displayed, TabStyleSettings style, TabPositionSettings p) {
  const std::int32_t in = style == tsButtons ? 4 : 3;
  const Rect r{displayed.left + in, displayed.top + in, displayed.right - in,
               displayed.bottom - in};
  // Only the bottom strip moves the area. Left and right strips keep it centred in the displayed
  // tab.
  return p == tpBottom ? r.offset(0, 2) : r;
}

Rect pageFrame(const TabLayout& l, std::int32_t row) {
  // Row 0 moves by nothing and is the page itself. Each further row moves one stagger along the
  // strip and one tab height outward.
  return moved(l.page, l.position, row * l.stagger, row * l.tabHeight);
}

Rect uncoveredCorner(const TabLayout& l) {
  if (l.rows <= 1) return {};
  const Rect c = l.control;
  // For example, on a top strip with 3 rows, stagger 8 and tab height 20, the corner is the
  // 16-pixel-wide, 40-pixel-high block at the control's bottom right.
  const std::int32_t along = (l.rows - 1) * l.stagger;
  const std::int32_t deep = (l.rows - 1) * l.tabHeight;
  switch (l.position) {
    case tpTop:
      return {c.right - along, c.bottom - deep, c.right, c.bottom};
    case tpBottom:
      return {c.right - along, c.top, c.right, c.top + deep};
    case tpLeft:
      return {c.right - deep, c.bottom - along, c.right, c.bottom};
    case tpRight:
    case tpRightIn:
      return {c.left, c.bottom - along, c.left + deep, c.bottom};
  }
  return {};
}

Rect pageJoin(Rect displayedCurrent, TabPositionSettings p) {
  return shrunk(displayedCurrent, p, 1, -1);
}

Rect scrolled(const TabLayout& l, Rect r) {
  // Only the coordinates along the strip change. The across coordinates stay as the layout gave
  // them.
  return withAlong(r, l.position, alongStart(r, l.position) - l.scrollOffset,
                   alongEnd(r, l.position) - l.scrollOffset);
}

bool tabDrawn(const TabLayout& l, std::int32_t i, bool hidden) {
  // On several rows every tab is shown whatever firstTab is. Only a single row scrolls.
  return !l.stripOff && !hidden && i >= 0 && i < l.numTabs() && (l.multiRow || i >= l.firstTab);
}

}  // namespace qvocx6::indextab
