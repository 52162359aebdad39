// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "qvocx6/base/geometry.h"
#include "qvocx6/indextab/tab_settings.h"

namespace qvocx6::indextab {

/// Rows of tabs: one, or in multi-row mode enough rows of `tabsPerPage` for every tab.
std::int32_t rowCount(std::int32_t numTabs, bool multiRow, std::int32_t tabsPerPage);

/// The strip of tabs along one side of `control`: `rows` rows of `tabHeight` pixels plus
/// the 3 pixels by which the strip overlaps the page.
Rect stripRect(Rect control, TabPositionSettings position, std::int32_t rows,
               std::int32_t tabHeight);

/// The page area beside the strip. In multi-row mode the far end along the strip is
/// pulled in by the stagger of the rows behind the front one.
Rect pageRect(Rect control, TabPositionSettings position, std::int32_t rows, std::int32_t tabHeight,
              std::int32_t stagger);

/// The area inside the page border where page controls go.
Rect clientArea(Rect page, bool flat, std::int32_t borderWidth);

/// Tab height H from the text height E of "Hj": a set height (pixels) is taken as it is;
/// otherwise the taller of E and every picture across the strip, plus 6, plus 2 more for
/// button tabs. `picturesAcross` holds
/// the across-the-strip size of every tab picture that can enlarge the strip.
std::int32_t tabHeightFor(std::int32_t textHeight, std::optional<std::int32_t> setHeight,
                          std::span<const std::int32_t> picturesAcross, TabStyleSettings style);

/// Start and end of `r` along the strip (x for horizontal strips, y for vertical ones),
/// and the rectangle with new ones.
std::int32_t alongStart(Rect r, TabPositionSettings p);
std::int32_t alongEnd(Rect r, TabPositionSettings p);
Rect withAlong(Rect r, TabPositionSettings p, std::int32_t start, std::int32_t end);
/// Coordinate of a point along the strip.
std::int32_t alongOf(Point pt, TabPositionSettings p);

}  // namespace qvocx6::indextab
