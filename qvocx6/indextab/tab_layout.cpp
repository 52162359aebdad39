// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/tab_layout.h"

#include <algorithm>
#include <cstdlib>

#include "qvocx6/indextab/tab_strip.h"

namespace qvocx6::indextab {

namespace {

// Heights and staggers from saved data can be anything; beyond this many pixels a strip
// means nothing, and with at most 32,767 rows the sums stay within 32 bits.
constexpr std::int32_t kMaxRowPixels = 32767;

// A tab picture's size along and across the strip; a scaling picture is a square of
// side H - 6.
struct PictureExtent {
  // `along` runs the strip's way (the picture's height on vertical positions, its width
  // otherwise), and `across` runs the other way; `size` stays unrotated.
  std::int32_t along = 0;
  std::int32_t across = 0;
  Size size;
};

PictureExtent pictureExtent(const TabInfo& t, TabPositionSettings p, std::int32_t tabHeight) {
  PictureExtent e;
  // With H = 30, a scaling picture takes 24 x 24 whatever its natural size.
  e.size = t.pictureScales ? Size{tabHeight - 6, tabHeight - 6} : t.picture;
  e.along = isVertical(p) ? e.size.cy : e.size.cx;
  e.across = isVertical(p) ? e.size.cx : e.size.cy;
  return e;
}

// Row r of a multi-row strip: H + 3 deep, r rows of H further from the page than row 0.
Rect rowAcross(Rect tab, Rect strip, TabPositionSettings p, std::int32_t r, std::int32_t h) {
  switch (p) {
    case tpTop:
      // Row 0 sits against the page side, and row r is r * H further out. Each row is H + 3 deep,
      // so neighbours overlap by 3 pixels. For example, H = 20, bottom = 100 and r = 1 give
      // 57..80.
      tab.bottom = saturate32(strip.bottom - std::int64_t{r} * h);
      tab.top = saturate32(std::int64_t{tab.bottom} - h - 3);
      break;
    case tpBottom:
      tab.top = saturate32(strip.top + std::int64_t{r} * h);
      tab.bottom = saturate32(std::int64_t{tab.top} + h + 3);
      break;
    case tpLeft:
      tab.right = saturate32(strip.right - std::int64_t{r} * h);
      tab.left = saturate32(std::int64_t{tab.right} - h - 3);
      break;
    case tpRight:
    case tpRightIn:
      tab.left = saturate32(strip.left + std::int64_t{r} * h);
      tab.right = saturate32(std::int64_t{tab.left} + h + 3);
      break;
  }
  return tab;
}

// Places every tab along the strip (rectangles before scrolling).
void placeTabs(TabLayout& l, const LayoutInput& in, std::span<const TabInfo> tabs) {
  const TabPositionSettings p = in.position;
  const std::int32_t n = l.numTabs();
  Rect s = l.strip;
  // Bottom and right strips lose their last pixel on the far side before tabs are placed.
  if (p == tpBottom) s.bottom = saturate32(std::int64_t{s.bottom} - 1);
  if (p == tpRight || p == tpRightIn) s.right = saturate32(std::int64_t{s.right} - 1);
  const std::int32_t stripStart = alongStart(s, p);
  const std::int32_t stripEnd = alongEnd(s, p);
  // A strip across the whole range is longer than 32 bits hold.
  const std::int64_t length = std::int64_t{stripEnd} - stripStart;
  const std::int32_t h = l.tabHeight;

  if (l.multiRow) {
    const std::int32_t t = l.tabsPerPage;
    // The rows' total stagger is taken off the length and the rest is shared evenly. For example,
    // length 400, stagger 10, 3 rows and 4 per page give (400 - 20) / 4 = 95.
    const std::int64_t slotLength = (length - std::int64_t{l.stagger} * (l.rows - 1)) / t;
    for (std::int32_t k = 0; k < n; ++k) {
      const std::int32_t r = k / t;
      const std::int32_t c = k % t;
      // Row r starts r staggers along, and column c is c slots after that.
      const std::int64_t start = stripStart + std::int64_t{r} * l.stagger + c * slotLength;
      // The last column is pinned to the row's end, so it takes the remainder of the division. Row
      // r ends (rows - r - 1) staggers short, less 1. For example, r = 0 with the numbers above
      // gives 285..379.
      const std::int64_t end = c == t - 1
                                   ? stripEnd - std::int64_t{l.rows - r - 1} * l.stagger - 1
                                   : start + slotLength;
      // Slot k holds tab tabInSlot(k), which reads firstTab, so the current row's tabs land in row
      // 0. computeTabLayout must set firstTab before calling this.
      l.tabs[static_cast<std::size_t>(l.tabInSlot(k))].tab =
          rowAcross(withAlong(s, p, saturate32(start), saturate32(end)), s, p, r, h);
    }
    return;
  }
  const std::int32_t pad = h * 2 / 3 + 4;
  std::int32_t pos = stripStart;
  for (std::int32_t i = 0; i < n; ++i) {
    const TabInfo& info = tabs[static_cast<std::size_t>(i)];
    std::int32_t len = 0;
    // A hidden tab has zero length, so the next tab starts where it would have.
    if (info.hidden) {
      len = 0;
    } else if (l.tabsPerPage > 0) {
      // A positive TabsPerPage gives every visible tab the same length, whatever its caption.
      len = saturate32(length / l.tabsPerPage);
    } else {
      // A natural length is the caption plus padding, plus the picture's along extent and 3 when
      // there is a picture.
      std::int64_t wide = std::int64_t{info.captionWidth} + pad;
      if (info.hasPicture) wide += std::int64_t{pictureExtent(info, p, h).along} + 3;
      len = saturate32(wide);
    }
    // Huge captions push later tabs to the end of the range, never past it.
    const std::int32_t end = saturate32(std::int64_t{pos} + len);
    l.tabs[static_cast<std::size_t>(i)].tab = withAlong(s, p, pos, end);
    pos = end;
  }
}

// The text, label and picture rectangles of a visible tab. Sizes run in 64 bits and every
// edge saturates: tabs and pictures at the ends of the range keep defined faces.
void placeFaces(TabRects& r, const TabInfo& info, const TabLayout& l, bool flat) {
  const TabPositionSettings p = l.position;
  const std::int64_t h = l.tabHeight;
  const std::int64_t e = l.textHeight;
  const PictureExtent pic = pictureExtent(info, p, l.tabHeight);
  std::int64_t along = info.captionWidth;
  std::int64_t across = e;
  if (info.hasPicture) {
    along += std::int64_t{pic.along} + 3;
    across = std::max<std::int64_t>(across, pic.across);
  }
  const Rect tab = r.tab;
  const std::int64_t width = std::int64_t{tab.right} - tab.left;
  const std::int64_t height = std::int64_t{tab.bottom} - tab.top;
  Rect text;
  if (!isVertical(p)) {
    // Content is clipped to the tab's width less 2H/3 (and 4 more unless flat), then centred both
    // ways.
    const std::int64_t room = std::max<std::int64_t>(0, width - h * 2 / 3 - (flat ? 0 : 4));
    along = std::min(along, room);
    const std::int64_t left = tab.left + (width - along) / 2;
    const std::int64_t top = tab.top + (height - across) / 2;
    text = {saturate32(left), saturate32(top), saturate32(left + along),
            saturate32(top + across)};
    // Bottom strips shift the content 2 pixels down; vertical strips other than left shift it 2
    // pixels right.
    if (p == tpBottom) text = text.offset(0, 2);
  } else {
    const std::int64_t room = std::max<std::int64_t>(0, height - h / 2);
    along = std::min(along, room);
    const std::int64_t top = tab.top + (height - along) / 2;
    const std::int64_t left = tab.left + (width - across) / 2;
    text = {saturate32(left), saturate32(top), saturate32(left + across),
            saturate32(top + along)};
    if (p != tpLeft) text = text.offset(2, 0);
  }
  Rect label = text;
  Rect picture = text;
  if (info.hasPicture) {
    // The label starts 3 pixels past the picture's along extent.
    label = withAlong(label, p, saturate32(std::int64_t{alongStart(label, p)} + pic.along + 3),
                      alongEnd(label, p));
    // The picture takes its unrotated size at the text area's top-left corner.
    picture = {text.left, text.top, saturate32(std::int64_t{text.left} + pic.size.cx),
               saturate32(std::int64_t{text.top} + pic.size.cy)};
  }
  if (!isVertical(p)) {
    // The label is E thick and centred across within the text area, which may be thicker for a
    // tall picture.
    label.top = saturate32(text.top + (across - e) / 2);
    label.bottom = saturate32(std::int64_t{label.top} + e);
  } else {
    label.left = saturate32(text.left + (across - e) / 2);
    label.right = saturate32(std::int64_t{label.left} + e);
  }
  r.label = label;
  r.picture = picture;
  // The text (focus) area grows 2 pixels at each end along the strip, after label and picture are
  // taken from it.
  r.text = withAlong(text, p, saturate32(std::int64_t{alongStart(text, p)} - 2),
                     saturate32(std::int64_t{alongEnd(text, p)} + 2));
}

}  // namespace

std::int32_t TabLayout::tabInSlot(std::int32_t slot) const {
  if (!multiRow) return slot;
  // Slots rotate by firstTab modulo the count. For example, with 10 tabs and firstTab 4, slot 7
  // shows tab 1. multiRow implies at least one tab, so the modulo never divides by zero.
  return (firstTab + slot) % numTabs();
}

std::int32_t clampFirstTab(std::int32_t firstTab, std::int32_t numTabs) {
  if (numTabs <= 0) return 0;
  return std::clamp(firstTab, 0, numTabs - 1);
}

TabLayout computeTabLayout(const LayoutInput& in, std::span<const TabInfo> tabs) {
  TabLayout l;
  const auto n = static_cast<std::int32_t>(tabs.size());
  l.position = in.position;
  // Multi-row needs a positive TabsPerPage and at least one tab; otherwise the strip is laid out
  // as a single row, and placeTabs' division by tabsPerPage is never reached with 0.
  l.multiRow = in.multiRow && in.tabsPerPage > 0 && n > 0;
  l.tabsPerPage = std::max(0, in.tabsPerPage);
  l.stripOff = in.stripOff;
  l.control = in.control;
  l.textHeight = in.textHeight;
  l.stagger = l.multiRow ? std::clamp(in.stagger, 0, kMaxRowPixels) : 0;
  l.firstTab = clampFirstTab(in.firstTab, n);

  // Only fixed-size pictures feed the height; scaling pictures follow H instead.
  std::vector<std::int32_t> across;
  for (const TabInfo& t : tabs) {
    if (t.hasPicture && !t.pictureScales) {
      across.push_back(isVertical(in.position) ? t.picture.cx : t.picture.cy);
    }
  }
  l.tabHeight =
      std::clamp(tabHeightFor(in.textHeight, in.setTabHeight, across, in.style), 0, kMaxRowPixels);
  l.rows = rowCount(n, l.multiRow, l.tabsPerPage);
  l.strip = stripRect(in.control, in.position, l.rows, l.tabHeight);
  l.page = pageRect(in.control, in.position, l.rows, l.tabHeight, l.stagger);
  l.client = clientArea(l.page, in.flat, in.borderWidth);
  // The current tab's row comes to the front; a current tab outside the tabs moves
  // nothing, so FirstTab stays a tab index.
  if (l.multiRow && in.currTab >= 0 && in.currTab < n) {
    // FirstTab becomes the first tab of the current tab's row. For example, 4 per page and current
    // tab 9 give 8.
    l.firstTab = l.tabsPerPage * (in.currTab / l.tabsPerPage);
  }
  l.tabs.resize(tabs.size());
  placeTabs(l, in, tabs);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // Hidden tabs keep default face rectangles.
    if (!tabs[i].hidden) placeFaces(l.tabs[i], tabs[i], l, in.flat);
  }
  // The offset is measured on the placed rectangles, so this step must follow placeTabs.
  scrollTo(l, l.firstTab);
  return l;
}

