// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvocx6/base/export.h"
#include "qvocx6/base/geometry.h"

namespace qvocx6 {

/// A part a control draws itself that assistive technology should see as an object
/// of its own: a tab of an index tab, a splitter bar of an elastic.
struct QVOCX6_EXPORT AccessiblePart {
  enum class Role : std::uint8_t { PageTab, Splitter };
  Role role = Role::PageTab;
  /// The text shown, without mnemonic marks.
  std::string name;
  /// Where the part is drawn, in the control's pixels (as of its last layout).
  Rect rect;
  /// The part is the current one (the selected tab).
  bool current = false;
  /// The program switched the part off (a tab made invisible): it is never shown.
  bool hidden = false;
  /// The part is drawn now: not hidden and not scrolled out of view. Its rectangle is
  /// empty otherwise.
  bool inView = true;
  bool enabled = true;
};

/// Implemented by controls that have such parts; hosts reach it with dynamic_cast
/// from the component.
class QVOCX6_EXPORT AccessibleParts {
 public:
  virtual ~AccessibleParts() = default;
  /// Every part, in the control's own order (tabs by index).
  virtual std::vector<AccessiblePart> accessibleParts() const = 0;
  /// Makes part `index` current as a click would (for a tab, through the cancellable
  /// switch); false when the part cannot become current (hidden or disabled) or the
  /// switch was refused.
  virtual bool activatePart(std::int32_t index) = 0;
};

}  // namespace qvocx6
