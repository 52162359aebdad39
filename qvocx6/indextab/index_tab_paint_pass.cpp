// SPDX-License-Identifier: LGPL-3.0-or-later
// The index tab's paint: the layout runs here when a change asked for one (measuring
// through the paint's canvas), the painter draws the result, the pages are placed
// after; and the invalidation of one tab or of the strip.
#include "qvocx6/indextab/qv_index_tab.h"

#include "qvocx6/base/child_table.h"
#include "qvocx6/indextab/tab_caption.h"
#include "qvocx6/indextab/tab_hit_test.h"
#include "qvocx6/indextab/tab_paint.h"

namespace qvocx6::indextab {

using namespace tab_dispid;

namespace {

// The library's string drawn in the page of a current tab that has no page control.
constexpr std::string_view kPlaceContainerHint = "Place Container Control Here";

}  // namespace

// Layout.

Rect QvIndexTab::controlRect() const {
  if (WindowSystem* ws = windows(); ws && hwnd()) return ws->clientRect(hwnd());
  const Resolution res = resolution();
  return {0, 0, pixelsFromHimetricX(extent().cx, res), pixelsFromHimetricY(extent().cy, res)};
}

void QvIndexTab::runLayout(Canvas& canvas) {
  layoutNeeded_ = false;
  const std::int32_t clamped = clampFirstTab(firstTab_, numTabs());
  if (clamped != firstTab_) {
    firstTab_ = static_cast<std::int16_t>(clamped);
    fireEvent(kScrollEvent);
    notifyChanged(kFirstTab);
  }
  // Measured in bold so that BoldCurrent never moves a tab.
  const FontPtr measuring = font()->clone();
  measuring->setWeight(700);
  const std::int32_t ampersand = canvas.measureText("&", *measuring).cx;
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const TabRecord& r = tabs_[i];
    TabInfo& info = tabInfos_[i];
    info.captionWidth = canvas.measureText(r.caption, *measuring).cx -
                        (findMnemonic(r.caption).marked() ? ampersand : 0);
    info.hasPicture = r.picture != nullptr;
    info.pictureScales = r.picture && r.picture->kind() == PictureKind::Metafile;
    info.picture = r.picture ? Size{static_cast<std::int32_t>(r.picture->pixelWidth()),
                                    static_cast<std::int32_t>(r.picture->pixelHeight())}
                             : Size{};
  }
  const Resolution res = resolution();
  LayoutInput in;
  in.control = controlRect();
  in.position = static_cast<TabPositionSettings>(position_);
  in.style = static_cast<TabStyleSettings>(style_);
  in.flat = appearance_ == apFlat;
  in.borderWidth = borderWidth_;
  in.textHeight = canvas.measureText("Hj", *measuring).cy;
  if (tabHeight_ != 0) in.setTabHeight = pixelsFromTwipsY(tabHeight_, res);
  in.stripOff = tabHeight_ == 1;
  in.multiRow = multiRow_;
  in.tabsPerPage = tabsPerPage_;
  // The stagger runs along the strip, so it takes that axis's resolution.
  in.stagger = isVertical(in.position) ? pixelsFromTwipsY(multiRowOffset_, res)
                                       : pixelsFromTwipsX(multiRowOffset_, res);
  in.firstTab = firstTab_;
  in.currTab = currTab_;
  layout_ = computeTabLayout(in, tabInfos_);
  if (layout_.firstTab != firstTab_) {
    firstTab_ = static_cast<std::int16_t>(layout_.firstTab);
    notifyChanged(kFirstTab);
  }
}

std::int32_t QvIndexTab::tabAt(Point p) const {
  return hitTest(layout_, tabInfos_, p);
}

