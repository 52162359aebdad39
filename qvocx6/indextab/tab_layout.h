// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qvocx6/base/geometry.h"
#include "qvocx6/indextab/tab_settings.h"

namespace qvocx6::indextab {

/// What the layout needs to know of one tab.
struct TabInfo {
  /// Caption width in the layout font, less one '&' when the caption has a mnemonic.
  std::int32_t captionWidth = 0;
  bool hasPicture = false;
  /// Natural picture size in pixels (bitmaps and icons).
  Size picture;
  /// The picture scales (a metafile): it takes a square of side H - 6 instead.
  bool pictureScales = false;
  bool hidden = false;
  bool disabled = false;
  /// Caption begins with '-'.
  bool spacer = false;
};

/// The control's settings the layout reads, in pixels.
struct LayoutInput {
  /// The control's own rectangle, (0, 0, width, height).
  Rect control;
  TabPositionSettings position = tpTop;
  TabStyleSettings style = tsStraight;
  bool flat = false;
  std::int32_t borderWidth = 0;
  /// E: the height of "Hj" in the layout font.
  std::int32_t textHeight = 0;
  /// TabHeight in pixels when it is set; none when the height follows font and pictures.
  std::optional<std::int32_t> setTabHeight;
  /// TabHeight is exactly 1 twip: the strip is switched off and no tab is drawn.
  bool stripOff = false;
  bool multiRow = false;
  std::int32_t tabsPerPage = 0;
  /// MultiRowOffset in pixels.
  std::int32_t stagger = 0;
  std::int32_t firstTab = 0;
  std::int32_t currTab = 0;
};

/// The four rectangles of a tab, before scrolling.
struct TabRects {
  Rect tab;
  /// Where the caption starts, after room for the picture.
  Rect label;
  Rect picture;
  /// The centred caption-and-picture area, also the focus area.
  Rect text;
};

/// Everything one layout pass computes. Hit tests, scrolling and painting all read it.
struct TabLayout {
  TabPositionSettings position = tpTop;
  bool multiRow = false;
  std::int32_t tabsPerPage = 0;
  bool stripOff = false;
  Rect control;
  Rect strip;
  Rect page;
  Rect client;
  /// H, the thickness of one row of tabs.
  std::int32_t tabHeight = 0;
  /// E, the text height, also the side of the dog-ear buttons.
  std::int32_t textHeight = 0;
  std::int32_t rows = 1;
  std::int32_t stagger = 0;
  /// FirstTab after the layout: brought into range, and in multi-row mode the first tab
  /// of the current tab's row.
  std::int32_t firstTab = 0;
  /// Distance along the strip from tab 0 to tab FirstTab (single row only).
  std::int32_t scrollOffset = 0;
  std::vector<TabRects> tabs;

  std::int32_t numTabs() const { return static_cast<std::int32_t>(tabs.size()); }
  /// The tab shown in slot k of a multi-row strip (in single-row mode, tab k).
  std::int32_t tabInSlot(std::int32_t slot) const;
};

/// FirstTab brought into 0 .. numTabs - 1 (0 without tabs).
std::int32_t clampFirstTab(std::int32_t firstTab, std::int32_t numTabs);

/// One layout pass: tab height, strip, page and client areas, every tab's rectangles
/// and the scroll offset. `input.firstTab` is clamped first (the caller compares it
/// with clampFirstTab to know whether the clamp moved it).
TabLayout computeTabLayout(const LayoutInput& input, std::span<const TabInfo> tabs);

/// Sets FirstTab and recomputes the scroll offset.
void scrollTo(TabLayout& layout, std::int32_t firstTab);

/// Where tab i is shown: its rectangle moved back by the scroll offset; in single-row
/// mode a far end within 5 pixels of the control's far edge ends 1 pixel before it.
Rect displayedTabRect(const TabLayout& layout, std::int32_t i);

/// The FirstTab that brings the current tab into the strip (single row, valid tab):
/// unchanged when it fits; the tab itself when it starts before the strip; otherwise
/// one more tab at a time, never beyond the current one, until its end fits.
std::int32_t ensureVisible(const TabLayout& layout, std::int32_t currTab);

}  // namespace qvocx6::indextab
