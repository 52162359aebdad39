// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/base/control.h"

namespace qvocx6::headless {

/// A minimal control that aligns itself to its parent as the library's visible
/// controls do, for exercising the realignment before those controls exist.
/// Registered as "qvTestAligned" (ProgID "qvTest.Aligned").
/// Members: the stock ones (font shortcuts 4..9), Align (10, 0..5), Caption (-518)
/// FreezeElastics (26, the process-wide switch) and ListChildren(Options, [Contained])
/// (27), which enumerates the siblings or contained children and returns
/// "NAME FLAGS L T R B; ..." from the child table.
/// Event RealignFrame (1) at the end of a paint that follows a realignment that
/// moved it. Paints its back colour, a frame and its caption.
class TestAlignedComponent : public Control {
 public:
  TestAlignedComponent();
  static const ClassInfo& classTable();

 protected:
  void paintControl(Canvas& canvas) override;

 private:
  std::string caption_;
};

}  // namespace qvocx6::headless
