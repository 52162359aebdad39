// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "qvocx6/indextab/tab_layout.h"

namespace qvocx6::indextab {

/// Virtual key codes the tab strip acts on.
namespace vk {
inline constexpr std::int32_t kEnd = 35;
inline constexpr std::int32_t kHome = 36;
inline constexpr std::int32_t kLeft = 37;
inline constexpr std::int32_t kUp = 38;
inline constexpr std::int32_t kRight = 39;
inline constexpr std::int32_t kDown = 40;
}  // namespace vk

/// A tab the user can move to: enabled, visible and no spacer.
bool isSelectable(const TabInfo& tab);

/// One step from `from` in direction `dir` (+1 or -1) to the next selectable tab;
/// `wrap` lets the step go on once from the other end. None when no step is possible.
std::optional<std::int32_t> stepTab(std::span<const TabInfo> tabs, std::int32_t from,
                                    std::int32_t dir, bool wrap);

/// The tab a navigation key leads to from the current tab: End and Home step as far as
/// they can, the arrows one step (wrapping in multi-row mode). The current tab when the
/// key moves nothing.
std::int32_t tabForKey(std::span<const TabInfo> tabs, std::int32_t currTab, std::int32_t key,
                       bool multiRow);

}  // namespace qvocx6::indextab
