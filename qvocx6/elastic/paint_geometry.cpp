// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/paint_geometry.h"

namespace qvocx6::elastic {

namespace {

// Returns the boundary position at index i; i must lie inside the axis.
double at(const GridAxis& axis, int i) {
  return axis[static_cast<std::size_t>(i)].position;
}

// A rectangle grown by d on every side (shrunk for negative d), held to 32 bits.
Rect inflated(Rect r, std::int32_t d) {
  return {addSat(r.left, -std::int64_t{d}), addSat(r.top, -std::int64_t{d}), addSat(r.right, d),
          addSat(r.bottom, d)};
}

}  // namespace

Rect captionRect(Rect client, Rect inner, int style, std::int32_t borderWidth,
                 std::int32_t textHeight) {
  switch (style) {
    case esFrameTop:
      return {inner.left, client.top, inner.right, inner.top};
    case esFrameBottom:
      // The band's height is BorderWidth + textHeight, summed in 64 bits before saturating. Inner
      // bottom 54, border 6 and text height 13 give a band from 54 to 73.
      return {inner.left, inner.bottom, inner.right,
              addSat(inner.bottom, std::int64_t{borderWidth} + textHeight)};
    default:
      return inner;
  }
}

Rect gridCellRect(const GridAxis& rows, const GridAxis& cols, int r, int c, std::int32_t spacing) {
  const double half = spacing * 0.5;
  return {truncToInt(at(cols, c) + half), truncToInt(at(rows, r) + half),
          truncToInt(at(cols, c + 1) - half), truncToInt(at(rows, r + 1) - half)};
}

// Index + 1 is read as well. A row between 20 and 45 with spacing 4 gives (0,20,4,45), which is
// enlarged to (-2,18,6,47).
Rect fixedDivisionMark(const GridAxis& axis, int index, bool row, std::int32_t spacing) {
  const std::int32_t from = truncToInt(at(axis, index));
  const std::int32_t to = truncToInt(at(axis, index + 1));
  const Rect mark = row ? Rect{0, from, spacing, to} : Rect{from, 0, to, spacing};
  return inflated(mark, 2);
}

Rect splitterLine(const GridAxis& rows, const GridAxis& cols, int boundary, bool row,
                  std::int32_t spacing) {
  // Adding 0.5 rounds the half-spacing up for odd spacings: spacing 5 gives 3 and a 6-pixel line,
  // while spacing 4 gives 2 and a 4-pixel line. The back() call needs the other axis to be
  // non-empty.
  const std::int32_t half = truncToInt(spacing / 2.0 + 0.5);
  if (row) {
    const std::int32_t y = truncToInt(at(rows, boundary));
    return {0, addSat(y, -std::int64_t{half}), truncToInt(cols.back().position), addSat(y, half)};
  }
  const std::int32_t x = truncToInt(at(cols, boundary));
  return {addSat(x, -std::int64_t{half}), 0, addSat(x, half), truncToInt(rows.back().position)};
}

namespace {

// Where the moving edge of the flood stands, held inside the rectangle.
std::int32_t floodEdge(Rect r, int direction, std::int32_t percent) {
  // Percent is widened so its product with the extent stays in 64 bits. Division truncates toward
  // zero, and clampInto holds percentages below 0 or above 100 at the sides. For example, 30% of a
  // rectangle from 10 to 210 puts the fdRight edge at 10 + 6000 / 100 = 70.
  const std::int64_t p = percent;
  switch (direction) {
    case fdRight:
      return clampInto(addSat(r.left, p * (std::int64_t{r.right} - r.left) / 100), r.left, r.right);
    case fdLeft:
      return clampInto(addSat(r.right, -(p * (std::int64_t{r.right} - r.left) / 100)), r.left,
                       r.right);
    case fdUp:
      return clampInto(addSat(r.bottom, -(p * (std::int64_t{r.bottom} - r.top) / 100)), r.top,
                       r.bottom);
    // Callers in this file reach this branch only with fdDown.
    default:
      return clampInto(addSat(r.top, p * (std::int64_t{r.bottom} - r.top) / 100), r.top, r.bottom);
  }
}

}  // namespace

bool floodShown(int direction, std::int32_t percent) {
  return direction != fdNone && percent != 0;
}

Rect floodRect(Rect inner, int direction, std::int32_t percent) {
  Rect r = inner;
  switch (direction) {
    case fdRight:
      r.right = floodEdge(inner, direction, percent);
      return r;
    case fdLeft:
      r.left = floodEdge(inner, direction, percent);
      return r;
    case fdUp:
      r.top = floodEdge(inner, direction, percent);
      return r;
    case fdDown:
      r.bottom = floodEdge(inner, direction, percent);
      return r;
    // fdNone, and any value outside the four directions, gives an empty rectangle.
    default:
      return {};
  }
}

Rect floodRest(Rect inner, int direction, std::int32_t percent) {
  Rect r = inner;
  switch (direction) {
    case fdRight:
      r.left = floodEdge(inner, direction, percent);
      return r;
    case fdLeft:
      r.right = floodEdge(inner, direction, percent);
      return r;
    case fdUp:
      r.bottom = floodEdge(inner, direction, percent);
      return r;
    case fdDown:
      r.top = floodEdge(inner, direction, percent);
      return r;
    // With no flood, the whole inner rectangle is the rest.
    default:
      return inner;
  }
}

Rect floodBand(Rect inner, int direction, std::int32_t before, std::int32_t after) {
  if (direction < fdRight || direction > fdDown) return {};
  const std::int32_t a = floodEdge(inner, direction, before);
  const std::int32_t b = floodEdge(inner, direction, after);
  // The result does not depend on order: going from 30% to 50%, or back, in a rectangle from 10 to
  // 210 gives the strip x 70..110 either way.
  if (a == b) return {};
  const std::int32_t lo = a < b ? a : b;
  const std::int32_t hi = a < b ? b : a;
  if (direction == fdRight || direction == fdLeft) return {lo, inner.top, hi, inner.bottom};
  return {inner.left, lo, inner.right, hi};
}

FramePlan framePlan(Rect client, int style, int appearance, std::int32_t borderWidth,
                    std::int32_t textHeight, bool flood) {
  FramePlan plan;
  // With no border to draw, only the inner step runs, whatever the flood.
  if (borderWidth == 0 && style == esClassic) {
    plan.inner = true;
    return plan;
  }
  plan.border = true;
  plan.excludeInner = flood;
  plan.fill = client;
  if (appearance != apFlat && style == esClassic) {
    plan.edge = true;
    // Any non-flat appearance other than inset is drawn raised.
    plan.edgeStyle = appearance == apInset ? EdgeStyle::Sunken : EdgeStyle::Raised;
    // The fill shrinks by 2 on each side so it stays inside the 3-D edge.
    plan.fill = inflated(client, -2);
  }
  if (appearance != apFlat && style != esClassic) {
    plan.etched = true;
    plan.etchedRect = client;
    // Half the text height, truncated, puts the etched line through the middle of the caption
    // band.
    if (style == esFrameTop) plan.etchedRect.top = addSat(client.top, textHeight / 2);
    if (style == esFrameBottom) {
      plan.etchedRect.bottom = addSat(client.bottom, -std::int64_t{textHeight / 2});
    }
  }
  plan.inner = flood;
  return plan;
}

PicturePlacement picturePlacement(Rect inner, int picturePos, Size size, bool metafile) {
  if (metafile || picturePos == ppStretch) return {PictureFit::Stretch, inner};
  if (picturePos == ppTile) return {PictureFit::Tile, inner};
  // The differences are taken in 64 bits and may be negative, so a picture larger than the
  // rectangle starts left of or above it.
  const std::int64_t dx = std::int64_t{inner.width()} - size.cx;
  const std::int64_t dy = std::int64_t{inner.height()} - size.cy;
  // Columns of three: left, centre, right; within each, top, centre, bottom.
  const int column = picturePos / 3;
  const int row = picturePos % 3;
  // For example, an inner width of 100 and a picture width of 40 give dx 60: the left column adds
  // 0, the centre adds 30 and the right adds 60.
  const std::int32_t left = addSat(inner.left, column == 0 ? 0 : column == 1 ? dx / 2 : dx);
  const std::int32_t top = addSat(inner.top, row == 0 ? 0 : row == 1 ? dy / 2 : dy);
  return {PictureFit::Place, {left, top, addSat(left, size.cx), addSat(top, size.cy)}};
}

}  // namespace qvocx6::elastic
