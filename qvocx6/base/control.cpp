// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/control.h"

#include <cmath>

#include "qvocx6/base/child_table.h"

namespace qvocx6 {

namespace {

// Returned from onMessage when the message was dealt with: a cursor was set, or a key was
// consumed.
constexpr std::intptr_t kAnswerHandled = 1;

// The size hook: on a size change or child activation of a window, realign through
// the first child window that aligns to its parent.
void sizeHook(WindowSystem& ws, const Message& m) {
  // Any other message passes through untouched.
  if (m.id != msg::kSize && m.id != msg::kChildActivate) return;
  // A minimized window has no client area to align into.
  if (!ws.isWindow(m.window) || ws.isMinimized(m.window)) return;
  for (const WindowHandle child : ws.children(m.window)) {
    // The align property holds align_ + 1, so 0 is an unmarked window and 1 a marked control with
    // Align none; only children aligned to a side or filling drive realignment.
    if (ws.getProp(child, kAlignWindowProperty) <= 1) continue;
    // A marked window that no library control answers for is skipped and the next child is tried.
    Control* c = queryLibraryControl(ws, child);
    if (!c) continue;
    // Twice on purpose. Moves made by the first pass come back through the host as
    // size messages whose own realignment the re-entry guard drops, and a moved
    // control may have changed size on its own account (an elastic laying out its
    // children); the second pass starts from the rectangles the host really holds and
    // moves what still differs. When it moves nothing the arrangement has settled, and
    // only then is an elastic asked to realign once more at its next paint.
    RealignSiblings(*c);
    if (RealignSiblings(*c) == 0 && c->kind() == ControlKind::Elastic) c->onRealignSettled();
    return;  // one pass realigns all the siblings
  }
}

bool isDesignMouseMessage(std::uint32_t id) {
  switch (id) {
    case msg::kLButtonDown:
    case msg::kLButtonUp:
    case msg::kLButtonDblClk:
    case msg::kRButtonDown:
    case msg::kRButtonUp:
    case msg::kRButtonDblClk:
      return true;
    default:
      return false;
  }
}

// The design-time mouse hook: left and right button messages for a library control in
// design mode go to its gesture handler first.
void designMouseHook(WindowSystem& ws, Message& m) {
  // Here any marked window counts, including Align none (property 1); only unmarked windows (0)
  // are left alone.
  if (!isDesignMouseMessage(m.id) || ws.getProp(m.window, kAlignWindowProperty) <= 0) return;
  Control* c = queryLibraryControl(ws, m.window);
  // Rewriting the id to kNull is how the hook swallows the message, since it cannot stop it from
  // being passed on.
  if (c && c->designMode() && c->handleDesignMouse(m)) m.id = msg::kNull;
}

// Bit mask of modifier keys: Shift 1, Control 2, Alt 4, e.g. Shift with Alt gives 5.
std::int16_t shiftState(std::uint32_t keys) {
  return static_cast<std::int16_t>(((keys & kKeyShift) ? 1 : 0) | ((keys & kKeyControl) ? 2 : 0) |
                                   ((keys & kKeyAlt) ? 4 : 0));
}

}  // namespace

Control* queryLibraryControl(WindowSystem& ws, WindowHandle w) {
  // A null handle gives nullptr without sending anything.
  if (!w) return nullptr;
  Message m;
  m.window = w;
  m.id = msg::kGetElastic;
  // Control::onMessage answers each query with its own address cast to an integer, nonzero only
  // for the matching kind; kGetControl is answered by every control, so a library control always
  // resolves and any window answering 0 to all three gives nullptr.
  if (auto* c = reinterpret_cast<Control*>(ws.sendMessage(w, m))) return c;
  m.id = msg::kGetIndexTab;
  if (auto* c = reinterpret_cast<Control*>(ws.sendMessage(w, m))) return c;
  m.id = msg::kGetControl;
  return reinterpret_cast<Control*>(ws.sendMessage(w, m));
}

Status colorFromVariant(const Variant& v, OleColor& out) {
  Variant u;
  // The unsigned conversion keeps values such as 0x8000000F as they are.
  if (succeeded(v.changeType(VarType::UI4, u))) {
    out = u.ui4Value();
    return kOk;
  }
  // Fallback for values the unsigned conversion refused: the signed value's bit pattern, so
  // -2147483633 becomes 0x8000000F.
  std::int32_t i = 0;
  const Status st = v.toInt32(i);
  // When both conversions fail, out is left as it was and the toInt32 status is returned, so a
  // colour setter keeps its old value.
  if (succeeded(st)) out = static_cast<OleColor>(i);
  return st;
}

std::uint32_t colorToRgb(OleColor c) {
  // An ordinary colour keeps its low 24 bits; the high byte is dropped.
  if (!isSystemColor(c)) return c & 0x00FFFFFFu;
  // A fixed system palette, so drawings are the same on every machine.
  static const std::uint32_t table[] = {
      0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
      0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080,
      0x000000, 0x000000, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF};
  const std::uint32_t index = c & 0xFFu;
  // The low byte of a system colour picks the entry; an index past the 25 entries gives 0.
  return index < std::size(table) ? table[index] : 0;
}

// mpSize and mpSizeAll share one cursor; mpDefault, mpCustom and any unknown value give
// kCursorNone, which applyCursor treats as not handled.
CursorId cursorForPointer(std::int16_t mp) {
  switch (mp) {
    case mpArrow:
      return kCursorArrow;
    case mpCross:
      return kCursorCross;
    case mpIBeam:
      return kCursorIBeam;
    case mpIcon:
      return kCursorIcon;
    case mpSize:
    case mpSizeAll:
      return kCursorSizeAll;
    case mpSizeNESW:
      return kCursorSizeNESW;
    case mpSizeNS:
      return kCursorSizeNS;
    case mpSizeNWSE:
      return kCursorSizeNWSE;
    case mpSizeWE:
      return kCursorSizeWE;
    case mpUpArrow:
      return kCursorUpArrow;
    case mpHourglass:
      return kCursorWait;
    case mpNoDrop:
      return kCursorNo;
    case mpArrowHourglass:
      return kCursorAppStarting;
    case mpArrowQuestion:
      return kCursorHelp;
    default:
      return kCursorNone;
  }
}

// The default font serves until the first site supplies an ambient one.
Control::Control(const ClassInfo& info) : Component(info), font_(Font::createDefault()) {}

Control::~Control() {
  if (hwnd_ && windows() && windows()->isWindow(hwnd_)) windows()->destroyWindow(hwnd_);
}

void Control::setSite(Site* site) {
  // Only the step from no site to a site counts; moving to another site or clearing it keeps the
  // current font.
  const bool first = !this->site() && site;
  Component::setSite(site);
  if (!first) return;
  Variant v;
  FontPtr ambientFont;
  if (succeeded(site->ambient(dispid::kAmbientFont, v)) && v.type() == VarType::Dispatch) {
    // An ambient font that is not a library Font is ignored and the default is used.
    ambientFont = std::dynamic_pointer_cast<Font>(v.objectValue());
  }
  // A clone, so the font shortcuts change the control's own font and not the host's ambient one.
  font_ = ambientFont ? ambientFont->clone() : Font::createDefault();
  // Called for the default font too, so derived measuring state is always set up after the first
  // site.
  onFontChanged();
}

ControlSite* Control::controlSite() const {
  return dynamic_cast<ControlSite*>(site());
}

WindowSystem* Control::windows() const {
  ControlSite* s = controlSite();
  return s ? &s->windows() : nullptr;
}

Resolution Control::resolution() const {
  ControlSite* s = controlSite();
  return s ? s->resolution() : Resolution{};
}

Status Control::createControlWindow() {
  ControlSite* s = controlSite();
  // Without a control site there is nowhere to put a window; an existing window makes the call a
  // no-op that succeeds.
  if (!s) return kUnexpected;
  if (hwnd_) return kOk;
  WindowSystem& ws = s->windows();
  const bool user = !designMode();
  // In design mode the window is always enabled; in user mode it follows Enabled.
  hwnd_ = ws.createWindow(s->containerWindow(), s->positionRect(), true, !user || enabled_, this);
  if (!hwnd_) return kFail;
  // Hooks are per window system: the first control to create a window installs them and the stored
  // handles keep later controls from adding them again.
  if (!ws.libraryHooks.sizeHook) {
    ws.libraryHooks.sizeHook = ws.addSizeHook([&ws](const Message& m) { sizeHook(ws, m); });
  }
  // The design mouse hook is added only once some control is created in design mode;
  // designMouseHook itself checks each control's design mode.
  if (!user && !ws.libraryHooks.designMouseHook) {
    ws.libraryHooks.designMouseHook =
        ws.addMessageHook([&ws](Message& m) { designMouseHook(ws, m); });
  }
  if (marksWindow()) {
    // Stored plus one so that Align none still marks the window with 1, which tells marked library
    // windows from unmarked ones (0).
    ws.setProp(hwnd_, kAlignWindowProperty, align_ + 1);
    if (align_ > 0) RealignSiblings(*this);
  }
  onWindowCreated();
  return kOk;
}

void Control::destroyControlWindow() {
  WindowSystem* ws = windows();
  // Without a window system the handle is just forgotten.
  if (!hwnd_ || !ws) {
    hwnd_ = 0;
    return;
  }
  const WindowHandle w = hwnd_;
  if (align_ > 0 && ws->isWindow(w)) {
    // closing() reads true only for the length of this realignment.
    closing_ = true;
    RealignSiblings(*this);
    closing_ = false;
  }
  // Cleared before destroying, so window calls that test hwnd_ (invalidate, cursor refresh) do
  // nothing during destruction, and onWindowDestroyed sees hwnd() as 0.
  hwnd_ = 0;
  if (ws->isWindow(w)) ws->destroyWindow(w);
  onWindowDestroyed();
}

void Control::setObjectRect(Rect r) {
  WindowSystem* ws = windows();
  if (!hwnd_ || !ws) return;
  // An unchanged rectangle causes no move and no realignment.
  if (ws->windowRect(hwnd_) == r) return;
  ws->moveWindow(hwnd_, r, true);
  if (align_ > 0) RealignSiblings(*this);
}

Status Control::setAlign(std::int16_t value) {
  // 0 to 5 are asNone to asFill; anything else is refused and leaves align_ as it was.
  if (value < 0 || value > 5) return kInvalidPropertyValue;
  applyAlign(value);
  return kOk;
}

void Control::applyAlign(std::int16_t value) {
  align_ = value;
  WindowSystem* ws = windows();
  // Without a window the value is only stored; createControlWindow marks the window later.
  if (!hwnd_ || !ws) return;
  ws->setProp(hwnd_, kAlignWindowProperty, align_ + 1);
  // With Align none the parent no longer places the control; other values keep the flag until
  // RealignSiblings calls onRealigned.
  if (align_ == 0) alignedByParent_ = false;
  // Realigns for 0 too, so the siblings are placed again once this control stops aligning.
  RealignSiblings(*this);
}

void Control::onRealigned(bool rectChanged) {
  alignedByParent_ = true;
  // Stays set until a derived class calls clearRealignFramePending.
  if (rectChanged) realignFramePending_ = true;
}

void Control::invalidate() {
  if (WindowSystem* ws = windows(); ws && hwnd_) ws->invalidate(hwnd_, nullptr);
}

std::intptr_t Control::onMessage(Message& m) {
  switch (m.id) {
    case msg::kGetElastic:
      // 0 for other kinds makes queryLibraryControl try its next query.
      return kind() == ControlKind::Elastic ? reinterpret_cast<std::intptr_t>(this) : 0;
    case msg::kGetIndexTab:
      return kind() == ControlKind::IndexTab ? reinterpret_cast<std::intptr_t>(this) : 0;
    case msg::kGetControl:
      return reinterpret_cast<std::intptr_t>(this);
    case msg::kSetCursor: {
      // Only requests for the client area: elsewhere the pointer is not over the control.
      const Rect client = windows() ? windows()->clientRect(hwnd_) : Rect{};
      // Handled only when the point is inside the client area and applyCursor set a cursor; 0
      // leaves the cursor to default handling.
      return client.contains(m.pos) && applyCursor() ? kAnswerHandled : 0;
    }
    case msg::kLButtonDown:
      // Button codes are 1 left, 2 right, 4 middle, the same bits as the held mask of MouseMove.
      fireMouseEvent(dispid::kMouseDown, 1, m);
      return 0;
    case msg::kRButtonDown:
      fireMouseEvent(dispid::kMouseDown, 2, m);
      return 0;
    case msg::kMButtonDown:
      fireMouseEvent(dispid::kMouseDown, 4, m);
      return 0;
    case msg::kLButtonUp:
    case msg::kRButtonUp:
    case msg::kMButtonUp: {
      const std::int16_t button = m.id == msg::kLButtonUp ? 1 : m.id == msg::kRButtonUp ? 2 : 4;
      fireMouseEvent(dispid::kMouseUp, button, m);
      // The release that ends a double click is no click.
      const bool afterDouble = dblClickPending_;
      // Cleared on every release, so only the first release after a double click is skipped: down,
      // up gives Click; double click gives DblClick; the next up gives no Click.
      dblClickPending_ = false;
      const Rect client = windows() ? windows()->clientRect(hwnd_) : Rect{};
      // A release outside the client area (the pointer dragged off) fires no Click.
      if (!afterDouble && client.contains(m.pos)) fireEvent(dispid::kClick);
      return 0;
    }
    case msg::kLButtonDblClk:
    case msg::kRButtonDblClk:
    case msg::kMButtonDblClk:
      dblClickPending_ = true;
      fireEvent(dispid::kDblClick);
      return 0;
    case msg::kMouseMove: {
      // Button is the mask of held buttons, e.g. left with right gives 3.
      const std::int16_t held = static_cast<std::int16_t>(((m.keys & kKeyLButton) ? 1 : 0) |
                                                          ((m.keys & kKeyRButton) ? 2 : 0) |
                                                          ((m.keys & kKeyMButton) ? 4 : 0));
      fireMouseEvent(dispid::kMouseMove, held, m);
      return 0;
    }
    case msg::kKeyDown:
    case msg::kSysKeyDown:
    case msg::kKeyUp:
    case msg::kSysKeyUp: {
      // The system-key variants fire the same KeyDown and KeyUp events.
      const bool down = m.id == msg::kKeyDown || m.id == msg::kSysKeyDown;
      Variant args[] = {Variant::i2(static_cast<std::int16_t>(m.code)),
                        Variant::i2(shiftState(m.keys))};
      fireEvent(down ? dispid::kKeyDown : dispid::kKeyUp, args);
      // A handler that sets KeyCode to 0 consumes the key.
      m.code = args[0].i2Value();
      // The handler's KeyCode is written back into m.code, so a replaced key goes on in place of
      // the original one.
      return m.code == 0 ? kAnswerHandled : 0;
    }
    case msg::kChar: {
      Variant args[] = {Variant::i2(static_cast<std::int16_t>(m.code))};
      fireEvent(dispid::kKeyPress, args);
      // KeyAscii works the same way: a handler may replace the character or consume it with 0.
      m.code = args[0].i2Value();
      return m.code == 0 ? kAnswerHandled : 0;
    }
    default:
      return 0;
  }
}

void Control::onPaint(Canvas& canvas) {
  if (!firstPaintDone_) {
    firstPaintDone_ = true;
    // Besides the realignment at window creation, an aligned control realigns once more at its
    // first paint.
    if (align_ > 0) RealignSiblings(*this);
  }
  paintControl(canvas);
}

void Control::fireMouseEvent(DispId id, std::int16_t button, const Message& m) {
  // Without a control site a default Resolution is used for the pixel-to-twip conversion.
  const Resolution res = resolution();
  Variant args[] = {Variant::i2(button), Variant::i2(shiftState(m.keys)),
                    Variant::r4(static_cast<float>(twipsFromPixelsX(m.pos.x, res))),
                    Variant::r4(static_cast<float>(twipsFromPixelsY(m.pos.y, res)))};
  fireEvent(id, args);
}

bool Control::applyCursor() {
  WindowSystem* ws = windows();
  // In design mode and for mpDefault no cursor is set, so the request falls to default handling.
  if (!ws || designMode() || mousePointer_ == mpDefault) return false;
  if (mousePointer_ == mpCustom) {
    // mpCustom without a MouseIcon also falls back to default handling.
    if (!mouseIcon_) return false;
    ws->setCursor(mouseIcon_->handle());
    return true;
  }
  const CursorId cursor = cursorForPointer(mousePointer_);
  if (cursor == kCursorNone) return false;
  ws->setCursor(cursor);
  return true;
}

void Control::refreshCursorIfOver() {
  WindowSystem* ws = windows();
  if (!ws || !hwnd_) return;
  const Point origin = ws->clientToScreen(hwnd_, {0, 0});
  const Point cursor = ws->cursorPos();
  // Screen cursor position in client coordinates.
  const Point local{cursor.x - origin.x, cursor.y - origin.y};
  // A kSetCursor is sent only when the pointer is over the client area, so a new MousePointer
  // shows at once instead of at the next move.
  if (ws->clientRect(hwnd_).contains(local)) {
    Message m;
    m.window = hwnd_;
    m.id = msg::kSetCursor;
    m.pos = local;
    ws->sendMessage(hwnd_, m);
  }
}

// Stock properties.

Status Control::getFont(Variant& out) {
  out = Variant::object(font_);
  return kOk;
}

Status Control::putFont(const Variant& v) {
  auto f = std::dynamic_pointer_cast<Font>(v.objectValue());
  if (!f) return kInvalidPropertyValue;
  // A refused edit reports success with nothing changed.
  if (!requestEdit(dispid::kFont)) return kOk;
  // Put by value clones the font; putRefFont (putRef) keeps the object it is given.
  font_ = f->clone();
  onFontChanged();
  propertyChanged(dispid::kFont);
  invalidate();
  return kOk;
}

Status Control::putRefFont(std::int32_t, const Variant& v) {
  auto f = std::dynamic_pointer_cast<Font>(v.objectValue());
  if (!f) return kInvalidPropertyValue;
  if (!requestEdit(dispid::kFont)) return kOk;
  font_ = f;
  onFontChanged();
  propertyChanged(dispid::kFont);
  invalidate();
  return kOk;
}

void Control::fontShortcutChanged() {
  // The shortcuts change font_ in place and are announced as a change of Font, the saved property.
  propertyChanged(dispid::kFont);
  onFontChanged();
  invalidate();
}

Status Control::getFontName(Variant& out) {
  // In design mode the shortcuts are unavailable for both reading and writing.
  if (designMode()) return kGetNotSupported;
  out = Variant(font_->name());
  return kOk;
}

Status Control::putFontName(const Variant& v) {
  if (designMode()) return kGetNotSupported;
  font_->setName(v.strValue());
  fontShortcutChanged();
  return kOk;
}

Status Control::getFontFlag(bool (Font::*get)() const, Variant& out) {
  if (designMode()) return kGetNotSupported;
  // A pointer to member lets the four boolean shortcuts share one getter and one setter.
  out = Variant::boolean(((*font_).*get)());
  return kOk;
}

Status Control::setFontFlag(void (Font::*set)(bool), const Variant& v) {
  ((*font_).*set)(v.boolValue());
  fontShortcutChanged();
  return kOk;
}

Status Control::getFontBold(Variant& out) {
  return getFontFlag(&Font::bold, out);
}
Status Control::putFontBold(const Variant& v) {
  return setFontFlag(&Font::setBold, v);
}
Status Control::getFontItalic(Variant& out) {
  return getFontFlag(&Font::italic, out);
}
Status Control::putFontItalic(const Variant& v) {
  return setFontFlag(&Font::setItalic, v);
}
Status Control::getFontStrikethru(Variant& out) {
  return getFontFlag(&Font::strikethrough, out);
}
Status Control::putFontStrikethru(const Variant& v) {
  return setFontFlag(&Font::setStrikethrough, v);
}
Status Control::getFontUnderline(Variant& out) {
  return getFontFlag(&Font::underline, out);
}
Status Control::putFontUnderline(const Variant& v) {
  return setFontFlag(&Font::setUnderline, v);
}

Status Control::getFontSize(Variant& out) {
  if (designMode()) return kGetNotSupported;
  out = Variant::r4(static_cast<float>(font_->sizePoints()));
  return kOk;
}

Status Control::putFontSize(const Variant& v) {
  Variant cy;
  // Converted to currency first; a value that does not convert returns the conversion's status.
  if (const Status st = v.changeType(VarType::Cy, cy); failed(st)) return st;
  // A font has a positive size that its stream form can hold; the font object itself
  // refuses anything else.
  if (!Font::validSizeCy(cy.cyValue())) return kInvalidPropertyValue;
  font_->setSizeCy(cy.cyValue());
  fontShortcutChanged();
  return kOk;
}

Status Control::getBackColor(Variant& out) {
  out = colorToVariant(backColor_);
  return kOk;
}

Status Control::putBackColor(const Variant& v) {
  // A failed conversion returns its status with the old colour kept and the sinks not told.
  if (const Status st = colorFromVariant(v, backColor_); failed(st)) return st;
  // Sinks are told even when the value did not change.
  propertyChanged(dispid::kBackColor);
  invalidate();
  return kOk;
}

Status Control::getForeColor(Variant& out) {
  out = colorToVariant(foreColor_);
  return kOk;
}

Status Control::putForeColor(const Variant& v) {
  if (const Status st = colorFromVariant(v, foreColor_); failed(st)) return st;
  propertyChanged(dispid::kForeColor);
  invalidate();
  return kOk;
}

Status Control::getEnabled(Variant& out) {
  out = Variant::boolean(enabled_);
  return kOk;
}

Status Control::putEnabled(const Variant& v) {
  enabled_ = v.boolValue();
  // Only in user mode does the window follow Enabled; in design mode it stays enabled, as at
  // creation.
  if (WindowSystem* ws = windows(); ws && hwnd_ && !designMode()) ws->enableWindow(hwnd_, enabled_);
  propertyChanged(dispid::kEnabled);
  invalidate();
  // Repaints at once, so the new state shows without waiting for the next paint.
  if (WindowSystem* ws = windows(); ws && hwnd_) ws->update(hwnd_);
  return kOk;
}

Status Control::getMousePointer(Variant& out) {
  out = Variant::i2(mousePointer_);
  return kOk;
}

Status Control::putMousePointer(const Variant& v) {
  const std::int16_t mp = v.i2Value();
  // Accepts 0 to 15 and 99, e.g. 16 or 50 is refused.
  if ((mp < mpDefault || mp > mpSizeAll) && mp != mpCustom) return kInvalidPropertyValue;
  mousePointer_ = mp;
  propertyChanged(dispid::kMousePointer);
  refreshCursorIfOver();
  return kOk;
}

Status Control::getMouseIcon(Variant& out) {
  out = Variant::object(mouseIcon_);
  return kOk;
}

Status Control::putMouseIcon(const Variant& v) {
  auto p = std::dynamic_pointer_cast<Picture>(v.objectValue());
  // An empty object clears the icon; an object that is not a Picture is refused.
  if (v.objectValue() && !p) return kInvalidPropertyValue;
  if (!requestEdit(dispid::kMouseIcon)) return kOk;
  // Cloned here; putRefMouseIcon keeps the object it is given.
  mouseIcon_ = p ? p->clone() : nullptr;
  propertyChanged(dispid::kMouseIcon);
  return kOk;
}

Status Control::putRefMouseIcon(std::int32_t, const Variant& v) {
  auto p = std::dynamic_pointer_cast<Picture>(v.objectValue());
  if (v.objectValue() && !p) return kInvalidPropertyValue;
  if (!requestEdit(dispid::kMouseIcon)) return kOk;
  mouseIcon_ = p;
  propertyChanged(dispid::kMouseIcon);
  return kOk;
}

Status Control::getHWnd(Variant& out) {
  out = Variant::i4(static_cast<std::int32_t>(hwnd_));
  return kOk;
}

Status Control::refresh(std::span<Variant>, Variant&) {
  // Invalidate and then update repaint at once; the arguments are ignored.
  if (WindowSystem* ws = windows(); ws && hwnd_) {
    ws->invalidate(hwnd_, nullptr);
    ws->update(hwnd_);
  }
  return kOk;
}

Status Control::aboutBox(std::span<Variant>, Variant&) {
  // Without a control site nothing is shown, and the call still succeeds.
  if (ControlSite* s = controlSite()) s->showAboutBox();
  return kOk;
}

}  // namespace qvocx6
