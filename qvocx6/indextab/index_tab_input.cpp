// SPDX-License-Identifier: LGPL-3.0-or-later
// Mouse and keyboard of the index tab: presses and tab preview at run time, key
// steps, mnemonics, and the designer's gestures (clicks on tabs and dog ears).
#include "qvocx6/indextab/qv_index_tab.h"

#include "qvocx6/indextab/tab_hit_test.h"
#include "qvocx6/indextab/tab_navigation.h"
#include "qvocx6/indextab/tab_strip.h"

namespace qvocx6::indextab {

using namespace tab_dispid;

namespace {

// Modifier keys that make handleDesignMouse leave a designer's press to the default handling (it
// returns false).
constexpr std::uint32_t kModifierKeys = kKeyShift | kKeyControl | kKeyAlt;

}  // namespace

// Key messages, and any message when there is no simple frame site, go straight to handleMessage.
// Otherwise the frame's pre-filter runs first: a kFalse from it stops the message with the
// filter's result. The post-filter then sees the handled result.
std::intptr_t QvIndexTab::onMessage(Message& m) {
  const bool key = m.id == msg::kKeyDown || m.id == msg::kKeyUp || m.id == msg::kChar ||
                   m.id == msg::kSysKeyDown || m.id == msg::kSysKeyUp;
  SimpleFrameSite* frame = controlSite() ? controlSite()->simpleFrameSite() : nullptr;
  if (key || !frame) return handleMessage(m);
  std::intptr_t result = 0;
  if (frame->preMessageFilter(m, result) == kFalse) return result;
  result = handleMessage(m);
  frame->postMessageFilter(m, result);
  return result;
}

// Button codes 1, 2 and 4 stand for left, right and middle, the same bits onMouseMove builds for
// the held mask. kSize only marks the layout and drawing objects stale; the layout itself runs in
// the next paint.
std::intptr_t QvIndexTab::handleMessage(Message& m) {
  switch (m.id) {
    case msg::kSize:
      layoutNeeded_ = true;
      drawingObjectsNeeded_ = true;
      invalidate();
      return 0;
    case msg::kLButtonDown:
      onButtonDown(m, 1);
      return 0;
    case msg::kRButtonDown:
      onButtonDown(m, 2);
      return 0;
    case msg::kMButtonDown:
      onButtonDown(m, 4);
      return 0;
    case msg::kLButtonUp:
      onButtonUp(m, 1);
      return 0;
    case msg::kRButtonUp:
      onButtonUp(m, 2);
      return 0;
    case msg::kMButtonUp:
      onButtonUp(m, 4);
      return 0;
    case msg::kLButtonDblClk:
    case msg::kRButtonDblClk:
    case msg::kMButtonDblClk:
      // Arrives instead of the second press: no MouseDown, no switch.
      if (!designMode()) fireEvent(dispid::kDblClick);
      return 0;
    case msg::kMouseMove:
      onMouseMove(m);
      return 0;
    case msg::kKeyDown:
    case msg::kSysKeyDown:
      return onKeyDown(m);
    case msg::kSetFocus:
    case msg::kKillFocus:
      // Losing the focus ends a tab preview and gives the mouse back; the current
      // tab shows the focus or stops showing it.
      if (m.id == msg::kKillFocus && previewing_) endPreview();
      if (showFocusRect_ && validTab(currTab_)) invalidateTab(currTab_);
      return 0;
    default:
      return Control::onMessage(m);
  }
}

// MouseDown fires for every button, but only the left button takes the focus, scrolls on a dog ear
// or changes the current tab. Dog ears are checked first, so a press on one scrolls without
// switching. A press on no tab, or on the current tab, ends here.
void QvIndexTab::onButtonDown(const Message& m, std::int16_t button) {
  WindowSystem* ws = windows();
  if (designMode() || !ws) return;
  fireMouseEvent(dispid::kMouseDown, button, m);
  if (button != 1) return;
  if (ws->focus() != hwnd()) ws->setFocus(hwnd());
  if (dogEars_ && !multiRowMode() && !layout_.stripOff) {
    const DogEar ear = dogEarHit(layout_, m.pos, forwardShown_);
    if (ear != DogEar::None) {
      scrollBy(ear == DogEar::Forward ? 1 : -1);
      return;
    }
  }
  const std::int32_t hit = tabAt(m.pos);
  if (hit < 0 || hit == currTab_) return;
  switchTo(hit);
  if (hwnd()) ws->update(hwnd());
  // Tab preview: while the button stays down, each tab the pointer passes becomes current.
  if (!multiRowMode() && tabPreview_ && hwnd()) {
    // Capture keeps the moves coming while the pointer leaves the control; endPreview releases it.
    ws->setCapture(hwnd());
    previewing_ = true;
  }
}

void QvIndexTab::onButtonUp(const Message& m, std::int16_t button) {
  if (designMode()) return;
  fireMouseEvent(dispid::kMouseUp, button, m);
  if (button == 1 && previewing_) endPreview();
}

// The capture is released only while this window holds it, so another window's capture is left
// alone.
void QvIndexTab::endPreview() {
  previewing_ = false;
  WindowSystem* ws = windows();
  if (ws && ws->capture() == hwnd()) ws->releaseCapture();
}

void QvIndexTab::onMouseMove(const Message& m) {
  WindowSystem* ws = windows();
  if (designMode() || !ws) return;
  // If another window took the capture, the preview ends without releasing anything.
  if (previewing_ && ws->capture() != hwnd()) previewing_ = false;
  // For example, left and middle held give 1 | 4 = 5.
  const std::int16_t held = static_cast<std::int16_t>(((m.keys & kKeyLButton) ? 1 : 0) |
                                                      ((m.keys & kKeyRButton) ? 2 : 0) |
                                                      ((m.keys & kKeyMButton) ? 4 : 0));
  // A move without the left button means the release never arrived, so the preview ends before
  // MouseMove fires.
  if (previewing_ && !(m.keys & kKeyLButton)) {
    endPreview();
    return;
  }
  fireMouseEvent(dispid::kMouseMove, held, m);
  if (!previewing_) return;
  const std::int32_t hit = tabAt(m.pos);
  // True when the pointer lies before the strip's start along its axis (alongOf is negative).
  const bool before = alongOf(m.pos, static_cast<TabPositionSettings>(position_)) < 0;
  // With AutoScroll and caption-sized tabs (TabsPerPage 0), a pointer before the strip scrolls
  // back one tab per move, e.g. firstTab_ 3 becomes 2.
  if (autoScroll_ && hit < 0 && firstTab_ > 0 && tabsPerPage_ == 0 && before) {
    scrollToTab(firstTab_ - 1);
  }
  if (hit >= 0 && hit != currTab_) {
    switchTo(hit);
    if (hwnd()) ws->update(hwnd());
  }
}

// A handler that sets the code to 0 consumes the key, and no tab step follows. tabForKey picks the
// target from the current tab and the key. Returns 1 when the key was consumed or the window is
// gone, else 0.
std::intptr_t QvIndexTab::onKeyDown(Message& m) {
  Control::onMessage(m);  // KeyDown, whose handler may change or clear the key
  if (m.code != 0) {
    const std::int32_t target = tabForKey(tabInfos_, currTab_, m.code, multiRowMode());
    if (target != currTab_) switchTo(target);
  }
  return !hwnd() || m.code == 0 ? 1 : 0;
}

// Returns true when the tab takes the designer's click. The shared lastDesignClick spaces clicks:
// a dog ear scrolls only after more than kDesignClickGuard. A tab hit within the guard is
// swallowed without acting. A gap exactly equal to the guard skips the dog ears but still reaches
// the tab.
bool QvIndexTab::handleDesignMouse(const Message& m) {
  WindowSystem* ws = windows();
  if (!ws) return false;
  const bool press = m.id == msg::kLButtonDown || m.id == msg::kRButtonDown;
  if (press && (m.keys & kModifierKeys)) return false;
  std::optional<std::uint32_t>& last = ws->libraryHooks.lastDesignClick;
  // Message times wrap; the difference in unsigned arithmetic stays right.
  const bool passed = !last || m.time - *last > kDesignClickGuard;
  const bool recent = last && m.time - *last < kDesignClickGuard;
  if (passed && dogEars_ && !multiRowMode() && !layout_.stripOff) {
    const DogEar ear = dogEarHit(layout_, m.pos, forwardShown_);
    if (ear != DogEar::None) {
      scrollBy(ear == DogEar::Forward ? 1 : -1);
      last = m.time;
      return true;
    }
  }
  const std::int32_t hit = tabAt(m.pos);
  if (hit < 0) return false;
  if (recent) return true;
  last = m.time;
  // Any other message that hits a tab is still taken and stamps the time, but switches nothing.
  if (press) {
    // A click on the current tab shows every page side by side.
    switchTo(hit == currTab_ ? -1 : hit);
  }
  return true;
}

// Each tab with a mnemonic registers both Alt+key and Alt+Shift+key. The cast through unsigned
// char keeps characters above 127 from turning negative.
std::vector<Accelerator> QvIndexTab::keyboardAccelerators() {
  std::vector<Accelerator> out;
  for (const TabRecord& r : tabs_) {
    if (!r.mnemonic) continue;
    const std::int32_t key = static_cast<unsigned char>(r.mnemonic);
    out.push_back({key, kKeyAlt});
    out.push_back({key, kKeyAlt | kKeyShift});
  }
  return out;
}

// The first matching tab that is enabled, shown and not current is selected. Matching tabs that
// fail this are skipped, so a later tab with the same mnemonic can take the key.
void QvIndexTab::onMnemonic(const Message& m) {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const TabRecord& r = tabs_[i];
    if (!r.mnemonic || static_cast<unsigned char>(r.mnemonic) != m.code) continue;
    const TabInfo& info = tabInfos_[i];
    if (info.disabled || info.hidden || static_cast<std::int32_t>(i) == currTab_) continue;
    selectTab(static_cast<std::int32_t>(i));
    return;
  }
}

}  // namespace qvocx6::indextab
