// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/host_geometry.h"

#include <algorithm>

namespace qvocx6 {

// Each edge is converted at the resolution of its own axis. Width and Height come from Rect's
// saturated difference, so a rectangle spanning the whole 32-bit range reports the largest width
// instead of a wrapped value.
std::int32_t edgeTwips(Rect r, Edge edge, Resolution res) {
  switch (edge) {
    case Edge::Left:
      return twipsFromPixelsX(r.left, res);
    case Edge::Top:
      return twipsFromPixelsY(r.top, res);
    case Edge::Width:
      return twipsFromPixelsX(r.width(), res);
    case Edge::Height:
      return twipsFromPixelsY(r.height(), res);
  }
  // Reached only when `edge` holds a value outside the four enumerators.
  return 0;
}

Status withEdgeTwips(Rect r, Edge edge, const Variant& value, Resolution res, Rect& out) {
  std::int32_t twips = 0;
  // A value that does not convert returns its status and leaves `out` untouched.
  if (const Status st = value.toInt32(twips); failed(st)) return st;
  switch (edge) {
    case Edge::Left:
      // Left and Top move the whole rectangle by the gap between the new and old position, so its
      // size is kept. For example, left 10 set to 25 pixels offsets both left and right by 15.
      r = r.offset(pixelsFromTwipsX(twips, res) - r.left, 0);
      break;
    case Edge::Top:
      r = r.offset(0, pixelsFromTwipsY(twips, res) - r.top);
      break;
    case Edge::Width:
      r.right = r.left + std::max(0, pixelsFromTwipsX(twips, res));
      break;
    case Edge::Height:
      r.bottom = r.top + std::max(0, pixelsFromTwipsY(twips, res));
      break;
  }
  out = r;
  return kOk;
}

Status movedRect(Rect r, std::span<Variant> args, Resolution res, Rect& out) {
  std::int32_t v[4] = {0, 0, 0, 0};
  // Arguments past the fourth are ignored. The first failing conversion returns its status with
  // `out` unchanged.
  for (std::size_t i = 0; i < args.size() && i < 4; ++i) {
    if (const Status st = args[i].toInt32(v[i]); failed(st)) return st;
  }
  const std::int32_t left = pixelsFromTwipsX(v[0], res);
  const std::int32_t top = args.size() > 1 ? pixelsFromTwipsY(v[1], res) : r.top;
  const std::int32_t w = args.size() > 2 ? pixelsFromTwipsX(v[2], res) : r.width();
  const std::int32_t h = args.size() > 3 ? pixelsFromTwipsY(v[3], res) : r.height();
  out = {left, top, left + std::max(0, w), top + std::max(0, h)};
  return kOk;
}

}  // namespace qvocx6
