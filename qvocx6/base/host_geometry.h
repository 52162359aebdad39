// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "qvocx6/base/export.h"
#include "qvocx6/base/geometry.h"
#include "qvocx6/base/status.h"
#include "qvocx6/base/units.h"
#include "qvocx6/base/variant.h"

namespace qvocx6 {

/// Which extended geometry property: Left, Top, Width, Height.
enum class Edge : std::uint8_t { Left, Top, Width, Height };

/// The extended property of a control's pixel rectangle, in twips (horizontal ones at
/// the horizontal resolution, vertical ones at the vertical).
QVOCX6_EXPORT std::int32_t edgeTwips(Rect r, Edge edge, Resolution res);
/// The rectangle after writing the property in twips: Left and Top move it, Width and
/// Height size it (held at 0 and above). kTypeMismatch and the like when `twips` is no
/// number.
[[nodiscard]] QVOCX6_EXPORT Status withEdgeTwips(Rect r, Edge edge, const Variant& twips,
                                                 Resolution res, Rect& out);
/// The rectangle a Move call gives: Left [, Top [, Width [, Height]]] in twips, the
/// missing ones keeping the current values (width and height held at 0 and above).
[[nodiscard]] QVOCX6_EXPORT Status movedRect(Rect r, std::span<Variant> args, Resolution res,
                                             Rect& out);

}  // namespace qvocx6
