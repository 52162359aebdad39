// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/qt_window_system.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "qvocx6/base/control.h"
#include "qvocx6/qt/control_accessibility.h"
#include "qvocx6/qt/qpainter_canvas.h"
#include "qvocx6/qt/qt_objects.h"

namespace qvocx6::qt {

namespace {

// Right and bottom are exclusive: QRect(10, 20, 30, 40) gives {10, 20, 40, 60}.
Rect rectOf(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Resolution resolutionOf(const QWidget* w) {
  return {w->logicalDpiX(), w->logicalDpiY()};
}

bool isMouse(std::uint32_t id) {
  // Every id from mouse-move to middle double-click counts as mouse input, which relies on those
  // message numbers being consecutive.
  return id >= msg::kMouseMove && id <= msg::kMButtonDblClk;
}

// A key event as the platform's message (Alt makes it a system key).
Message keyMessage(WindowHandle w, const QKeyEvent* e) {
  const bool alt = e->modifiers() & Qt::AltModifier;
  const bool press = e->type() == QEvent::KeyPress;
  Message m;
  m.window = w;
  // With Alt held, a key press becomes kSysKeyDown instead of kKeyDown, and a release becomes
  // kSysKeyUp.
  m.id = press ? (alt ? msg::kSysKeyDown : msg::kKeyDown) : (alt ? msg::kSysKeyUp : msg::kKeyUp);
  m.code = virtualKey(e->key());
  m.keys = messageKeys({}, e->modifiers());
  m.time = static_cast<std::uint32_t>(e->timestamp());
  return m;
}

// The keys of widgets other than the components' windows (which deliver their own),
// for the message hooks: the event goes to its first receiver, the focus widget.
class KeyHookFilter : public QObject {
 public:
  explicit KeyHookFilter(QtWindowSystem& ws) : ws_(ws) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Control widgets are skipped because their own key handlers call deliverInput, which already
    // runs the hooks.
    if (!w || dynamic_cast<ControlWidget*>(w)) return false;
    // An application-wide filter sees the event again at each parent it propagates to, so only the
    // first receiver runs the hooks.
    if (w != QApplication::focusWidget() && w != QWidget::keyboardGrabber()) return false;
    // Returning true swallows the key when a hook has set the message id to kNull.
    return ws_.hookKey(w, static_cast<const QKeyEvent*>(event));
  }

 private:
  QtWindowSystem& ws_;
};

// A drag's feedback bar, drawn over the child widgets as the platform draws it on
// the screen: a see-through widget above them that runs the control's paint with
// everything but the feedback left out.
class FeedbackLayer : public QWidget {
 public:
  explicit FeedbackLayer(ControlWidget* owner) : QWidget(owner), owner_(owner) {
    // Hosts leave "qt_" widgets out of their controls.
    setObjectName(QStringLiteral("qt_qvocx6_feedback"));
    // Clicks pass through to the widgets underneath, and the layer never takes focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a background, only the feedback is drawn over the children; the rest stays
    // see-through.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(owner->rect());
    // Raised above its siblings, which are the owner's child widgets, so the feedback shows on top
    // of them.
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner_->proc()) return;
    QPainter painter(this);
    const QPalette pal = owner_->palette();
    // Only the feedback parts of the control's paint are drawn; the owner's own paint leaves them
    // out while dragging.
    QPainterCanvas canvas(painter, resolutionOf(owner_), &pal, QPainterCanvas::Feedback::Only);
    ClipScope clip(canvas, {0, 0, width(), height()});
    owner_->proc()->onPaint(canvas);
  }

 private:
  ControlWidget* owner_;
};

}  // namespace

std::int32_t virtualKey(int k) {
  // Qt's letter and digit key codes equal their ASCII capitals, which the platform uses unchanged.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // letters are their capitals
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
  // F1–F24 map to consecutive codes from 0x70, so F5 gives 0x74.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 0x70 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace:
      return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 0x0D;
    case Qt::Key_Shift:
      return 0x10;
    case Qt::Key_Control:
      return 0x11;
    case Qt::Key_Alt:
      return 0x12;
    case Qt::Key_Escape:
      return 0x1B;
    case Qt::Key_Space:
      return 0x20;
    case Qt::Key_PageUp:
      return 0x21;
    case Qt::Key_PageDown:
      return 0x22;
    case Qt::Key_End:
      return 0x23;
    case Qt::Key_Home:
      return 0x24;
    case Qt::Key_Left:
      return 0x25;
    case Qt::Key_Up:
      return 0x26;
    case Qt::Key_Right:
      return 0x27;
    case Qt::Key_Down:
      return 0x28;
    case Qt::Key_Insert:
      return 0x2D;
    case Qt::Key_Delete:
      return 0x2E;
    default:
      // Keys without a mapping give 0.
      return 0;
  }
}

