// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <vector>

#include "qvocx6/base/component.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/geometry.h"
#include "qvocx6/base/units.h"
#include "qvocx6/base/window_system.h"

namespace qvocx6 {

/// Which controls an enumeration lists.
enum class ChildSet {
  /// The controls placed on this control.
  Contained,
  /// The controls on the same parent, this control included.
  Siblings,
};

/// A control of the host as its control enumeration lists it.
struct QVOCX6_EXPORT HostControl {
  /// For an embedded control, its extended control object (geometry, Visible, Align,
  /// hWnd, Tag, TabStop, Move, SetFocus; other names reach the control itself). For a
  /// lightweight control, its own object.
  DispatchPtr object;
  bool embedded = false;
};

/// A host that looks at a container control's window messages first (simple-frame
/// hosting). Key messages never pass through it.
class QVOCX6_EXPORT SimpleFrameSite {
 public:
  virtual ~SimpleFrameSite() = default;
  /// kFalse when the site handled the message (the control then leaves it), kOk when
  /// the control should process it.
  [[nodiscard]] virtual Status preMessageFilter(const Message& m, std::intptr_t& result) = 0;
  /// Sees a message after the control processed it.
  virtual void postMessageFilter(const Message& m, std::intptr_t& result) = 0;
};

/// A key with modifiers (kKeyShift, kKeyControl, kKeyAlt) that a control wants to see
/// from anywhere on its form.
struct QVOCX6_EXPORT Accelerator {
  std::int32_t key = 0;
  std::uint32_t modifiers = 0;
  bool operator==(const Accelerator&) const = default;
};

/// The site of a visible control: ambient properties plus the host services the
/// shared base needs (windows, resolution, the host's controls).
class QVOCX6_EXPORT ControlSite : public Site {
 public:
  virtual WindowSystem& windows() = 0;
  /// The window that holds the control's window: the form's, or the containing
  /// control's.
  virtual WindowHandle containerWindow() = 0;
  /// Where the host placed the control, in the container's client pixels.
  virtual Rect positionRect() = 0;
  /// Screen resolution, pixels per inch.
  virtual Resolution resolution() = 0;
  /// The host's controls of that set in the host's order; kNotImplemented when the
  /// host has no enumeration service (the base then lists windows).
  [[nodiscard]] virtual Status enumerateControls(ChildSet which, std::vector<HostControl>& out) = 0;
  /// The control's own extended control object, or nullptr.
  virtual DispatchPtr extendedControl() = 0;
  /// Shows the library's about box modally.
  virtual void showAboutBox() {}
  /// The simple-frame protocol, when the host offers it.
  virtual SimpleFrameSite* simpleFrameSite() { return nullptr; }
  /// The control's keyboard accelerators changed: the host asks for them again.
  virtual void onControlInfoChanged() {}
};

}  // namespace qvocx6
