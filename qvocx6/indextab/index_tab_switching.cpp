// SPDX-License-Identifier: LGPL-3.0-or-later
// Switching and scrolling of the index tab: the Switch and Click events around a
// change of the current tab, the scroll offset, and the page controls that follow.
#include "qvocx6/indextab/qv_index_tab.h"

#include <algorithm>

#include "qvocx6/base/child_table.h"
#include "qvocx6/indextab/page_placement.h"

namespace qvocx6::indextab {

using namespace tab_dispid;

// Scrolling.

void QvIndexTab::moveFirstTab(std::int32_t first) {
  firstTab_ = static_cast<std::int16_t>(first);
  scrollTo(layout_, first);
  fireEvent(kScrollEvent);
  stateChanged(kFirstTab);
}

void QvIndexTab::stateChanged(DispId id) {
  // In the designer the saved value changed: the form must save it.
  if (designMode())
    propertyChanged(id);
  else
    notifyChanged(id);
}

void QvIndexTab::scrollBy(std::int32_t dir) {
  const std::int32_t first = clampFirstTab(firstTab_ + dir, numTabs());
  if (first == firstTab_) return;
  moveFirstTab(first);
  invalidateStrip();
}

void QvIndexTab::ensureCurrentVisible() {
  if (layout_.numTabs() != numTabs()) return;
  const std::int32_t first = ensureVisible(layout_, currTab_);
  if (first == firstTab_) return;
  moveFirstTab(first);
  invalidate();
}

// Switching.

void QvIndexTab::switchTo(std::int32_t n) {
  if (n == currTab_) {
    ensureCurrentVisible();
    return;
  }
  WindowSystem* ws = windows();
  const bool design = designMode();
  if (!design) {
    // The page about to show can take the focus from the Switch handler.
    const std::int32_t pages = enumeratePages();
    if (n >= 0 && n < pages && childTable()[n].window && ws) {
      ws->enableWindow(childTable()[n].window, true);
    }
    ReleaseChildTable();
    if (ws && hwnd()) ws->update(hwnd());
    const std::int16_t old = currTab_;
    Variant args[] = {Variant::i2(old), Variant::i2(static_cast<std::int16_t>(n)), Variant::i2(0)};
    fireEvent(kSwitchEvent, args);
    if (args[2].i2Value() != 0) return;
    const std::int16_t asked = args[1].i2Value();
    if (asked == old) return;
    if (validTab(asked)) n = asked;
  }
  const std::int32_t old = currTab_;
  if (!validTab(n) || !validTab(old) ||
      tabs_[static_cast<std::size_t>(n)].color != tabs_[static_cast<std::size_t>(old)].color ||
      design) {
    invalidate();
  }
  if (multiRowMode() && tabsPerPage_ * (n / tabsPerPage_) != firstTab_) {
    // Another row comes to the front at the next layout; the paint places the pages.
    currTab_ = static_cast<std::int16_t>(n);
    layoutNeeded_ = true;
    invalidate();
  } else {
    invalidateTab(old);
    invalidateTab(n);
    currTab_ = static_cast<std::int16_t>(n);
    if (!layoutNeeded_) placePageControls();
    if (autoScroll_ && !multiRowMode()) ensureCurrentVisible();
  }
  stateChanged(kCurrTab);
  if (!design) fireEvent(dispid::kClick);
}

std::int32_t QvIndexTab::enumeratePages() {
  if (!controlSite()) return 0;
  const int n = EnumerateChildren(*this, 0, ChildSet::Contained);
  SortChildrenByLeft(childTable(), n);
  pageCount_ = n;
  return n;
}

void QvIndexTab::placePageControls() {
  WindowSystem* ws = windows();
  if (!autoSwitch_ || !ws || !hwnd()) return;
  const bool design = designMode();
  const std::int32_t n = enumeratePages();
  if (n > 0) {
    const std::vector<Rect> targets =
        design && !validTab(currTab_)
            ? pagesSideBySide(layout_.client, n)
            : placePages(layout_.client, ws->clientRect(hwnd()).width(), n, currTab_, !design);
    const std::int32_t shown = shownPage(n, currTab_, !design);
    ChildRecord* table = childTable();
    for (std::int32_t i = 0; i < n; ++i) {
      // At run time only the shown page takes input; in the designer every page is
      // drawn as it is, not greyed by the last run.
      if (table[i].window) ws->enableWindow(table[i].window, design || i == shown);
      table[i].rect = targets[static_cast<std::size_t>(i)];
    }
    ApplyChildRects(*this, n);
  }
  ReleaseChildTable();
}

std::int16_t QvIndexTab::getTab(WindowHandle w) {
  WindowSystem* ws = windows();
  if (!ws || !hwnd() || !ws->isWindow(w)) return -1;
  WindowHandle child = w;
  while (ws->parent(child) != 0 && ws->parent(child) != hwnd()) child = ws->parent(child);
  if (ws->parent(child) != hwnd()) return -1;
  const std::int32_t n = enumeratePages();
  std::int32_t page = n;
  for (std::int32_t i = 0; i < n; ++i) {
    if (childTable()[i].window == child) {
      page = i;
      break;
    }
  }
  ReleaseChildTable();
  return static_cast<std::int16_t>(page);
}

std::int16_t QvIndexTab::mouseOver() {
  WindowSystem* ws = windows();
  if (!ws || !hwnd()) return -1;
  const Point origin = ws->clientToScreen(hwnd(), {0, 0});
  const Point cursor = ws->cursorPos();
  return static_cast<std::int16_t>(tabAt({cursor.x - origin.x, cursor.y - origin.y}));
}

}  // namespace qvocx6::indextab
