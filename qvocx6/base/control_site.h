#pragma once

#include <vector>

#include "component.h"
#include "geometry.h"
#include "units.h"
#include "window_system.h"

namespace qvocx6 {

/// Which controls an enumeration lists.
enum class ChildSet {
  /// The controls placed on this control.
  Contained,
  /// The controls on the same parent, this control included.
  Siblings,
};

/// A control of the host as its control enumeration lists it.
struct HostControl {
  /// For an embedded control, its extended control object (geometry, Visible, Align,
  /// hWnd, Tag, TabStop, Move, SetFocus; other names reach the control itself). For a
  /// lightweight control, its own object.
  DispatchPtr object;
  bool embedded = false;
};

/// The site of a visible control: ambient properties plus the host services the
/// shared base needs (windows, resolution, the host's controls).
class ControlSite : public Site {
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
  virtual Status enumerateControls(ChildSet which, std::vector<HostControl>& out) = 0;
  /// The control's own extended control object, or nullptr.
  virtual DispatchPtr extendedControl() = 0;
  /// Shows the library's about box modally.
  virtual void showAboutBox() {}
  /// The control's keyboard accelerators changed: the host asks for them again.
  virtual void keyboardInfoChanged() {}
};

}  // namespace qvocx6