std::uint32_t messageKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  // Button and modifier flags combine with OR, so left button plus Shift sets both kKeyLButton and
  // kKeyShift.
  std::uint32_t keys = 0;
  if (buttons & Qt::LeftButton) keys |= kKeyLButton;
  if (buttons & Qt::RightButton) keys |= kKeyRButton;
  if (buttons & Qt::MiddleButton) keys |= kKeyMButton;
  if (modifiers & Qt::ShiftModifier) keys |= kKeyShift;
  if (modifiers & Qt::ControlModifier) keys |= kKeyControl;
  if (modifiers & Qt::AltModifier) keys |= kKeyAlt;
  return keys;
}

// ControlWidget

ControlWidget::ControlWidget(QtWindowSystem& ws, WindowProc* proc, QWidget* parent)
    : QWidget(parent), ws_(ws), proc_(proc) {
  // Mouse tracking makes moves arrive with no button held, so hover and cursor requests reach the
  // control.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

ControlWidget::ControlWidget(QWidget* parent)
    : ControlWidget(QtWindowSystem::instance(), nullptr, parent) {
  // A host-made widget is only detached, not deleted, when its window is destroyed.
  hostMade_ = true;
}

void ControlWidget::paintEvent(QPaintEvent*) {
  if (!proc_) return;
  QPainter painter(this);
  const QPalette pal = palette();
  // While the control holds the mouse (a drag), its feedback goes to the layer above
  // the child widgets, made when the first feedback shows.
  const bool dragging = ws_.capture() == handle_;
  QPainterCanvas canvas(
      painter, resolutionOf(this), &pal,
      dragging ? QPainterCanvas::Feedback::LeaveOut : QPainterCanvas::Feedback::Draw);
  {
    ClipScope clip(canvas, {0, 0, width(), height()});
    proc_->onPaint(canvas);
  }
  // The layer is needed only while a drag's feedback was left out and no layer exists yet.
  if (dragging && canvas.feedbackLeftOut() && !feedbackLayer_) {
    // Widgets are made outside of a paint event.
    QTimer::singleShot(0, this, [this] {
      // Checked again when the timer fires, because the capture may have ended meanwhile.
      if (!feedbackLayer_ && ws_.capture() == handle_) feedbackLayer_ = new FeedbackLayer(this);
    });
  }
}

void ControlWidget::endFeedback() {
  // Deleting a null pointer does nothing, so this may run when no layer exists.
  delete feedbackLayer_;
  feedbackLayer_ = nullptr;
}

void ControlWidget::resizeEvent(QResizeEvent* e) {
  // The layer keeps covering the whole widget, so its paint coordinates match the control's.
  if (feedbackLayer_) feedbackLayer_->setGeometry(rect());
  Message m;
  m.id = msg::kSize;
  // kSize carries the new width and height in pos.
  m.pos = {e->size().width(), e->size().height()};
  ws_.sendMessage(handle_, m);
}

void ControlWidget::mouse(std::uint32_t left, std::uint32_t right, std::uint32_t middle,
                          QMouseEvent* e) {
  Message m;
  m.window = handle_;
  // Moves have no changed button, so they fall to the left id, which is kMouseMove for all three.
  m.id = e->button() == Qt::RightButton ? right : e->button() == Qt::MiddleButton ? middle : left;
  m.pos = {e->position().toPoint().x(), e->position().toPoint().y()};
  m.keys = messageKeys(e->buttons(), e->modifiers());
  m.time = static_cast<std::uint32_t>(e->timestamp());
  ws_.deliverInput(m);
}

void ControlWidget::mousePressEvent(QMouseEvent* e) {
  mouse(msg::kLButtonDown, msg::kRButtonDown, msg::kMButtonDown, e);
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  mouse(msg::kLButtonUp, msg::kRButtonUp, msg::kMButtonUp, e);
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  mouse(msg::kLButtonDblClk, msg::kRButtonDblClk, msg::kMButtonDblClk, e);
}

void ControlWidget::mouseMoveEvent(QMouseEvent* e) {
  mouse(msg::kMouseMove, msg::kMouseMove, msg::kMouseMove, e);
}

void ControlWidget::keyPressEvent(QKeyEvent* e) {
  const bool alt = e->modifiers() & Qt::AltModifier;
  Message m = keyMessage(handle_, e);
  ws_.deliverInput(m);
  // A kChar follows the key-down only for keys that produce text without Alt; its code is the
  // text's first UTF-16 unit, and window, keys and time are copied from the key-down.
  if (!alt && !e->text().isEmpty() && m.id != msg::kNull) {
    Message c = m;
    c.id = msg::kChar;
    c.code = e->text().at(0).unicode();
    ws_.deliverInput(c);
  }
}

void ControlWidget::keyReleaseEvent(QKeyEvent* e) {
  ws_.deliverInput(keyMessage(handle_, e));
}

void ControlWidget::focusInEvent(QFocusEvent*) {
  Message m;
  m.id = msg::kSetFocus;
  ws_.sendMessage(handle_, m);
  // The repaint lets the control draw or remove its focus mark.
  update();  // controls that show the focus repaint
}

void ControlWidget::focusOutEvent(QFocusEvent*) {
  Message m;
  m.id = msg::kKillFocus;
  ws_.sendMessage(handle_, m);
  update();
}

// QtWindowSystem

QtWindowSystem& QtWindowSystem::instance() {
  // Allocated once and never deleted, so it outlives any widget that still calls into it during
  // shutdown.
  static QtWindowSystem* ws = new QtWindowSystem;  // lives as long as the process
  return *ws;
}

WindowHandle QtWindowSystem::adopt(QWidget* w) {
  // Handle 0 stands for no window throughout.
  if (!w) return 0;
  // Adopting the same widget again returns its existing handle.
  if (const WindowHandle h = handles_.value(w)) return h;
  const WindowHandle h = next_++;
  widgets_.insert(h, w);
  handles_.insert(w, h);
  // The filter lets eventFilter run the size hooks when this widget resizes.
  w->installEventFilter(this);
  // forget uses the destroyed object's address only as a key, since the widget is already being
  // torn down.
  connect(w, &QObject::destroyed, this, [this](QObject* o) { forget(o); });
  return h;
}

void QtWindowSystem::forget(QObject* o) {
  const auto* w = static_cast<const QWidget*>(o);
  // take() makes forget a no-op the second time, for example when destroyWindow has already called
  // it before delete fires destroyed.
  const WindowHandle h = handles_.take(w);
  if (!h) return;
  widgets_.remove(h);
  props_.remove(h);
  if (capture_ == h) capture_ = 0;
  if (cursorTarget_ == w) cursorTarget_ = nullptr;
}

QWidget* QtWindowSystem::widget(WindowHandle w) const {
  return widgets_.value(w).data();
}

WindowHandle QtWindowSystem::handleOf(const QWidget* w) const {
  return handles_.value(w);
}

WindowHandle QtWindowSystem::createWindow(WindowHandle parent, Rect r, bool visible, bool enabled,
                                          WindowProc* proc) {
  // The tab step keys are added at most once per widget, and only for IndexTab controls.
  const auto stepKeys = [proc](ControlWidget* w) {
    auto* c = dynamic_cast<Control*>(proc);
    if (w->stepKeys_ || !c || c->kind() != ControlKind::IndexTab) return;
    addTabStepKeys(w, *c);
    w->stepKeys_ = true;
  };
  // A widget registered by claimNextWindow is used by the next createWindow, whatever parent and
  // rect it asks for, and is used only once.
  if (ControlWidget* claimed = std::exchange(claimed_, nullptr)) {
    // The host's own widget, placed and shown by the host.
    claimed->attach(proc);
    const WindowHandle h = adopt(claimed);
    claimed->setHandle(h);
    installControlAccessibility();
    stepKeys(claimed);
    claimed->update();
    return h;
  }
  QWidget* p = widget(parent);
  // Without a known parent window, nothing is created and 0 is returned.
  if (!p) return 0;
  auto* w = new ControlWidget(*this, proc, p);
  w->setGeometry(r.left, r.top, std::max(0, r.width()), std::max(0, r.height()));
  w->setEnabled(enabled);
  const WindowHandle h = adopt(w);
  w->setHandle(h);
  installControlAccessibility();
  stepKeys(w);
  // Shown last, after the handle, accessibility and step keys are set up.
  w->setVisible(visible);
  return h;
}

void QtWindowSystem::claimNextWindow(ControlWidget* w) {
  claimed_ = w;
}

void QtWindowSystem::destroyWindow(WindowHandle w) {
  QWidget* win = widget(w);
  if (!win) return;
  auto* cw = dynamic_cast<ControlWidget*>(win);
  // The handle stays mapped to this widget; only the procedure, capture, feedback and properties
  // are dropped.
  if (cw && cw->hostMade()) {
    // The host's widget outlives the window: it only stops being the component's.
    if (capture_ == w) releaseCapture();
    cw->endFeedback();
    cw->detach();
    props_.remove(w);
    cw->update();
    return;
  }
  // Detaching first means no message reaches the procedure while the widget is torn down.
  if (cw) cw->detach();
  forget(win);
  delete win;
}

bool QtWindowSystem::isWindow(WindowHandle w) const {
  return widget(w) != nullptr;
}

WindowHandle QtWindowSystem::parent(WindowHandle w) const {
  const QWidget* win = widget(w);
  return win ? handleOf(win->parentWidget()) : 0;
}

std::vector<WindowHandle> QtWindowSystem::children(WindowHandle w) const {
  std::vector<WindowHandle> out;
  const QWidget* win = widget(w);
  if (!win) return out;
  // Qt lists children bottom first; the platform lists the topmost first.
  const QObjectList& kids = win->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // Top-level windows and widgets never adopted, such as the feedback layer, are left out.
    if (const auto* k = qobject_cast<const QWidget*>(*it); k && !k->isWindow()) {
      if (const WindowHandle h = handleOf(k)) out.push_back(h);
    }
  }
  return out;
}

