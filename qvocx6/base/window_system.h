// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/export.h"
#include "qvocx6/base/geometry.h"

namespace qvocx6 {
class Canvas;
class Font;
}  // namespace qvocx6

namespace qvocx6 {

/// A window of the host's window system; 0 is no window.
using WindowHandle = std::uint32_t;

/// Message numbers, as the platform numbers them.
namespace msg {
inline constexpr std::uint32_t kNull = 0x0000;
inline constexpr std::uint32_t kSize = 0x0005;
/// Sent to a window that has gained the keyboard focus, and to the one that lost it.
inline constexpr std::uint32_t kSetFocus = 0x0007;
inline constexpr std::uint32_t kKillFocus = 0x0008;
/// Sent before a window's rectangle changes (pos: the new size).
inline constexpr std::uint32_t kWindowPosChanging = 0x0046;
inline constexpr std::uint32_t kPaint = 0x000F;
inline constexpr std::uint32_t kSetCursor = 0x0020;
inline constexpr std::uint32_t kChildActivate = 0x0022;
inline constexpr std::uint32_t kKeyDown = 0x0100;
inline constexpr std::uint32_t kKeyUp = 0x0101;
inline constexpr std::uint32_t kChar = 0x0102;
inline constexpr std::uint32_t kSysKeyDown = 0x0104;
inline constexpr std::uint32_t kSysKeyUp = 0x0105;
inline constexpr std::uint32_t kMouseMove = 0x0200;
inline constexpr std::uint32_t kLButtonDown = 0x0201;
inline constexpr std::uint32_t kLButtonUp = 0x0202;
inline constexpr std::uint32_t kLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kRButtonDown = 0x0204;
inline constexpr std::uint32_t kRButtonUp = 0x0205;
inline constexpr std::uint32_t kRButtonDblClk = 0x0206;
inline constexpr std::uint32_t kMButtonDown = 0x0207;
inline constexpr std::uint32_t kMButtonUp = 0x0208;
inline constexpr std::uint32_t kMButtonDblClk = 0x0209;
inline constexpr std::uint32_t kUser = 0x0400;
/// Asked of a component window: answers with its elastic object.
inline constexpr std::uint32_t kGetElastic = kUser + 999;  // 2023
/// Asked of a component window: answers with its index tab object.
inline constexpr std::uint32_t kGetIndexTab = kUser + 998;  // 2022
/// Asked of a component window by the base: answers with its Control, whatever kind.
inline constexpr std::uint32_t kGetControl = kUser + 997;  // 2021
}  // namespace msg

/// Bits of Message::keys: the buttons and modifier keys held.
enum MessageKeys : std::uint32_t {
  kKeyLButton = 0x01,
  kKeyRButton = 0x02,
  kKeyShift = 0x04,
  kKeyControl = 0x08,
  kKeyMButton = 0x10,
  kKeyAlt = 0x20,
};

/// A message delivered to a window. Mouse positions are client pixels of `window`.
struct QVOCX6_EXPORT Message {
  WindowHandle window = 0;
  std::uint32_t id = msg::kNull;
  Point pos;
  std::uint32_t keys = 0;
  /// Key code for key messages, character for kChar, size for kSize (cx, cy in pos).
  std::int32_t code = 0;
  /// When the message was posted, in milliseconds of the window system's clock.
  std::uint32_t time = 0;
};

/// What a window's owner implements to receive its messages.
class QVOCX6_EXPORT WindowProc {
 public:
  virtual ~WindowProc() = default;
  /// Handles a message; the result is message specific (0 when unhandled).
  virtual std::intptr_t onMessage(Message& m) = 0;
  /// Paints the window's invalid part.
  virtual void onPaint(Canvas&) {}
};

/// One item of a popup menu; an item with id 0 is a separator.
struct QVOCX6_EXPORT MenuItem {
  std::uint32_t id = 0;
  std::string text;
  bool checked = false;
  bool grayed = false;
};

/// Window property of this library's component windows: Align + 1.
inline constexpr std::string_view kAlignWindowProperty = "QVEL6+";

/// The window services the components use. Rectangles of a window are in the client
/// coordinates of its parent.
class QVOCX6_EXPORT WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  /// A child window of `parent` (visible, clipping siblings and children).
  virtual WindowHandle createWindow(WindowHandle parent, Rect r, bool visible, bool enabled,
                                    WindowProc* proc) = 0;
  virtual void destroyWindow(WindowHandle w) = 0;
  virtual bool isWindow(WindowHandle w) const = 0;

