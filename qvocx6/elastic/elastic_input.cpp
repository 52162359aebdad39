// SPDX-License-Identifier: LGPL-3.0-or-later
// Mouse and keyboard of the elastic: the splitter between children, grid boundary
// drags, the design-time grid gestures and menu. A drag is a state kept between
// messages while the mouse is captured; every input message goes to it meanwhile.
#include "qvocx6/base/process_state.h"
#include "qvocx6/elastic/grid_edit.h"
#include "qvocx6/elastic/qv_elastic.h"

namespace qvocx6::elastic {

namespace {

// Compared with Message::code of key-down messages, both here and in the keyboard hook that
// takeKeyboard installs.
constexpr std::int32_t kEscape = 27;

// Relies on the numeric order of the msg constants: 0x0100 to 0x0105 takes in key down and up,
// kChar and the system-key pair.
bool isKeyboardMessage(std::uint32_t id) {
  return id >= msg::kKeyDown && id <= msg::kSysKeyUp;
}

// Keyboard messages plus the mouse range from kMouseMove to kMButtonDblClk. A drag swallows all of
// these.
bool isInputMessage(std::uint32_t id) {
  return isKeyboardMessage(id) || (id >= msg::kMouseMove && id <= msg::kMButtonDblClk);
}

// A drag starts at run time only from a press with no modifier key held.
bool noModifiers(const Message& m) {
  // Only Shift, Control and Alt count here; the button bits in keys are ignored.
  return !(m.keys & (kKeyShift | kKeyControl | kKeyAlt));
}

// Alt is not checked, so a Shift-Ctrl-Alt press also counts as the design gesture.
bool shiftCtrl(const Message& m) {
  return (m.keys & kKeyShift) && (m.keys & kKeyControl);
}

}  // namespace

// The state of one running drag. drag_ is non-null exactly while a drag runs, and endDrag is where
// it is released.
struct QvElastic::Drag {
  // Selects which group of the fields below is meaningful: the splitter fields or the grid fields.
  bool grid = false;
  // Splitter: the two children (copied when the drag starts) and their gap.
  SplitterGap gap;
  // These are copies because the child table is released as soon as the drag starts.
  ChildRecord first;
  ChildRecord second;
  // True for azUnevenHorz: the bar moves along x and the drop uses p.x.
  bool horizontal = false;
  // Comes from splitterLimit(gap). The pointer is clamped into it before the feedback bar is
  // placed.
  Rect limit;
  // Grid: the boundary dragged.
  bool rowBoundary = false;
  // An index into rows_ or cols_, as rowBoundary picks.
  int boundary = 0;
  // Where the feedback bar stands.
  Rect feedback;
  // The hook that takes the keyboard while the drag runs, and where it is installed.
  WindowSystem* windows = nullptr;
  // The hook is removed through the stored windows pointer, not through windows() at the time of
  // removal. When no window system was available it stays 0 and is never removed.
  int keyboardHook = 0;
};

// Here, where Drag is complete.
QvElastic::QvElastic() : Control(classTable()) {}

// A control destroyed in mid-drag clears its process-wide drag flag and removes its hook. Without
// this, the flag would block later drags and the hook would still hold this.
QvElastic::~QvElastic() {
  if (!drag_) return;
  (drag_->grid ? processState().gridDragging : processState().splitterDragging) = false;
  if (drag_->windows) drag_->windows->removeHook(drag_->keyboardHook);
}

// Keyboard messages belong to the drag while it runs, whichever window has the focus:
// Escape cancels it and every other key is dropped.
void QvElastic::takeKeyboard() {
  WindowSystem* ws = windows();
  if (!ws) return;
  drag_->windows = ws;
  // The hook sees messages before their window does. Rewriting the id to kNull means the focused
  // window gets no key at all while the drag runs.
  drag_->keyboardHook = ws->addMessageHook([this](Message& m) {
    if (!drag_ || !isKeyboardMessage(m.id)) return;
    const bool escape = m.id == msg::kKeyDown && m.code == kEscape;
    m.id = msg::kNull;
    if (escape) endDrag({}, false);
  });
}

// When it gets past the early returns, this fills the process child table, and the gap's indices
// refer to that table. Callers must call ReleaseChildTable afterwards on every path.
SplitterGap QvElastic::SplitterHitTest(Point p) {
  if (!splitter_ || (autoSize_ != azUnevenHorz && autoSize_ != azUnevenVert) || !windows()) {
    return {};
  }
  if (!innerRect().contains(p)) return {};
  WindowSystem& ws = *windows();
  // Hidden and aligned children take no part in the splitter gaps.
  const int n = EnumerateChildren(*this, kEnumVisibleOnly | kEnumSkipAligned, ChildSet::Contained);
  std::vector<LayoutChild> kids;
  for (int i = 0; i < n; ++i) {
    kids.push_back(layoutChildOf(ws, childTable()[i]));
  }
  // The table stays filled: a drag copies the two records it will move.
  return splitterHitTest(kids, innerRect(), p, autoSize_ == azUnevenHorz, tagRoom());
}

// One Splitter part per bar. With a grid the bars come from the divisions; with an uneven splitter
// they come from the gaps between children. Any other layout gives no parts.
std::vector<AccessiblePart> QvElastic::accessibleParts() const {
  std::vector<Rect> bars;
  if (autoSize_ == azGrid) {
    for (const GridSplitterBar& b : gridSplitterBars(rows_, cols_, childSpacing_))
      bars.push_back(b.rect);
  } else if (splitter_ && (autoSize_ == azUnevenHorz || autoSize_ == azUnevenVert) && windows()) {
    // Enumerating fills the process's child table, not the control's own state.
    auto& self = const_cast<QvElastic&>(*this);
    WindowSystem& ws = *windows();
    const int n = EnumerateChildren(self, kEnumVisibleOnly | kEnumSkipAligned, ChildSet::Contained);
    std::vector<LayoutChild> kids;
    for (int i = 0; i < n; ++i) kids.push_back(layoutChildOf(ws, childTable()[i]));
    // The table can be released here because kids already holds copies.
    ReleaseChildTable();
    bars = splitterBars(kids, innerRect(), autoSize_ == azUnevenHorz, tagRoom());
  }
  std::vector<AccessiblePart> parts(bars.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    parts[i].role = AccessiblePart::Role::Splitter;
    parts[i].rect = bars[i];
  }
  return parts;
}

// An axis with no divisions gives a default GridHit, which hit() reports as no hit.
GridHit QvElastic::GridBoundaryHitTest(Point p) const {
  if (rows_.empty() || cols_.empty()) return {};
  return gridBoundaryHitTest(rows_, cols_, p, childSpacing_);
}

Rect QvElastic::dragFeedback() const {
  return drag_ ? drag_->feedback : Rect{};
}

// Returns 0 when no special cursor applies, so kSetCursor then goes on to Control. During a drag
// the cursor depends only on the drag's axis, not on p. A grid row boundary is checked before a
// column boundary.
std::uint32_t QvElastic::hoverCursor(Point p) {
  if (drag_) {
    if (drag_->grid) return drag_->rowBoundary ? kCursorSplitVert : kCursorSplitHorz;
    return drag_->horizontal ? kCursorSplitHorz : kCursorSplitVert;
  }
  if (designMode()) return 0;
  if (autoSize_ == azGrid) {
    const GridHit h = GridBoundaryHitTest(p);
    if (h.row >= 0 && (rows_[static_cast<std::size_t>(h.row)].flags & divSplitter)) {
      return kCursorSplitVert;
    }
    if (h.col >= 0 && (cols_[static_cast<std::size_t>(h.col)].flags & divSplitter)) {
      return kCursorSplitHorz;
    }
    return 0;
  }
  const SplitterGap gap = SplitterHitTest(p);
  ReleaseChildTable();
  if (!gap.hit()) return 0;
  return autoSize_ == azUnevenHorz ? kCursorSplitHorz : kCursorSplitVert;
}

// splitterDragging is process-wide, so only one splitter drag can run at a time across all
// controls. The order matters: the records are copied before the table is released, and drag_ is
// set before takeKeyboard and dragTo use it.
bool QvElastic::beginSplitterDrag(Point p) {
  if (processState().splitterDragging) return false;
  const SplitterGap gap = SplitterHitTest(p);
  if (!gap.hit()) {
    ReleaseChildTable();
    return false;
  }
  auto d = std::make_unique<Drag>();
  d->gap = gap;
  d->first = childTable()[gap.first];
  d->second = childTable()[gap.second];
  ReleaseChildTable();
  d->horizontal = autoSize_ == azUnevenHorz;
  d->limit = splitterLimit(gap);
  drag_ = std::move(d);
  processState().splitterDragging = true;
  takeKeyboard();
  dragTo(p);
  return true;
}

// The design gesture may move any inner boundary. At run time, only a boundary flagged divSplitter
// can be moved. isInnerBoundary rejects the outer edges.
bool QvElastic::beginGridDrag(Point p, bool designGesture) {
  if (processState().gridDragging || autoSize_ != azGrid) return false;
  const GridHit h = GridBoundaryHitTest(p);
  if (!h.hit()) return false;
  const bool row = h.row >= 0;
  const GridAxis& axis = row ? rows_ : cols_;
  const int b = row ? h.row : h.col;
  if (!isInnerBoundary(axis, b)) return false;
  if (!designGesture && !(axis[static_cast<std::size_t>(b)].flags & divSplitter)) return false;
  auto d = std::make_unique<Drag>();
  d->grid = true;
  d->rowBoundary = row;
  d->boundary = b;
  drag_ = std::move(d);
  processState().gridDragging = true;
  takeKeyboard();
  dragTo(p);
  return true;
}

void QvElastic::dragTo(Point p) {
  Drag& d = *drag_;
  // The old bar is invalidated first and the new one after it, so the old bar is erased and the
  // new one is drawn.
  invalidateArea(d.feedback);
  if (WindowSystem* ws = windows()) {
    // Capture is set again on every move, and the cursor follows the drag axis.
    ws->setCapture(hwnd());
    ws->setCursor(hoverCursor(p));
  }
  // A 4-pixel bar across the drag axis through the (clamped) pointer.
  if (d.grid) {
    const GridAxis& axis = d.rowBoundary ? rows_ : cols_;
    const GridAxis& other = d.rowBoundary ? cols_ : rows_;
    const std::int32_t at =
        clampGridFeedback(axis, d.boundary, d.rowBoundary ? p.y : p.x, childSpacing_);
    // The bar spans the grid from the other axis's first position to its last.
    const std::int32_t from = truncToInt(other.front().position);
    const std::int32_t to = truncToInt(other.back().position);
    d.feedback = d.rowBoundary ? Rect{from, at - 2, to, at + 2} : Rect{at - 2, from, at + 2, to};
  } else if (d.horizontal) {
    // Example: with p.x = 500 and limit left 10, right 300, x is 300 and the bar is {298, top,
    // 302, bottom}.
    const std::int32_t x = clampInto(p.x, d.limit.left, d.limit.right);
    d.feedback = {x - 2, d.limit.top, x + 2, d.limit.bottom};
  } else {
    const std::int32_t y = clampInto(p.y, d.limit.top, d.limit.bottom);
    d.feedback = {d.limit.left, y - 2, d.limit.right, y + 2};
  }
  invalidateArea(d.feedback);
}

// Requires drag_ to be set. Moving it out first means that hoverCursor and the hook see no drag
// while this runs. A cancelled drag only erases its bar.
void QvElastic::endDrag(Point p, bool commit) {
  std::unique_ptr<Drag> d = std::move(drag_);
  if (d->windows) d->windows->removeHook(d->keyboardHook);
  if (d->grid) {
    processState().gridDragging = false;
  } else {
    processState().splitterDragging = false;
  }
  if (WindowSystem* ws = windows()) ws->releaseCapture();
  invalidateArea(d->feedback);
  if (!commit) return;
  if (d->grid) {
    GridAxis& axis = d->rowBoundary ? rows_ : cols_;
    // The boundary is dropped at the pointer's coordinate along the dragged axis; the children are
    // then placed again and kGridInfo is reported as changed.
    dropGridBoundary(axis, d->boundary, d->rowBoundary ? p.y : p.x, childSpacing_);
    PlaceGridChildren(true);
    invalidate();
    propertyChanged(elastic_dispid::kGridInfo);
    return;
  }
  const SplitterDrop drop =
      dropSplitter(d->gap, d->horizontal ? p.x : p.y, childSpacing_, d->horizontal, tagRoom());
  d->first.rect = drop.first;
  d->second.rect = drop.second;
  bool moved = false;
  for (const ChildRecord* rec : {&d->first, &d->second}) {
    // Only a child whose new rectangle differs from the one read when the drag started is moved.
    if (rec->rect == rec->rectRead) continue;
    MoveChild(*windows(), *rec, resolution());
    moved = true;
  }
  if (moved) {
    pending_ |= kFireResizeChildren;
    invalidate();
  }
}

// gridEditing keeps a second menu from opening while trackPopupMenu waits for a choice.
void QvElastic::GridMenu(Point p, GridHit hit) {
  WindowSystem* ws = windows();
  if (!ws || !hit.hit() || processState().gridEditing || rows_.empty() || cols_.empty()) return;
  processState().gridEditing = true;
  const bool colBoundary = hit.col >= 0;
  GridAxis& axis = colBoundary ? cols_ : rows_;
  GridAxis& across = colBoundary ? rows_ : cols_;
  const int c = colBoundary ? hit.col : hit.row;
  // Fixed Spacing acts on the division of the crossing axis under the pointer, not on the boundary
  // that was hit.
  const int perpendicular = divisionAt(across, colBoundary ? p.y : p.x);
  const auto flagged = [](const GridAxis& a, int i, std::uint32_t f) {
    return (a[static_cast<std::size_t>(i)].flags & f) != 0;
  };
  // Splitter and Delete are grayed for boundary 0. The item with id 0 is a separator.
  const std::vector<MenuItem> items = {
      {kMenuFixedSpacing, "&Fixed Spacing", flagged(across, perpendicular, divFixed), false},
      {kMenuSplitter, "&Splitter", flagged(axis, c, divSplitter), c == 0},
      {0, "", false, false},
      {kMenuInsertDivision, "&Insert Division", false, false},
      {kMenuDeleteDivision, "&Delete Division", false, c == 0},
      {kMenuCleanUpGrid, "&Clean up Grid", false, false},
  };
  const std::uint32_t command = ws->trackPopupMenu(hwnd(), ws->clientToScreen(hwnd(), p), items);
  bool reassign = false;
  switch (command) {
    case kMenuFixedSpacing:
      toggleDivisionFlag(across, perpendicular, divFixed);
      break;
    case kMenuSplitter:
      if (c != 0) toggleDivisionFlag(axis, c, divSplitter);
      break;
    case kMenuInsertDivision:
      reassign = insertDivision(axis, c);
      break;
    case kMenuDeleteDivision:
      reassign = deleteDivision(axis, c);
      break;
    case kMenuCleanUpGrid: {
      // The boundaries the recorded children sit on are kept.
      if (!snapshot_ || !snapshot_->hasCells) AssignCells();
      std::vector<std::int32_t> usedRows, usedCols;
      if (snapshot_) {
        for (const auto& child : snapshot_->children) {
          usedRows.insert(usedRows.end(), {child.cells.row0, child.cells.row1});
          usedCols.insert(usedCols.end(), {child.cells.col0, child.cells.col1});
        }
      }
      cleanUpAxis(rows_, usedRows);
      cleanUpAxis(cols_, usedCols);
      reassign = true;
      break;
    }
    default:
      break;
  }
  // This runs for every outcome, a dismissed menu included.
  ComputeDivisions(true);
  if (reassign) AssignCells();
  invalidate();
  propertyChanged(kDispIdUnknown);
  processState().gridEditing = false;
}

// Returns true when the message is used up. During a drag every message is used up, but only a
// button release ends the drag. A grid drag is tried before a splitter drag.
bool QvElastic::handleDesignMouse(const Message& m) {
  if (drag_) {
    if (m.id == msg::kLButtonUp || m.id == msg::kRButtonUp) endDrag(m.pos, true);
    return true;
  }
  if (!shiftCtrl(m)) return false;
  if (m.id == msg::kLButtonDown) {
    return beginGridDrag(m.pos, true) || beginSplitterDrag(m.pos);
  }
  if (m.id == msg::kRButtonDown && autoSize_ == azGrid) {
    const GridHit h = GridBoundaryHitTest(m.pos);
    if (!h.hit()) return false;
    GridMenu(m.pos, h);
    return true;
  }
  return false;
}

std::intptr_t QvElastic::onMessage(Message& m) {
  switch (m.id) {
    case msg::kSize:
      // For kSize, pos carries the new client size in pixels; it becomes the himetric extent.
      setExtent(
          {himetricFromPixelsX(m.pos.x, resolution()), himetricFromPixelsY(m.pos.y, resolution())});
      if (!designMode() && fontResize_) ResizeFonts();
      if (autoSize_ != azNone) {
        // Making the signature stale forces the next layout to be recomputed.
        layoutSignature_ = kStaleSignature;
        invalidate();
      }
      pending_ |= kFireRealign;
      return 0;
    case msg::kWindowPosChanging:
      positionAboutToChange();
      return 0;
    case msg::kSetCursor:
      if (const std::uint32_t cursor = hoverCursor(m.pos)) {
        windows()->setCursor(cursor);
        return 1;
      }
      break;
    default:
      break;
  }
  // While a drag runs it takes every input message.
  if (drag_ && isInputMessage(m.id)) {
    switch (m.id) {
      case msg::kKeyDown:
        if (m.code == kEscape) endDrag(m.pos, false);
        break;
      case msg::kMouseMove:
        // A move with neither button held means the release was missed, so the drag is committed
        // where the pointer is.
        if (!(m.keys & (kKeyLButton | kKeyRButton))) {
          endDrag(m.pos, true);
        } else {
          dragTo(m.pos);
        }
        break;
      case msg::kLButtonUp:
      case msg::kRButtonUp:
        endDrag(m.pos, true);
        break;
      default:
        break;
    }
    return 0;
  }
  // A drag starts only at run time, from a left press without modifiers; the grid is tried before
  // the splitter.
  if (m.id == msg::kLButtonDown && !designMode() && noModifiers(m) &&
      (beginGridDrag(m.pos, false) || beginSplitterDrag(m.pos))) {
    return 0;  // a press that starts a drag is no MouseDown
  }
  return Control::onMessage(m);
}

}  // namespace qvocx6::elastic
