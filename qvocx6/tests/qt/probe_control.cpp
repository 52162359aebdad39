// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/tests/qt/probe_control.h"

#include "qvocx6/base/component_registry.h"

namespace qvocx6::qt::testing {

// Every instance shares the one class table built in classTable().
ProbeControl::ProbeControl() : Control(classTable()) {}

const ClassInfo& ProbeControl::classTable() {
  using T = ProbeControl;
  // The lambda runs once, on the first call, and every later call returns that same table.
  static const ClassInfo info = [] {
    ClassBuilder<T> b("qvTestProbe");
    Control::addStock(b, {4, 5, 6, 7, 8, 9});
    // Property 10 is read as a two-byte integer from align(), and a write returns whatever
    // setAlign() returns as its status.
    b.property(
         "Align", 10, VarType::I2, kReadWrite,
         [](T& t, Variant& out) {
           out = Variant::i2(t.align());
           return kOk;
         },
         [](T& t, const Variant& v) { return t.setAlign(v.i2Value()); })
        .persist("BackColor", dispid::kBackColor)
        .persist("MousePointer", dispid::kMousePointer);
    return b.build();
  }();
  return info;
}

void ProbeControl::registerClass() {
  // Looking up the ProgID first keeps repeated calls from adding the class twice.
  if (ComponentRegistry::global().find("qvTest.Probe.1")) return;
  ComponentRegistry::global().add({"qvTestProbe", "qvTest.Probe.1", "qvTest.Probe", Guid{},
                                   [] { return std::make_shared<ProbeControl>(); }});
}

std::intptr_t ProbeControl::onMessage(Message& m) {
  const std::string at = " " + std::to_string(m.pos.x) + " " + std::to_string(m.pos.y);
  WindowSystem* ws = windows();
  switch (m.id) {
    case msg::kLButtonDown:
      log.push_back("down" + at);
      // Capturing on press sends later moves and the release here, even outside the control; the
      // release frees the capture only if this window still holds it.
      if (ws) ws->setCapture(hwnd());
      break;
    case msg::kLButtonUp:
      log.push_back("up" + at);
      if (ws && ws->capture() == hwnd()) ws->releaseCapture();
      break;
    case msg::kMouseMove:
      log.push_back("move" + at);
      break;
    case msg::kKeyDown:
      log.push_back("key " + std::to_string(m.code));
      break;
    case msg::kChar:
      log.push_back("char " + std::to_string(m.code));
      break;
    default:
      break;
  }
  // Every message, logged or not, still goes to Control's handler, and its result is returned.
  return Control::onMessage(m);
}

std::vector<Accelerator> ProbeControl::keyboardAccelerators() {
  return {{'P', kKeyAlt}};
}

void ProbeControl::onMnemonic(const Message& m) {
  log.push_back("mnemonic " + std::to_string(m.code));
  if (WindowSystem* ws = windows()) ws->setFocus(hwnd());
}

bool ProbeControl::handleDesignMouse(const Message& m) {
  // Only left-button presses are taken; any other message returns false.
  if (m.id != msg::kLButtonDown) return false;
  log.push_back("design down");
  return true;
}

void ProbeControl::paintControl(Canvas& canvas) {
  WindowSystem* ws = windows();
  // Without a window system or a window handle there is no client rectangle, so nothing is
  // painted.
  if (!ws || !hwnd()) return;
  canvas.fillRect(ws->clientRect(hwnd()), canvas.resolveColor(backColor()));
}

}  // namespace qvocx6::qt::testing