std::vector<AccessiblePart> QvIndexTab::accessibleParts() const {
  std::vector<AccessiblePart> parts(tabs_.size());
  const bool laidOut = layout_.numTabs() == numTabs();
  for (std::int32_t i = 0; i < numTabs(); ++i) {
    const TabRecord& r = tabs_[static_cast<std::size_t>(i)];
    AccessiblePart& part = parts[static_cast<std::size_t>(i)];
    part.role = AccessiblePart::Role::PageTab;
    part.name = captionDisplayText(r.caption);
    part.current = i == currTab_;
    part.enabled = (r.flags & kTabDisabled) == 0;
    part.hidden = (r.flags & kTabHidden) != 0;
    // Drawn: not hidden, the strip on, and (in a single row) not scrolled out of view.
    part.inView = laidOut && !part.hidden && !layout_.stripOff &&
                  (layout_.multiRow || i >= layout_.firstTab);
    if (part.inView) {
      part.rect = displayedTabRect(layout_, i);
      const Rect& strip = layout_.strip;
      part.inView = !part.rect.isEmpty() && part.rect.left < strip.right &&
                    strip.left < part.rect.right && part.rect.top < strip.bottom &&
                    strip.top < part.rect.bottom;
    }
    if (!part.inView) part.rect = {};
  }
  return parts;
}

bool QvIndexTab::activatePart(std::int32_t index) {
  if (!validTab(index) || (tabs_[static_cast<std::size_t>(index)].flags &
                           (kTabDisabled | kTabHidden)) != 0)
    return false;
  switchTo(index);
  return currTab_ == index;
}

void QvIndexTab::paintControl(Canvas& canvas) {
  if (layoutNeeded_) runLayout(canvas);
  drawingObjectsNeeded_ = false;
  forwardShown_ = dogEars_ && numTabs() > 0 && !multiRowMode() && !layout_.stripOff &&
                  indextab::forwardEarShown(layout_);

  std::vector<TabFace> faces(tabs_.size());
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const TabRecord& r = tabs_[i];
    TabFace& f = faces[i];
    f.caption = r.caption;
    f.color = r.color;
    f.picture = r.picture.get();
    f.hidden = tabInfos_[i].hidden;
    f.disabled = tabInfos_[i].disabled;
    f.spacer = tabInfos_[i].spacer;
  }
  WindowSystem* ws = windows();
  TabPaintInput in;
  in.layout = &layout_;
  in.style = static_cast<TabStyleSettings>(style_);
  in.flat = appearance_ == apFlat;
  in.captionStyle = static_cast<CapStyleSettings>(captionStyle_);
  in.currTab = currTab_;
  in.font = font().get();
  in.colors = {backColor(),   foreColor(),      frontTabColor_,
               backTabColor_, tabOutlineColor_, frontTabForeColor_};
  in.focused = showFocusRect_ && ws && hwnd() && ws->focus() == hwnd();
  in.boldCurrent = boldCurrent_;
  in.dogEars = dogEars_;
  in.forwardShown = forwardShown_;
  // A current tab without a page control gets the designer's hint.
  if (autoSwitch_ && designMode() && currTab_ >= 0) {
    const std::int32_t pages = enumeratePages();
    ReleaseChildTable();
    if (currTab_ >= pages) in.designHint = kPlaceContainerHint;
  }
  paintIndexTab(canvas, in, faces);
  placePageControls();
}

// Invalidation.

void QvIndexTab::invalidateTab(std::int32_t i) {
  WindowSystem* ws = windows();
  if (!ws || !hwnd() || i < 0 || i >= layout_.numTabs()) return;
  const Rect r = displayedTabRect(layout_, i);
  const Rect grown{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
  ws->invalidate(hwnd(), &grown);
}

// Grown by 1 pixel like a tab: a tab's background fill and shadow reach past the strip.
void QvIndexTab::invalidateStrip() {
  WindowSystem* ws = windows();
  if (!ws || !hwnd()) return;
  const Rect& s = layout_.strip;
  const Rect grown{s.left - 1, s.top - 1, s.right + 1, s.bottom + 1};
  ws->invalidate(hwnd(), &grown);
}

}  // namespace qvocx6::indextab