namespace {

std::int32_t offsetFor(const TabLayout& l, std::int32_t firstTab) {
  // There is no offset in multi-row mode, without tabs, or for an index outside them.
  if (l.multiRow || l.tabs.empty() || firstTab < 0 || firstTab >= l.numTabs()) return 0;
  // The offset is tab FirstTab's start less tab 0's start. Hidden tabs before it have zero length
  // and add nothing.
  return saturate32(std::int64_t{alongStart(l.tabs[static_cast<std::size_t>(firstTab)].tab,
                                             l.position)} -
                    alongStart(l.tabs.front().tab, l.position));
}

Rect shownAt(const TabLayout& l, std::int32_t i, std::int32_t offset) {
  const Rect r = l.tabs[static_cast<std::size_t>(i)].tab;
  if (l.multiRow) return r;
  const TabPositionSettings p = l.position;
  const std::int32_t start = saturate32(std::int64_t{alongStart(r, p)} - offset);
  std::int32_t end = saturate32(std::int64_t{alongEnd(r, p)} - offset);
  const std::int32_t edge = alongEnd(l.control, p);
  // For example, with the control ending at 300, an end of 297 becomes 299.
  if (std::llabs(std::int64_t{end} - edge) <= 5) end = saturate32(std::int64_t{edge} - 1);
  return withAlong(r, p, start, end);
}

}  // namespace

void scrollTo(TabLayout& l, std::int32_t firstTab) {
  l.firstTab = firstTab;
  l.scrollOffset = offsetFor(l, firstTab);
}

Rect displayedTabRect(const TabLayout& l, std::int32_t i) {
  return shownAt(l, i, l.scrollOffset);
}

std::int32_t ensureVisible(const TabLayout& l, std::int32_t currTab) {
  if (l.multiRow || currTab < 0 || currTab >= l.numTabs()) return l.firstTab;
  const TabPositionSettings p = l.position;
  const std::int32_t stripStart = alongStart(l.strip, p);
  const std::int32_t stripEnd = alongEnd(l.strip, p);
  std::int32_t first = l.firstTab;
  // A tab starting before the strip becomes the first tab itself.
  if (alongStart(shownAt(l, currTab, offsetFor(l, first)), p) < stripStart) return currTab;
  // Each step recomputes the offset for the new FirstTab and stops at the current tab, even if
  // that tab is still too long to fit.
  while (first < currTab && alongEnd(shownAt(l, currTab, offsetFor(l, first)), p) > stripEnd) {
    ++first;
  }
  return first;
}

}  // namespace qvocx6::indextab