Rect QtWindowSystem::windowRect(WindowHandle w) const {
  const QWidget* win = widget(w);
  return win ? rectOf(win->geometry()) : Rect{};
}

Rect QtWindowSystem::clientRect(WindowHandle w) const {
  const QWidget* win = widget(w);
  return win ? Rect{0, 0, win->width(), win->height()} : Rect{};
}

void QtWindowSystem::moveWindow(WindowHandle w, Rect r, bool repaint) {
  QWidget* win = widget(w);
  if (!win) return;
  // kWindowPosChanging is sent only when the rect actually changes, with the new width and height
  // in pos.
  if (rectOf(win->geometry()) != r) {
    // The owner hears of the change first (and may take its window down meanwhile).
    Message changing;
    changing.id = msg::kWindowPosChanging;
    changing.pos = {r.width(), r.height()};
    sendMessage(w, changing);
    // Looked up again because the handler may have destroyed the window.
    win = widget(w);
    if (!win) return;
  }
  win->setGeometry(r.left, r.top, std::max(0, r.width()), std::max(0, r.height()));
  if (repaint) win->update();
}

bool QtWindowSystem::isVisible(WindowHandle w) const {
  const QWidget* win = widget(w);
  // isHidden reflects the widget's own shown or hidden state, not whether its ancestors are
  // visible.
  return win && !win->isHidden();
}

