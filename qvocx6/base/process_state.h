// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <array>

#include "qvocx6/base/child_table.h"

namespace qvocx6 {

/// The library's state that is shared by every control in the process. The platform
/// keeps these once per process, so two forms (or two hosts) in one process see each
/// other's freeze, guards and child table; tests that need a clean slate reset the
/// fields they touch.
///
/// The library's hooks (size hook, design-time mouse hook, the design-click guard) are
/// not here: they are once per window system, which stands for the platform's
/// per-thread hooks, and live in `WindowSystem::libraryHooks`.
struct ProcessState {
  /// The child table every enumeration fills from entry 0 (see `childTable()`).
  std::array<ChildRecord, kChildTableSize> childTable;
  /// Set through FreezeElastics: while set, no realignment and no elastic layout runs.
  bool freezeElastics = false;
  /// True while a realignment pass runs. Moving a control re-enters through the host,
  /// which reports the move and realigns again; that nested pass has nothing to add.
  bool realigning = false;
  /// One splitter drag, one grid boundary drag and one grid edit at a time in the
  /// process, whichever elastic runs it.
  bool splitterDragging = false;
  bool gridDragging = false;
  bool gridEditing = false;
};

/// The one ProcessState of the process.
ProcessState& processState();

}  // namespace qvocx6
