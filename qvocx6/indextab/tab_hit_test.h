// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "qvocx6/base/geometry.h"
#include "qvocx6/indextab/tab_layout.h"

namespace qvocx6::indextab {

/// The tab at point `pt` (pixels of the control), or -1: the first drawn tab in index
/// order whose displayed rectangle holds the point, when that tab is enabled and no
/// spacer. Points outside the strip, hidden tabs, tabs scrolled off before FirstTab and
/// a switched-off strip hit nothing. Takes logarithmic time in the number of tabs, so
/// painting and every input handler can share it on long strips.
std::int32_t hitTest(const TabLayout& layout, std::span<const TabInfo> tabs, Point pt);

/// The scroll buttons at the ends of a single-row strip.
enum class DogEar { None, Back, Forward };

/// Whether the forward button shows: the last tab ends beyond the strip.
bool forwardEarShown(const TabLayout& layout);
/// The button at `pt`: back within E pixels of the strip's start while FirstTab > 0,
/// forward within E pixels of its end while `forwardShown`; forward wins.
DogEar dogEarHit(const TabLayout& layout, Point pt, bool forwardShown);
/// The square of side E that holds a button, in the strip's corner for the position.
Rect dogEarSquare(const TabLayout& layout, DogEar which);

}  // namespace qvocx6::indextab
