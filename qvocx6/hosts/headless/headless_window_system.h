// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qvocx6/base/units.h"
#include "qvocx6/base/window_system.h"
#include "qvocx6/hosts/headless/recording_canvas.h"

namespace qvocx6::headless {

/// Windows in memory: parent, rectangle, visibility, enabled state, properties,
/// z-order, invalid state, focus, capture, cursor and the library's hooks. Top-level
/// windows (forms) sit at the screen origin. A new window goes on top of its siblings.
class HeadlessWindowSystem : public WindowSystem {
 public:
  WindowHandle createWindow(WindowHandle parent, Rect r, bool visible, bool enabled,
                            WindowProc* proc) override;
  void destroyWindow(WindowHandle w) override;
  bool isWindow(WindowHandle w) const override;
  WindowHandle parent(WindowHandle w) const override;
  std::vector<WindowHandle> children(WindowHandle w) const override;
  Rect windowRect(WindowHandle w) const override;
  Rect clientRect(WindowHandle w) const override;
  void moveWindow(WindowHandle w, Rect r, bool repaint) override;
  bool isVisible(WindowHandle w) const override;
  void showWindow(WindowHandle w, bool visible) override;
  bool isEnabled(WindowHandle w) const override;
  void enableWindow(WindowHandle w, bool enabled) override;
  std::intptr_t getProp(WindowHandle w, std::string_view name) const override;
  void setProp(WindowHandle w, std::string_view name, std::intptr_t value) override;
  void removeProp(WindowHandle w, std::string_view name) override;
  std::intptr_t sendMessage(WindowHandle w, Message m) override;
  void invalidate(WindowHandle w, const Rect* area) override;
  void update(WindowHandle w) override;
  void setFocus(WindowHandle w) override;
  WindowHandle focus() const override { return focus_; }
  void setCapture(WindowHandle w) override { capture_ = w; }
  void releaseCapture() override { capture_ = 0; }
  WindowHandle capture() const override { return capture_; }
  Point cursorPos() const override { return cursor_; }
  Point clientToScreen(WindowHandle w, Point p) const override;
  void setCursor(std::uint32_t cursor) override { currentCursor_ = cursor; }
  /// Asks `menuHandler` (dismissed without one).
  std::uint32_t trackPopupMenu(WindowHandle owner, Point screen,
                               const std::vector<MenuItem>& items) override;
  /// Measured as the recording canvas measures at the window's resolution.
  Size measureScreenText(WindowHandle w, std::string_view text, const Font& font) override;
  int addSizeHook(std::function<void(const Message&)> hook) override;
  int addMessageHook(std::function<void(Message&)> hook) override;
  void removeHook(int id) override;

  /// Resolution used for the canvases of a window tree (set on the top-level window).
  void setResolution(WindowHandle topLevel, Resolution r);
  Resolution resolutionOf(WindowHandle w) const;
  /// The top-level window above `w` (itself when it has no parent), 0 for no window.
  WindowHandle topLevel(WindowHandle w) const;

  /// Input through the path a window system uses: the pointer moves to the position
  /// (for mouse messages), the message hooks see the message first, then a mouse
  /// message is preceded by a cursor request and delivered to the window.
  void postInput(Message m);
  /// Paints the window now into `canvas`, whatever its invalid state.
  void paint(WindowHandle w, Canvas& canvas);
  std::uint32_t currentCursor() const { return currentCursor_; }
  /// The message clock: posted input carries its time; it moves only when advanced.
  void advanceClock(std::uint32_t ms) { clock_ += ms; }
  /// Answers popup menus (a script or a test stands in for the user).
  std::function<std::uint32_t(WindowHandle, Point, const std::vector<MenuItem>&)> menuHandler;
  bool isInvalid(WindowHandle w) const;
  /// What waits for a paint: the union of the areas invalidated since the last paint,
  /// the client rectangle when the whole window was invalidated, empty when valid.
  Rect invalidArea(WindowHandle w) const;

 private:
  struct Window {
    WindowHandle parent = 0;
    WindowHandle topLevel = 0;  // itself for a top-level window; windows never move to another parent
    Rect rect;
    bool visible = true;
    bool enabled = true;
    bool invalid = true;
    // Part of the window invalidated (none: all of it).
    std::optional<Rect> invalidPart;
    WindowProc* proc = nullptr;
    std::vector<WindowHandle> children;  // topmost first
    std::map<std::string, std::intptr_t, std::less<>> props;
    Resolution resolution;
  };
  Window* find(WindowHandle w);
  const Window* find(WindowHandle w) const;
  void runSizeHooks(const Message& m);

  std::map<WindowHandle, Window> windows_;
  WindowHandle next_ = 0x100;
  WindowHandle focus_ = 0;
  WindowHandle capture_ = 0;
  Point cursor_;
  std::uint32_t currentCursor_ = 0;
  std::uint32_t clock_ = 0;
  int nextHook_ = 1;
  std::vector<std::pair<int, std::function<void(const Message&)>>> sizeHooks_;
  std::vector<std::pair<int, std::function<void(Message&)>>> messageHooks_;
};

}  // namespace qvocx6::headless
