// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/page_placement.h"

#include <algorithm>

namespace qvocx6::indextab {

// At run time a current tab past the last page falls back to the last page, so with 3 pages and
// currTab 5 page 2 shows; in the designer currTab is returned as is, so it matches no page and
// every page is moved aside.
std::int32_t shownPage(std::int32_t pageCount, std::int32_t currTab, bool runTime) {
  if (runTime && currTab >= pageCount) return pageCount - 1;
  return currTab;
}

std::vector<Rect> placePages(Rect client, std::int32_t controlWidth, std::int32_t pageCount,
                             std::int32_t currTab, bool runTime) {
  const Rect page{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  const std::int32_t away = controlWidth + 20;
  const std::int32_t c = shownPage(pageCount, currTab, runTime);
  std::vector<Rect> out;
  out.reserve(static_cast<std::size_t>(std::max(0, pageCount)));
  for (std::int32_t i = 0; i < pageCount; ++i) {
    // Worked example with controlWidth 200 (away 220) and c = 1: page 0 gets dx = -220 - 20 =
    // -240, page 2 gets 220 + 20 = 240, page 3 gets 220 + 40 = 260, so hidden pages never overlap
    // the control.
    const std::int32_t dx = i == c ? 0 : (i < c ? -away : away) + (i - c) * 20;
    out.push_back(page.offset(dx, 0));
  }
  return out;
}

std::vector<Rect> pagesSideBySide(Rect client, std::int32_t pageCount) {
  std::vector<Rect> out;
  if (pageCount <= 0) return out;
  // At least 1 pixel, so the columns still advance when the client area is narrower than the page
  // count; with width 300 and 4 pages each column is 75 wide, ending one pixel before the next.
  const std::int32_t column = std::max(1, client.width() / pageCount);
  for (std::int32_t i = 0; i < pageCount; ++i) {
    const std::int32_t left = client.left + i * column;
    out.push_back({left, client.top, left + column - 1, client.bottom});
  }
  return out;
}

}  // namespace qvocx6::indextab