void QtWindowSystem::showWindow(WindowHandle w, bool visible) {
  if (QWidget* win = widget(w)) win->setVisible(visible);
}

bool QtWindowSystem::isEnabled(WindowHandle w) const {
  const QWidget* win = widget(w);
  return win && win->isEnabled();
}

void QtWindowSystem::enableWindow(WindowHandle w, bool enabled) {
  if (QWidget* win = widget(w)) win->setEnabled(enabled);
}

bool QtWindowSystem::isMinimized(WindowHandle w) const {
  const QWidget* win = widget(w);
  // Minimizing belongs to the top-level window, so that window is what is checked.
  return win && win->window()->isMinimized();
}

std::intptr_t QtWindowSystem::getProp(WindowHandle w, std::string_view name) const {
  const auto it = props_.constFind(w);
  if (it == props_.constEnd()) return 0;
  const auto p = it->find(name);
  // A missing window or name reads as 0, the same as a stored 0.
  return p == it->end() ? 0 : p->second;
}

void QtWindowSystem::setProp(WindowHandle w, std::string_view name, std::intptr_t value) {
  // Properties of unknown handles are dropped, so forget can remove all of a window's properties
  // at once.
  if (isWindow(w)) props_[w][std::string(name)] = value;
}

void QtWindowSystem::removeProp(WindowHandle w, std::string_view name) {
  const auto it = props_.find(w);
  if (it == props_.end()) return;
  if (const auto p = it->find(name); p != it->end()) it->erase(p);
}

