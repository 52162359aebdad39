// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "qvocx6/base/geometry.h"
#include "qvocx6/indextab/tab_settings.h"

namespace qvocx6::indextab {

/// The outline of a tab of rectangle `r` as a point list: it starts and ends on the side
/// that faces the page and runs round the outer side. Six points for slanted, chamfered,
/// straight and cut-corner tabs, eight for rounded ones, none for buttons. `tabHeight`
/// is H, which sets the size of the slants and corners.
std::vector<Point> tabOutline(Rect r, TabStyleSettings style, TabPositionSettings position,
                              std::int32_t tabHeight);

}  // namespace qvocx6::indextab
