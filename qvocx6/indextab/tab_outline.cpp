// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/tab_outline.h"

#include <cstddef>

namespace qvocx6::indextab {

namespace {

// A point of the outline drawn for a top strip: `along` pixels from the tab's start
// (or back from its end), `depth` pixels in from the outer side, or on the page side.
struct OutlinePoint {
  std::int32_t along;
  bool fromEnd;
  std::int32_t depth;
  bool pageSide;
};

Point place(const OutlinePoint& o, Rect r, TabPositionSettings p) {
  const bool vertical = isVertical(p);
  const std::int32_t start = vertical ? r.top : r.left;
  const std::int32_t end = vertical ? r.bottom : r.right;
  // Saturated: a tab at the end of the range keeps its corners there.
  const std::int32_t u = saturate32(o.fromEnd ? std::int64_t{end} - o.along
                                              : std::int64_t{start} + o.along);
  std::int32_t v = 0;
  switch (p) {
    case tpTop:
      v = o.pageSide ? r.bottom : saturate32(std::int64_t{r.top} + o.depth);
      break;
    case tpBottom:
      v = o.pageSide ? r.top : saturate32(std::int64_t{r.bottom} - o.depth);
      break;
    case tpLeft:
      v = o.pageSide ? r.right : saturate32(std::int64_t{r.left} + o.depth);
      break;
    case tpRight:
    case tpRightIn:
      v = o.pageSide ? r.left : saturate32(std::int64_t{r.right} - o.depth);
      break;
  }
  return vertical ? Point{v, u} : Point{u, v};
}

template <std::size_t N>
std::vector<Point> placeAll(const OutlinePoint (&points)[N], Rect r, TabPositionSettings p) {
  std::vector<Point> out;
  out.reserve(N);
  for (const OutlinePoint& o : points) out.push_back(place(o, r, p));
  return out;
}

}  // namespace

std::vector<Point> tabOutline(Rect r, TabStyleSettings style, TabPositionSettings position,
                              std::int32_t h) {
  // a, b: the corner at the tab's end; c, d: the corner at its start.
  std::int32_t a = 1, b = 1, c = 1, d = 1;
  switch (style) {
    case tsSlanted:
      a = c = h / 3;
      b = d = h - 2;
      break;
    case tsChamfered:
      a = b = c = d = h / 4;
      break;
    case tsCutCorner:
      c = d = h / 3;
      break;
    case tsStraight:
      break;
    case tsRounded: {
      const std::int32_t third = h / 3, ninth = h / 9;
      const OutlinePoint eight[] = {{0, false, 0, true},          {0, false, third, false},
                                    {ninth, false, ninth, false}, {third, false, 0, false},
                                    {third, true, 0, false},      {ninth, true, ninth, false},
                                    {0, true, third, false},      {0, true, 0, true}};
      return placeAll(eight, r, position);
    }
    case tsButtons:
      return {};
  }
  const OutlinePoint six[] = {{0, false, 0, true}, {0, false, d, false}, {c, false, 0, false},
                              {a, true, 0, false}, {0, true, b, false},  {0, true, 0, true}};
  return placeAll(six, r, position);
}

}  // namespace qvocx6::indextab
