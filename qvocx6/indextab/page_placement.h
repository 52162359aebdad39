// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "qvocx6/base/geometry.h"

namespace qvocx6::indextab {

/// Where the page controls go, in page order (sorted by left edge). The current page
/// fills the client area less 1 pixel on every side; the others wait beside the control,
/// `controlWidth` + 20 pixels out and 20 more per page between, before it for earlier
/// pages and after it for later ones. At run time a current tab beyond the last page
/// shows the last page.
std::vector<Rect> placePages(Rect client, std::int32_t controlWidth, std::int32_t pageCount,
                             std::int32_t currTab, bool runTime);

/// The page shown for `currTab` by placePages (-1 or beyond the last page: none).
std::int32_t shownPage(std::int32_t pageCount, std::int32_t currTab, bool runTime);

/// The designer's overview: every page in a column of the client area, side by side.
std::vector<Rect> pagesSideBySide(Rect client, std::int32_t pageCount);

}  // namespace qvocx6::indextab
