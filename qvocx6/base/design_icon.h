// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/base/canvas.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/geometry.h"

namespace qvocx6 {

/// A component without a window at run time that shows an icon on the form while
/// designing; the host draws the icon where it placed the component.
class QVOCX6_EXPORT DesignIcon {
 public:
  virtual ~DesignIcon() = default;
  /// The icon's size in pixels; the host keeps the component at this size.
  virtual Size designIconSize() const = 0;
  /// Draws the icon at the top-left corner of `bounds`.
  virtual void paintDesignIcon(Canvas& canvas, Rect bounds) const = 0;
};

}  // namespace qvocx6
