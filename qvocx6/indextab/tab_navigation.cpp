// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/tab_navigation.h"

#include <algorithm>

namespace qvocx6::indextab {

bool isSelectable(const TabInfo& t) {
  return !t.disabled && !t.hidden && !t.spacer;
}

std::optional<std::int32_t> stepTab(std::span<const TabInfo> tabs, std::int32_t from,
                                    std::int32_t dir, bool wrap) {
  const auto n = static_cast<std::int32_t>(tabs.size());
  if (n == 0) return std::nullopt;
  // A current tab outside the tabs steps in from the nearer end.
  std::int32_t i = std::clamp(from, -1, n) + dir;
  // n + 1 visits cover every tab once even after a wrap, so a strip with no selectable tab ends in
  // none.
  for (std::int32_t seen = 0; seen <= n; ++seen) {
    if (i < 0 || i >= n) {
      if (!wrap) return std::nullopt;
      // Wrapping is allowed once only, so a second pass off the end returns none.
      wrap = false;
      i = dir > 0 ? 0 : n - 1;
    }
    if (isSelectable(tabs[static_cast<std::size_t>(i)])) return i;
    i += dir;
  }
  return std::nullopt;
}

std::int32_t tabForKey(std::span<const TabInfo> tabs, std::int32_t currTab, std::int32_t key,
                       bool multiRow) {
  switch (key) {
    case vk::kEnd:
    case vk::kHome: {
      const std::int32_t dir = key == vk::kEnd ? 1 : -1;
      std::int32_t at = currTab;
      while (const auto next = stepTab(tabs, at, dir, false)) at = *next;
      return at;
    }
    case vk::kLeft:
    case vk::kUp:
      // The arrows wrap only in multi-row mode; a failed step keeps the current tab.
      return stepTab(tabs, currTab, -1, multiRow).value_or(currTab);
    case vk::kRight:
    case vk::kDown:
      return stepTab(tabs, currTab, 1, multiRow).value_or(currTab);
    default:
      return currTab;
  }
}

}  // namespace qvocx6::indextab
