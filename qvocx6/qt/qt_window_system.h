// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <string>

#include "qvocx6/base/window_system.h"
#include "qvocx6/qt/qt_export.h"

namespace qvocx6::qt {

class QtWindowSystem;

/// The window of a component: forwards painting, mouse, keyboard, focus and size
/// changes to the component's window procedure as the platform's messages.
///
/// The window system makes one for each window a component creates. A host may also
/// make one itself (the second constructor) and claim it as the window the component's
/// next createWindow returns (`QtWindowSystem::claimNextWindow`): the component then
/// draws and takes input in the host's own widget, whose children stay its direct
/// children. Destroying such a window only detaches it from the component.
class QVOCX6_QT_EXPORT ControlWidget : public QWidget {
 public:
  ControlWidget(QtWindowSystem& ws, WindowProc* proc, QWidget* parent);
  /// A window made by the host, attached to no component until claimed.
  explicit ControlWidget(QWidget* parent);
  WindowHandle handle() const { return handle_; }
  void setHandle(WindowHandle h) { handle_ = h; }
  void attach(WindowProc* proc) { proc_ = proc; }
  void detach() { proc_ = nullptr; }
  WindowProc* proc() const { return proc_; }
  /// True when the host made this widget (destroying the window keeps the widget).
  bool hostMade() const { return hostMade_; }
  /// The layer above the child widgets that shows a drag's feedback, while one
  /// shows (null otherwise).
  QWidget* feedbackLayer() const { return feedbackLayer_; }
  /// Drops the feedback layer: the drag it showed is over.
  void endFeedback();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  void mouse(std::uint32_t left, std::uint32_t right, std::uint32_t middle, QMouseEvent* e);

  friend class QtWindowSystem;
  QtWindowSystem& ws_;
  WindowProc* proc_;
  WindowHandle handle_ = 0;
  QWidget* feedbackLayer_ = nullptr;
  bool hostMade_ = false;
  bool stepKeys_ = false;  // the tab step shortcuts were added (once per widget)
};

/// The window services over QWidgets. Every widget the components may meet (forms,
/// host controls, component windows) gets a handle; a widget deleted by Qt leaves
/// the table by itself. One instance serves the process, as the library's hooks are
/// per thread. The size hook runs from an event filter on the registered widgets.
class QVOCX6_QT_EXPORT QtWindowSystem : public QObject, public WindowSystem {
 public:
  static QtWindowSystem& instance();

  /// Registers a widget made by the host (a form, a host control); its handle.
  WindowHandle adopt(QWidget* w);
  QWidget* widget(WindowHandle w) const;
  WindowHandle handleOf(const QWidget* w) const;

  /// Input as the platform delivers it: the message hooks see it first (and may make
  /// it a null message); a mouse message is preceded by a cursor request, whose
  /// answer decides the widget's cursor; then the window gets the message.
  void deliverInput(Message m);
  /// Shows a key event for a widget other than a component's window to the message
  /// hooks, as the platform's hooks see every window's keys; true when a hook took it.
  bool hookKey(QWidget* target, const QKeyEvent* e);
  /// The cursor number the last handled cursor request set (0: the default).
  std::uint32_t currentCursor() const { return currentCursor_; }
  /// Shows a mouse event of `target` to the message hooks only, as the platform's
  /// hooks see it before the window does; true when a hook took it (made it a null
  /// message). A host whose own input handling comes first (a form designer) asks
  /// this so that the components' design-time gestures still work.
  bool hookMouse(QWidget* target, const QMouseEvent* e);
  /// Makes the next createWindow return `w` (a host-made ControlWidget, already
  /// placed by its host: the position, visibility and enabled state asked for are left
  /// as they are) instead of a new widget. Null cancels a claim not yet used.
  void claimNextWindow(ControlWidget* w);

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
  bool isMinimized(WindowHandle w) const override;
  std::intptr_t getProp(WindowHandle w, std::string_view name) const override;
  void setProp(WindowHandle w, std::string_view name, std::intptr_t value) override;
  void removeProp(WindowHandle w, std::string_view name) override;
  std::intptr_t sendMessage(WindowHandle w, Message m) override;
  void invalidate(WindowHandle w, const Rect* area) override;
  void update(WindowHandle w) override;
  void setFocus(WindowHandle w) override;
  WindowHandle focus() const override;
  void setCapture(WindowHandle w) override;
  void releaseCapture() override;
  WindowHandle capture() const override { return capture_; }
  Point cursorPos() const override { return cursor_; }
  Point clientToScreen(WindowHandle w, Point p) const override;
  void setCursor(std::uint32_t cursor) override;
  std::uint32_t trackPopupMenu(WindowHandle owner, Point screen,
                               const std::vector<MenuItem>& items) override;
  Size measureScreenText(WindowHandle w, std::string_view text, const Font& font) override;
  int addSizeHook(std::function<void(const Message&)> hook) override;
  int addMessageHook(std::function<void(Message&)> hook) override;
  void removeHook(int id) override;

  /// Runs the size hooks for a size change of `w`.
  void runSizeHooks(WindowHandle w, QSize size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtWindowSystem() = default;
  void forget(QObject* w);

  QPointer<ControlWidget> claimed_;
  QHash<WindowHandle, QPointer<QWidget>> widgets_;
  QHash<const QWidget*, WindowHandle> handles_;
  QHash<WindowHandle, std::map<std::string, std::intptr_t, std::less<>>> props_;
  WindowHandle next_ = 0x100;
  WindowHandle capture_ = 0;
  Point cursor_;
  std::uint32_t currentCursor_ = 0;
  // The widget whose cursor request is being answered (setCursor applies to it).
  QWidget* cursorTarget_ = nullptr;
  bool cursorSet_ = false;
  int nextHook_ = 1;
  std::vector<std::pair<int, std::function<void(const Message&)>>> sizeHooks_;
  std::vector<std::pair<int, std::function<void(Message&)>>> messageHooks_;
  void runMessageHooks(Message& m);
  // Passes the keys of every other widget to hookKey, once a message hook exists.
  QObject* keyFilter_ = nullptr;
};

/// The platform's virtual-key code of a Qt key (0 for keys without one).
QVOCX6_QT_EXPORT std::int32_t virtualKey(int qtKey);
/// MessageKeys bits of Qt's buttons and modifiers.
QVOCX6_QT_EXPORT std::uint32_t messageKeys(Qt::MouseButtons buttons,
                                           Qt::KeyboardModifiers modifiers);

}  // namespace qvocx6::qt
