// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "qvocx6/base/control_site.h"
#include "qvocx6/base/dispatch.h"
#include "qvocx6/base/geometry.h"
#include "qvocx6/base/units.h"
#include "qvocx6/base/window_system.h"

namespace qvocx6 {

class Control;

/// Flag bits of a child record.
enum ChildFlags : std::uint32_t {
  /// An embedded control reached through its extended control: geometry goes through
  /// its properties, its window is never moved directly.
  kChildEmbedded = 1,
  /// A windowless line child placed by X1, Y1, X2, Y2.
  kChildLine = 2,
};

/// One entry of the child table.
struct ChildRecord {
  /// Position in the enumeration (0 = first listed); re-used as a sort key.
  std::int16_t key = 0;
  std::uint32_t flags = 0;
  WindowHandle window = 0;
  /// Current rectangle in the container's client pixels.
  Rect rect;
  /// The rectangle as read; a child is moved only when rect differs from it.
  Rect rectRead;
  /// The child's (extended) object, held during a pass.
  DispatchPtr dispatch;
};

inline constexpr int kChildTableSize = 256;

/// The process-wide child table (held in `processState()`). Every enumeration
/// overwrites it from entry 0, so a caller that moves children copies the records it
/// needs first.
ChildRecord* childTable();

/// Ends a pass over the child table: drops every record's hold on its child's object,
/// so no child outlives its host through the process-wide table.
void ReleaseChildTable();

/// Enumeration options.
enum EnumOptions : unsigned {
  kEnumVisibleOnly = 1,
  /// Skip controls whose window marks them as aligning to their parent.
  kEnumSkipAligned = 2,
};

/// Fills the child table with the control's contained children or its siblings
/// (itself included) and returns the count (at most 256).
int EnumerateChildren(Control& control, unsigned options, ChildSet which);

/// Moves every child among the first `count` records whose rect differs from
/// rectRead (working on a copy); returns how many were moved.
int ApplyChildRects(Control& control, int count);

// Stable exchange sorts: only strictly out-of-order neighbours are swapped.
void SortChildrenByTop(ChildRecord* records, int count);
void SortChildrenByLeft(ChildRecord* records, int count);
void SortChildrenByKey(ChildRecord* records, int count);

// Child access by property name; names are resolved at each call, and a child
// without the property or method is skipped for that operation.
/// Left, Top, Width, Height (twips) as pixels; when all four read 0, X1..Y2.
Rect ReadChildRect(Dispatch& child, Resolution res);
bool IsChildVisible(Dispatch& child);
/// Its Align, 0 when it has none.
int ChildAlign(Dispatch& child);
WindowHandle ChildWindow(Dispatch& child);
/// Tag as text, cut to at most `maxBytes` bytes.
std::string ChildTag(Dispatch& child, std::size_t maxBytes);
/// Focus to the child's window when it has one, else through its SetFocus method.
void SetChildFocus(WindowSystem& ws, const ChildRecord& child);
/// TabStop = False.
void StopTabStops(Dispatch& child);
void SetChildFont(Dispatch& child, const std::string& name, float size);
/// Moves a child to record.rect: its window directly when it has one and is not
/// embedded, else Move(L, T, W, H) in twips, else Move(L, T, W), and without Move
/// X1, Y1, X2, Y2.
void MoveChild(WindowSystem& ws, const ChildRecord& child, Resolution res);

/// The process-wide switch that stops every realignment while set (held in
/// `processState()`).
bool& FreezeElastics();

/// Realigns the library's aligned controls among the control's siblings to the parent's
/// client area; returns how many were moved. Nothing happens while FreezeElastics
/// is set or when the parent window is not visible.
int RealignSiblings(Control& control);

}  // namespace qvocx6
