// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/grid_edit.h"

#include <new>

namespace qvocx6::elastic {

// Uses XOR, so applying the same flag twice restores it; the terminal entry is accepted too.
void toggleDivisionFlag(GridAxis& axis, int index, std::uint32_t flag) {
  if (index < 0 || index >= static_cast<int>(axis.size())) return;
  axis[static_cast<std::size_t>(index)].flags ^= flag;
}

bool insertDivision(GridAxis& axis, int c) {
  if (c < 0 || c >= static_cast<int>(axis.size())) return false;
  try {
    // Reserves storage before halving the size, so a failed allocation returns with the axis
    // untouched and the insert below cannot reallocate under the reference d.
    axis.reserve(axis.size() + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  GridDivision& d = axis[static_cast<std::size_t>(c)];
  // Both halves get half the old size, so 80 becomes 40 and 40. The copy keeps d's position and
  // its divFixed flag.
  d.size /= 2;
  GridDivision copy = d;
  copy.flags &= ~divSplitter;
  axis.insert(axis.begin() + c + 1, copy);
  return true;
}

bool deleteDivision(GridAxis& axis, int c) {
  // c may be the terminal entry; division c - 1 then takes its size and becomes the new terminal
  // entry.
  if (c <= 0 || c >= static_cast<int>(axis.size()) || divisionCount(axis) <= 1) return false;
  axis[static_cast<std::size_t>(c) - 1].size += axis[static_cast<std::size_t>(c)].size;
  axis.erase(axis.begin() + c);
  return true;
}

void cleanUpAxis(GridAxis& axis, std::span<const std::int32_t> used) {
  // Stale marks are cleared first so that only `used` protects a boundary; indexes outside the
  // axis are skipped.
  for (GridDivision& d : axis) d.flags &= ~divUsed;
  for (const std::int32_t i : used) {
    if (i >= 0 && i < static_cast<std::int32_t>(axis.size())) {
      axis[static_cast<std::size_t>(i)].flags |= divUsed;
    }
  }
  // Inner boundaries only; after a deletion the same index holds the next one.
  for (int i = 1; i < divisionCount(axis);) {
    // The marks live on the entries, so they move along as erase shifts later boundaries down. The
    // loop bound is re-read because each deletion lowers the count.
    if (!(axis[static_cast<std::size_t>(i)].flags & divUsed) && deleteDivision(axis, i)) continue;
    ++i;
  }
  // Clears the scratch bit again so it is not left set when the function returns.
  for (GridDivision& d : axis) d.flags &= ~divUsed;
}

}  // namespace qvocx6::elastic
