// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/geometry.h"
#include "qvocx6/indextab/tab_layout.h"
#include "qvocx6/indextab/tab_settings.h"

namespace qvocx6::indextab {

/// `r` shrunk by `along` pixels at both ends along the strip and `across` pixels on both
/// sides across it (negative values grow it).
Rect shrunk(Rect r, TabPositionSettings p, std::int32_t along, std::int32_t across);

/// `r` moved `along` pixels along the strip and `outward` pixels away from the page.
Rect moved(Rect r, TabPositionSettings p, std::int32_t along, std::int32_t outward);

/// The face of a button tab: 1 pixel in along and 2 across (2 along and 1 across on
/// side strips), moved 1 pixel outward on top and left strips and 2 on the others.
Rect buttonFace(Rect tab, TabPositionSettings p);

/// The rectangle whose outline makes a tab's 3-D shadow: the tab 1 pixel further along
/// the strip and 1 pixel toward the page.
Rect shadowOf(Rect tab, TabPositionSettings p);

/// How many outline points, from the first, are drawn in the highlight colour (the rest
/// continue in the shadow colour from the last of them): half the points and one, one
/// fewer for strips whose lit side comes first (bottom and right).
std::int32_t highlightPoints(std::int32_t points, TabPositionSettings p);

/// The focus area of a displayed tab: 4 pixels in (buttons) or 3, and 2 pixels lower
/// on a bottom strip.
Rect focusArea(Rect displayed, TabStyleSettings style, TabPositionSettings p);

/// The page frame of row r: the page moved r staggers along the strip and r rows away
/// from it. Row 0 is the front page.
Rect pageFrame(const TabLayout& l, std::int32_t row);

/// The corner of a multi-row control that no page frame covers: (rows - 1) staggers
/// long and (rows - 1) rows deep at the far end of the strip, on the side away from the
/// tabs. Empty with one row.
Rect uncoveredCorner(const TabLayout& l);

/// What the page's raised edge leaves out where the current tab joins its page: the
/// displayed tab 1 pixel in at both ends along the strip and 1 pixel out across it.
Rect pageJoin(Rect displayedCurrent, TabPositionSettings p);

/// A tab's label or picture rectangle where it is shown: moved back by the scroll offset.
Rect scrolled(const TabLayout& l, Rect r);

/// Whether tab i is drawn: the strip is on, the tab is not hidden and, on a single row,
/// not scrolled off before FirstTab.
bool tabDrawn(const TabLayout& l, std::int32_t i, bool hidden);

}  // namespace qvocx6::indextab