std::intptr_t QtWindowSystem::sendMessage(WindowHandle w, Message m) {
  auto* cw = dynamic_cast<ControlWidget*>(widget(w));
  // Only control widgets with a procedure answer; every other window returns 0.
  if (!cw || !cw->proc()) return 0;
  m.window = w;
  return cw->proc()->onMessage(m);
}

void QtWindowSystem::invalidate(WindowHandle w, const Rect* area) {
  QWidget* win = widget(w);
  if (!win) return;
  QWidget* layer = nullptr;
  if (auto* cw = dynamic_cast<ControlWidget*>(win)) layer = cw->feedbackLayer();
  // The feedback layer is repainted over the same area, since it covers the control at identical
  // coordinates.
  for (QWidget* target : {win, layer}) {
    if (!target) continue;
    if (area)
      target->update(area->left, area->top, area->width(), area->height());
    else
      target->update();
  }
}

void QtWindowSystem::update(WindowHandle w) {
  // repaint() paints at once, whereas invalidate only queues an update.
  if (QWidget* win = widget(w)) win->repaint();
}

void QtWindowSystem::setFocus(WindowHandle w) {
  if (QWidget* win = widget(w)) win->setFocus(Qt::OtherFocusReason);
}

WindowHandle QtWindowSystem::focus() const {
  return handleOf(QApplication::focusWidget());
}

void QtWindowSystem::setCapture(WindowHandle w) {
  QWidget* win = widget(w);
  if (!win) return;
  // Releasing first ends any earlier capture and its drag feedback before the new grab.
  releaseCapture();
  win->grabMouse();
  capture_ = w;
}

void QtWindowSystem::releaseCapture() {
  if (QWidget* win = widget(capture_)) {
    win->releaseMouse();
    if (auto* cw = dynamic_cast<ControlWidget*>(win)) cw->endFeedback();
  }
  capture_ = 0;
}

Point QtWindowSystem::clientToScreen(WindowHandle w, Point p) const {
  const QWidget* win = widget(w);
  if (!win) return p;
  const QPoint g = win->mapToGlobal(QPoint(p.x, p.y));
  return {g.x(), g.y()};
}

void QtWindowSystem::setCursor(std::uint32_t cursor) {
  currentCursor_ = cursor;
  cursorSet_ = true;
  // The cursor is only applied to a widget while deliverInput is asking for one; otherwise it is
  // just recorded.
  if (cursorTarget_) cursorTarget_->setCursor(toQCursor(cursor));
}

std::uint32_t QtWindowSystem::trackPopupMenu(WindowHandle owner, Point screenPos,
                                             const std::vector<MenuItem>& items) {
  QMenu menu(widget(owner));
  for (const MenuItem& item : items) {
    // Id 0 marks a separator.
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(QString::fromStdString(item.text));
    a->setData(item.id);
    a->setCheckable(item.checked);
    a->setChecked(item.checked);
    a->setEnabled(!item.grayed);
  }
  const QAction* chosen = menu.exec(QPoint(screenPos.x, screenPos.y));
  // Returns the chosen item's id, or 0 when the menu is dismissed.
  return chosen ? chosen->data().toUInt() : 0;
}

Size QtWindowSystem::measureScreenText(WindowHandle w, std::string_view text, const Font& font) {
  const QWidget* win = widget(w);
  const QFontMetrics fm(toQFont(font, win ? resolutionOf(win) : Resolution{}));
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // Width is the text's advance and height is the font's line height.
  return {fm.horizontalAdvance(s), fm.height()};
}

