// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/headless/headless_window_system.h"

#include <algorithm>

namespace qvocx6::headless {

HeadlessWindowSystem::Window* HeadlessWindowSystem::find(WindowHandle w) {
  const auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : &it->second;
}

const HeadlessWindowSystem::Window* HeadlessWindowSystem::find(WindowHandle w) const {
  const auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowHandle HeadlessWindowSystem::createWindow(WindowHandle parent, Rect r, bool visible,
                                                bool enabled, WindowProc* proc) {
  // A parent handle that names no live window fails creation with 0. A parent of 0 makes a
  // top-level window, which records its own handle as topLevel and starts at the default
  // resolution.
  Window* p = parent ? find(parent) : nullptr;
  if (parent && !p) return 0;
  // Handles only count upward, so a destroyed window's handle is never handed out again by the
  // same window system.
  const WindowHandle h = next_++;
  Window w;
  w.parent = parent;
  w.topLevel = p ? p->topLevel : h;
  w.rect = r;
  w.visible = visible;
  w.enabled = enabled;
  w.proc = proc;
  w.resolution = p ? p->resolution : Resolution{};
  windows_.emplace(h, std::move(w));
  // Inserting at the front keeps the children list topmost first: the newest sibling goes on top.
  if (p) p->children.insert(p->children.begin(), h);
  return h;
}

void HeadlessWindowSystem::destroyWindow(WindowHandle w) {
  Window* win = find(w);
  if (!win) return;
  // The list is copied because each recursive call erases its child from it; destruction runs
  // bottom-up, children before their parent.
  const auto kids = win->children;
  for (const WindowHandle c : kids) destroyWindow(c);
  if (Window* p = find(win->parent)) std::erase(p->children, w);
  if (focus_ == w) focus_ = 0;
  if (capture_ == w) capture_ = 0;
  windows_.erase(w);
}

bool HeadlessWindowSystem::isWindow(WindowHandle w) const {
  return find(w) != nullptr;
}

WindowHandle HeadlessWindowSystem::parent(WindowHandle w) const {
  const Window* win = find(w);
  return win ? win->parent : 0;
}

std::vector<WindowHandle> HeadlessWindowSystem::children(WindowHandle w) const {
  const Window* win = find(w);
  return win ? win->children : std::vector<WindowHandle>{};
}

Rect HeadlessWindowSystem::windowRect(WindowHandle w) const {
  const Window* win = find(w);
  return win ? win->rect : Rect{};
}

Rect HeadlessWindowSystem::clientRect(WindowHandle w) const {
  const Window* win = find(w);
  return win ? Rect{0, 0, win->rect.width(), win->rect.height()} : Rect{};
}

void HeadlessWindowSystem::moveWindow(WindowHandle w, Rect r, bool repaint) {
  Window* win = find(w);
  if (!win) return;
  // Compared with the old rectangle before anything runs, so a pure move with the same width and
  // height sends no size message and runs no size hooks.
  const bool resized = r.width() != win->rect.width() || r.height() != win->rect.height();
  if (r != win->rect && win->proc) {
    Message changing;
    changing.window = w;
    changing.id = msg::kWindowPosChanging;
    changing.pos = {r.width(), r.height()};
    // The procedure may react to the pending change, even by destroying the window, so the record
    // is looked up again before it is written.
    sendMessage(w, changing);
    win = find(w);
    if (!win) return;
  }
  win->rect = r;
  if (repaint) {
    win->invalid = true;
    win->invalidPart.reset();
  }
  if (resized) {
    Message m;
    m.window = w;
    m.id = msg::kSize;
    m.pos = {r.width(), r.height()};
    sendMessage(w, m);
    // Size hooks run after the window's own size message, and also when the window has no
    // procedure.
    runSizeHooks(m);
  }
}

bool HeadlessWindowSystem::isVisible(WindowHandle w) const {
  const Window* win = find(w);
  return win && win->visible;
}

void HeadlessWindowSystem::showWindow(WindowHandle w, bool visible) {
  if (Window* win = find(w)) win->visible = visible;
}

bool HeadlessWindowSystem::isEnabled(WindowHandle w) const {
  const Window* win = find(w);
  return win && win->enabled;
}

void HeadlessWindowSystem::enableWindow(WindowHandle w, bool enabled) {
  if (Window* win = find(w)) win->enabled = enabled;
}

std::intptr_t HeadlessWindowSystem::getProp(WindowHandle w, std::string_view name) const {
  const Window* win = find(w);
  if (!win) return 0;
  // The std::less<> comparator lets the string_view find the entry without building a string; a
  // missing property and a stored 0 both read as 0.
  const auto it = win->props.find(name);
  return it == win->props.end() ? 0 : it->second;
}

void HeadlessWindowSystem::setProp(WindowHandle w, std::string_view name, std::intptr_t value) {
  if (Window* win = find(w)) win->props[std::string(name)] = value;
}

void HeadlessWindowSystem::removeProp(WindowHandle w, std::string_view name) {
  if (Window* win = find(w)) {
    const auto it = win->props.find(name);
    if (it != win->props.end()) win->props.erase(it);
  }
}

std::intptr_t HeadlessWindowSystem::sendMessage(WindowHandle w, Message m) {
  Window* win = find(w);
  if (!win || !win->proc) return 0;
  m.window = w;
  return win->proc->onMessage(m);
}

void HeadlessWindowSystem::invalidate(WindowHandle w, const Rect* area) {
  Window* win = find(w);
  if (!win) return;
  // No area means the whole window: with no part kept, invalidArea reports the client rectangle.
  if (!area) {
    win->invalidPart.reset();
  } else if (!win->invalid) {
    win->invalidPart = *area;
  } else if (win->invalidPart) {
    Rect& u = *win->invalidPart;
    u = {std::min(u.left, area->left), std::min(u.top, area->top), std::max(u.right, area->right),
         std::max(u.bottom, area->bottom)};
  }
  win->invalid = true;
}

Rect HeadlessWindowSystem::invalidArea(WindowHandle w) const {
  const Window* win = find(w);
  if (!win || !win->invalid) return {};
  return win->invalidPart ? *win->invalidPart : clientRect(w);
}

bool HeadlessWindowSystem::isInvalid(WindowHandle w) const {
  const Window* win = find(w);
  return win && win->invalid;
}

void HeadlessWindowSystem::update(WindowHandle w) {
  Window* win = find(w);
  if (!win || !win->invalid) return;
  // The scratch canvas exists only so the procedure paints and the invalid flag clears; what it
  // records is dropped.
  RecordingCanvas scratch(resolutionOf(w));
  paint(w, scratch);
}

void HeadlessWindowSystem::paint(WindowHandle w, Canvas& canvas) {
  Window* win = find(w);
  if (!win) return;
  // Cleared before onPaint, so an invalidate from inside the paint handler leaves the window
  // invalid for the next update.
  win->invalid = false;
  if (win->proc) win->proc->onPaint(canvas);
}

std::uint32_t HeadlessWindowSystem::trackPopupMenu(WindowHandle owner, Point screen,
                                                   const std::vector<MenuItem>& items) {
  return menuHandler ? menuHandler(owner, screen, items) : 0;
}

Size HeadlessWindowSystem::measureScreenText(WindowHandle w, std::string_view text,
                                             const Font& font) {
  RecordingCanvas canvas(resolutionOf(w));
  return canvas.measureText(text, font);
}

void HeadlessWindowSystem::setFocus(WindowHandle w) {
  if (!isWindow(w) || w == focus_) return;
  const WindowHandle lost = focus_;
  // The new focus is stored before either message goes out, so the old window's kill-focus handler
  // already sees the new window in focus().
  focus_ = w;
  Message m;
  if (lost) {
    m.id = msg::kKillFocus;
    sendMessage(lost, m);
  }
  m.id = msg::kSetFocus;
  sendMessage(w, m);
}

Point HeadlessWindowSystem::clientToScreen(WindowHandle w, Point p) const {
  // Each ancestor's offset is added, but the loop stops at the window without a parent, so a
  // form's own rectangle never counts. A point (1,1) in a child at (10,20) of a panel at (5,5)
  // gives (16,26). Each sum is clamped to 32 bits.
  for (const Window* win = find(w); win && win->parent; win = find(win->parent)) {
    p.x = saturate32(std::int64_t{p.x} + win->rect.left);
    p.y = saturate32(std::int64_t{p.y} + win->rect.top);
  }
  return p;
}

int HeadlessWindowSystem::addSizeHook(std::function<void(const Message&)> hook) {
  sizeHooks_.emplace_back(nextHook_, std::move(hook));
  // Size and message hooks share one id counter, so removeHook can drop an id from both lists
  // without knowing its kind.
  return nextHook_++;
}

int HeadlessWindowSystem::addMessageHook(std::function<void(Message&)> hook) {
  messageHooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

void HeadlessWindowSystem::removeHook(int id) {
  std::erase_if(sizeHooks_, [id](const auto& h) { return h.first == id; });
  std::erase_if(messageHooks_, [id](const auto& h) { return h.first == id; });
}

void HeadlessWindowSystem::runSizeHooks(const Message& m) {
  // Runs over a copy so a hook may add or remove hooks meanwhile; a hook removed during this round
  // still runs in it.
  const auto hooks = sizeHooks_;
  for (const auto& h : hooks) h.second(m);
}

void HeadlessWindowSystem::setResolution(WindowHandle topLevel, Resolution r) {
  if (Window* win = find(topLevel)) win->resolution = r;
}

Resolution HeadlessWindowSystem::resolutionOf(WindowHandle w) const {
  const Window* top = find(topLevel(w));
  return top ? top->resolution : Resolution{};
}

WindowHandle HeadlessWindowSystem::topLevel(WindowHandle w) const {
  const Window* win = find(w);
  return win ? win->topLevel : 0;
}

void HeadlessWindowSystem::postInput(Message m) {
  // A message counts as mouse input when its id lies between kMouseMove and kMButtonDblClk
  // inclusive; only those move the stored cursor position and get a cursor request.
  const bool mouse = m.id >= msg::kMouseMove && m.id <= msg::kMButtonDblClk;
  m.time = clock_;
  if (mouse) cursor_ = clientToScreen(m.window, m.pos);
  const auto hooks = messageHooks_;
  for (const auto& h : hooks) h.second(m);
  // A hook swallows the input by turning it into a null message, as translateAccelerator does; the
  // window then sees nothing.
  if (m.id == msg::kNull) return;
  if (mouse) {
    Message cursor = m;
    cursor.id = msg::kSetCursor;
    sendMessage(m.window, cursor);
  }
  sendMessage(m.window, m);
}

}  // namespace qvocx6::headless
