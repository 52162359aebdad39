// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "qvocx6/elastic/grid_divisions.h"

namespace qvocx6::elastic {

/// Commands of the design-time grid menu (their menu item ids).
enum GridMenuCommand : std::uint32_t {
  kMenuSplitter = 6,
  kMenuFixedSpacing = 7,
  kMenuInsertDivision = 8,
  kMenuDeleteDivision = 9,
  kMenuCleanUpGrid = 10,
};

/// Toggles a flag bit of entry `index` (nothing for an index outside the axis).
void toggleDivisionFlag(GridAxis& axis, int index, std::uint32_t flag);

/// Splits division c in two halves: entry c is duplicated into c + 1 (the new
/// boundary is no splitter). False when c is outside the axis or storage fails.
bool insertDivision(GridAxis& axis, int c);

/// Merges division c into division c - 1 and removes boundary c. False for c = 0,
/// for c outside the axis, and when the axis has a single division (a grid keeps at
/// least one cell).
bool deleteDivision(GridAxis& axis, int c);

/// Deletes every inner boundary that no child's cell uses. `used` lists the
/// boundary indexes the recorded children sit on.
void cleanUpAxis(GridAxis& axis, std::span<const std::int32_t> used);

}  // namespace qvocx6::elastic