void QtWindowSystem::deliverInput(Message m) {
  QWidget* target = widget(m.window);
  const bool mouse = isMouse(m.id);
  // The cursor's screen position is recorded before the hooks, so they can read it.
  if (mouse) cursor_ = clientToScreen(m.window, m.pos);
  // Hooks get the message by reference and may change it; setting kNull stops delivery.
  runMessageHooks(m);
  if (m.id == msg::kNull) return;
  if (mouse && target) {
    Message request = m;
    request.id = msg::kSetCursor;
    cursorTarget_ = target;
    cursorSet_ = false;
    // The cursor counts as handled only if the procedure returns nonzero and called setCursor
    // while answering.
    const bool handled = sendMessage(m.window, request) != 0 && cursorSet_;
    if (cursorTarget_ && !handled) {
      // Otherwise the widget goes back to its default cursor, and the current cursor reads as 0.
      cursorTarget_->unsetCursor();
      currentCursor_ = 0;
    }
    cursorTarget_ = nullptr;
  }
  sendMessage(m.window, m);
}

int QtWindowSystem::addSizeHook(std::function<void(const Message&)> hook) {
  // Size and message hooks share one id counter, so removeHook can erase an id from both lists.
  sizeHooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

void QtWindowSystem::runMessageHooks(Message& m) {
  // Iterating over a copy keeps the loop valid when a hook adds or removes hooks.
  const auto hooks = messageHooks_;  // a hook may remove itself
  for (const auto& h : hooks) h.second(m);
}

bool QtWindowSystem::hookMouse(QWidget* target, const QMouseEvent* e) {
  // With no hooks installed, events pass untouched.
  if (messageHooks_.empty()) return false;
  std::uint32_t left = 0, right = 0, middle = 0;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      left = msg::kLButtonDown, right = msg::kRButtonDown, middle = msg::kMButtonDown;
      break;
    case QEvent::MouseButtonRelease:
      left = msg::kLButtonUp, right = msg::kRButtonUp, middle = msg::kMButtonUp;
      break;
    case QEvent::MouseButtonDblClick:
      left = msg::kLButtonDblClk, right = msg::kRButtonDblClk, middle = msg::kMButtonDblClk;
      break;
    case QEvent::MouseMove:
      left = right = middle = msg::kMouseMove;
      break;
    default:
      return false;
  }
  Message m;
  // A widget never adopted gets window 0.
  m.window = handleOf(target);
  m.id = e->button() == Qt::RightButton ? right : e->button() == Qt::MiddleButton ? middle : left;
  m.pos = {e->position().toPoint().x(), e->position().toPoint().y()};
  m.keys = messageKeys(e->buttons(), e->modifiers());
  m.time = static_cast<std::uint32_t>(e->timestamp());
  cursor_ = clientToScreen(m.window, m.pos);
  runMessageHooks(m);
  // True tells the caller to swallow the event because a hook set it to kNull.
  return m.id == msg::kNull;
}

bool QtWindowSystem::hookKey(QWidget* target, const QKeyEvent* e) {
  if (messageHooks_.empty()) return false;
  Message m = keyMessage(handleOf(target), e);
  runMessageHooks(m);
  return m.id == msg::kNull;
}

int QtWindowSystem::addMessageHook(std::function<void(Message&)> hook) {
  // The application-wide key filter is installed lazily, on the first message hook, and only once
  // a QApplication exists.
  if (!keyFilter_ && qApp) {
    keyFilter_ = new KeyHookFilter(*this);
    qApp->installEventFilter(keyFilter_);
  }
  messageHooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

void QtWindowSystem::removeHook(int id) {
  std::erase_if(sizeHooks_, [id](const auto& h) { return h.first == id; });
  std::erase_if(messageHooks_, [id](const auto& h) { return h.first == id; });
}

void QtWindowSystem::runSizeHooks(WindowHandle w, QSize size) {
  Message m;
  m.window = w;
  m.id = msg::kSize;
  m.pos = {size.width(), size.height()};
  const auto hooks = sizeHooks_;
  // Runs over a copy, for the same reason as the message hooks.
  for (const auto& h : hooks) h.second(m);
}

bool QtWindowSystem::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    const auto* w = static_cast<QWidget*>(watched);
    if (const WindowHandle h = handleOf(w))
      runSizeHooks(h, static_cast<QResizeEvent*>(event)->size());
  }
  // Never consumes events; it only observes resizes of adopted widgets.
  return false;
}

}  // namespace qvocx6::qt