  virtual WindowHandle parent(WindowHandle w) const = 0;
  /// Child windows in z-order, topmost first.
  virtual std::vector<WindowHandle> children(WindowHandle w) const = 0;
  virtual Rect windowRect(WindowHandle w) const = 0;
  /// (0, 0, width, height).
  virtual Rect clientRect(WindowHandle w) const = 0;
  virtual void moveWindow(WindowHandle w, Rect r, bool repaint) = 0;
  /// The window's own visible state.
  virtual bool isVisible(WindowHandle w) const = 0;
  virtual void showWindow(WindowHandle w, bool visible) = 0;
  virtual bool isEnabled(WindowHandle w) const = 0;
  virtual void enableWindow(WindowHandle w, bool enabled) = 0;
  virtual bool isMinimized(WindowHandle) const { return false; }

  /// Named integer properties; 0 when not set.
  virtual std::intptr_t getProp(WindowHandle w, std::string_view name) const = 0;
  virtual void setProp(WindowHandle w, std::string_view name, std::intptr_t value) = 0;
  virtual void removeProp(WindowHandle w, std::string_view name) = 0;

  /// Delivers a message to the window's owner at once; 0 for a window without one.
  virtual std::intptr_t sendMessage(WindowHandle w, Message m) = 0;

  virtual void invalidate(WindowHandle w, const Rect* area) = 0;
  /// Paints the invalid part now.
  virtual void update(WindowHandle w) = 0;
  virtual void setFocus(WindowHandle w) = 0;
  virtual WindowHandle focus() const = 0;
  virtual void setCapture(WindowHandle w) = 0;
  virtual void releaseCapture() = 0;
  virtual WindowHandle capture() const = 0;

  /// The pointer position in screen coordinates, and a window's client origin there.
  virtual Point cursorPos() const = 0;
  virtual Point clientToScreen(WindowHandle w, Point p) const = 0;
  /// Shows a cursor (a CursorId or a picture handle); the system keeps the last one.
  virtual void setCursor(std::uint32_t cursor) = 0;

  /// Shows a popup menu for `owner` at a screen point and waits for the choice;
  /// returns the chosen item's id, 0 when the menu was dismissed. Default: dismissed.
  virtual std::uint32_t trackPopupMenu(WindowHandle /*owner*/, Point /*screen*/,
                                       const std::vector<MenuItem>& /*items*/) {
    return 0;
  }
  /// The size of a text in a font as the screen measures it for `w`; {0, 0} when the
  /// window system cannot measure.
  virtual Size measureScreenText(WindowHandle /*w*/, std::string_view /*text*/,
                                 const Font& /*font*/) {
    return {};
  }

  /// Hooks. A size hook sees every size change or child activation of a window; a
  /// message hook sees input messages before their window does and may turn them
  /// into null messages. Removing takes the id given when adding.
  virtual int addSizeHook(std::function<void(const Message&)> hook) = 0;
  virtual int addMessageHook(std::function<void(Message&)> hook) = 0;
  virtual void removeHook(int id) = 0;

  /// Which of the library's hooks are installed on this window system (the
  /// library's equivalent of per-thread hooks).
  struct LibraryHooks {
    int sizeHook = 0;
    int designMouseHook = 0;
    /// Message time of the last design-time click an index tab handled; its guard
    /// against repeated clicks is shared by every index tab on the thread.
    std::optional<std::uint32_t> lastDesignClick;
  } libraryHooks;
};

}  // namespace qvocx6
