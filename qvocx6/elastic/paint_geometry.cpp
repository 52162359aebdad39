#include "paint_geometry.h"

namespace qvocx6::elastic {

namespace {

double at(const GridAxis& axis, int i) {
  return axis[static_cast<std::size_t>(i)].position;
}

}  // namespace

Rect captionRect(Rect client, Rect inner, int style, std::int32_t borderWidth,
                 std::int32_t textHeight) {
  switch (style) {
    case esFrameTop:
      return {inner.left, client.top, inner.right, inner.top};
    case esFrameBottom:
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

Rect fixedDivisionMark(const GridAxis& axis, int index, bool row, std::int32_t spacing) {
  const std::int32_t from = truncToInt(at(axis, index));
  const std::int32_t to = truncToInt(at(axis, index + 1));
  const Rect mark = row ? Rect{0, from, spacing, to} : Rect{from, 0, to, spacing};
  return {mark.left - 2, mark.top - 2, mark.right + 2, mark.bottom + 2};
}

Rect splitterLine(const GridAxis& rows, const GridAxis& cols, int boundary, bool row,
                  std::int32_t spacing) {
  const std::int32_t half = truncToInt(spacing / 2.0 + 0.5);
  if (row) {
    const std::int32_t y = truncToInt(at(rows, boundary));
    return {0, y - half, truncToInt(cols.back().position), y + half};
  }
  const std::int32_t x = truncToInt(at(cols, boundary));
  return {x - half, 0, x + half, truncToInt(rows.back().position)};
}

}  // namespace qvocx6::elastic
