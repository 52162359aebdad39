// SPDX-License-Identifier: LGPL-3.0-or-later
// The elastic's passes over its children: enumerate, call the pure layout functions,
// move what changed; and the non-drawing steps of a paint.
#include <algorithm>

#include "qvocx6/elastic/grid_edit.h"
#include "qvocx6/elastic/linear_layout.h"
#include "qvocx6/elastic/proportional_layout.h"
#include "qvocx6/elastic/qv_elastic.h"

namespace qvocx6::elastic {

// Converts an enumerated child into the layout functions' form. The child counts as elastic when
// its window has a positive align property.
LayoutChild layoutChildOf(WindowSystem& ws, const ChildRecord& rec) {
  LayoutChild c;
  c.key = rec.key;
  c.rect = rec.rect;
  c.elastic = rec.window && ws.getProp(rec.window, kAlignWindowProperty) > 0;
  c.line = (rec.flags & kChildLine) != 0;
  return c;
}

namespace {

Size sizeOf(Rect r) {
  return {r.width(), r.height()};
}

}  // namespace

Rect QvElastic::clientRect() const {
  // With a window, the system's client rectangle is used. Without one, the HIMETRIC extent is
  // converted per axis at the current resolution, with the origin at 0,0.
  if (WindowSystem* ws = windows(); ws && hwnd()) return ws->clientRect(hwnd());
  const Resolution res = resolution();
  return {0, 0, pixelsFromHimetricX(extent().cx, res), pixelsFromHimetricY(extent().cy, res)};
}

Rect QvElastic::innerRect() const {
  return elastic::innerRect(clientRect(), borderWidth_, style_, textHeight_);
}

TagRoom QvElastic::tagRoom() const {
  return {tagWidth_, tagPosition_, resolution()};
}

void QvElastic::measureTextHeight() {
  WindowSystem* ws = windows();
  // textHeight_ is left unchanged when there is no window or font.
  if (ws && hwnd() && font()) textHeight_ = ws->measureScreenText(hwnd(), "Hj", *font()).cy;
}

void QvElastic::onFontChanged() {
  measureTextHeight();
}

int QvElastic::enumerateAll() {
  return EnumerateChildren(*this, 0, ChildSet::Contained);
}

void QvElastic::childrenMoved() {
  // The ResizeChildren event is only flagged here; it fires at the end of onPaint.
  pending_ |= kFireResizeChildren;
  // Recording the signature of the new places keeps onPaint from laying out again because of this
  // move.
  layoutSignature_ = LayoutSignature();
  invalidate();
}

std::int32_t QvElastic::LayoutSignature() {
  const int n = EnumerateChildren(*this, kEnumVisibleOnly, ChildSet::Contained);
  std::vector<Rect> rects;
  rects.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) rects.push_back(childTable()[i].rect);
  ReleaseChildTable();
  // Combines the visible children's rectangles with the client size. onPaint compares the result
  // to decide whether a layout is due.
  return layoutSignature(rects, sizeOf(clientRect()));
}

void QvElastic::LayoutChildren() {
  // No layout runs without a window or while FreezeElastics is set. Modes other than the three
  // below lay out nothing.
  if (!hwnd() || FreezeElastics()) return;
  if (isLinearMode(autoSize_)) {
    layoutLinearPass();
  } else if (autoSize_ == azProportional) {
    layoutProportionalPass();
  } else if (autoSize_ == azGrid) {
    PlaceGridChildren(false);
  }
}

void QvElastic::layoutLinearPass() {
  WindowSystem& ws = *windows();
  // Aligned nested elastics place themselves.
  const int n = EnumerateChildren(*this, kEnumVisibleOnly | kEnumSkipAligned, ChildSet::Contained);
  std::vector<LayoutChild> kids;
  kids.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) kids.push_back(layoutChildOf(ws, childTable()[i]));

  const bool horz = isHorizontalMode(autoSize_);
  const Resolution res = resolution();
  LinearParams p;
  p.mode = autoSize_;
  p.inner = innerRect();
  p.spacing = childSpacing_;
  // The size limits are held in twips and converted along the layout axis: X for horizontal modes,
  // Y otherwise.
  p.minSize = horz ? pixelsFromTwipsX(minChildSize_, res) : pixelsFromTwipsY(minChildSize_, res);
  p.maxSize = horz ? pixelsFromTwipsX(maxChildSize_, res) : pixelsFromTwipsY(maxChildSize_, res);
  p.splitter = splitter_;
  p.tag = tagRoom();
  int moved = 0;
  // Rectangles are copied back only when layoutLinear reports a change. ApplyChildRects then
  // counts the children actually moved.
  if (layoutLinear(kids, p)) {
    for (int i = 0; i < n; ++i) childTable()[i].rect = kids[static_cast<std::size_t>(i)].rect;
    moved = ApplyChildRects(*this, n);
  }
  // The table is released before childrenMoved, which enumerates again through LayoutSignature.
  ReleaseChildTable();
  if (moved > 0) childrenMoved();
}

bool QvElastic::snapshotMatches(int count, bool ignoreSize) {
  // A recording matches only with the same count and the same objects and windows, in order. An
  // object that no longer locks fails the match.
  if (!snapshot_ || static_cast<int>(snapshot_->children.size()) != count) return false;
  for (int i = 0; i < count; ++i) {
    const ChildRecord& rec = childTable()[i];
    const LayoutSnapshot::Child& c = snapshot_->children[static_cast<std::size_t>(i)];
    if (c.object.lock() != rec.dispatch || c.window != rec.window) return false;
  }
  // At design time children moved by the designer are re-recorded until the elastic
  // itself is resized.
  if (designMode() && !ignoreSize && snapshot_->client == clientRect()) return false;
  return true;
}

void QvElastic::recordSnapshot(int count) {
  LayoutSnapshot s;
  s.client = clientRect();
  s.children.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ChildRecord& rec = childTable()[i];
    // Cells are left empty; assignCellsFromTable fills them afterwards.
    s.children.push_back({rec.dispatch, rec.window, rec.flags, rec.rect, {}});
  }
  snapshot_ = std::move(s);
}

void QvElastic::layoutProportionalPass() {
  const int n = enumerateAll();
  // A first pass, or one after the children changed, only records their places. Scaling starts on
  // the next pass.
  if (!snapshotMatches(n, false)) {
    recordSnapshot(n);
    ReleaseChildTable();
    return;
  }
  const Size recorded = sizeOf(snapshot_->client);
  const Size current = sizeOf(clientRect());
  // Each child is scaled from its recorded rectangle, not its current one, so repeated resizes
  // always start from the same base.
  for (int i = 0; i < n; ++i) {
    childTable()[i].rect =
        scaleRect(snapshot_->children[static_cast<std::size_t>(i)].rect, recorded, current);
  }
  const int moved = ApplyChildRects(*this, n);
  ReleaseChildTable();
  if (moved > 0) {
    childrenMoved();
    // At design time the moved children become the new recording.
    if (designMode()) {
      // recordSnapshot reads the child table, so the children are enumerated again and the table
      // released afterwards.
      recordSnapshot(enumerateAll());
      ReleaseChildTable();
    }
  }
}

void QvElastic::ComputeDivisions(bool honourFixed) {
  if (rows_.empty() || cols_.empty()) return;
  const Rect client = clientRect();
  // Each axis is sized from the client height or width with the border and spacing. The returned
  // flag says whether its divisions overflow.
  rowsOverflow_ = computeAxis(rows_, client.height(), borderWidth_, childSpacing_, honourFixed);
  colsOverflow_ = computeAxis(cols_, client.width(), borderWidth_, childSpacing_, honourFixed);
}

void QvElastic::assignCellsFromTable(int count) {
  // While an axis overflows, a matching recording that already holds cells is kept. Cells are
  // therefore not read again from the places the overflowing grid gave.
  if ((rowsOverflow_ || colsOverflow_) && snapshot_ && snapshot_->hasCells &&
      snapshotMatches(count, false)) {
    return;
  }
  recordSnapshot(count);
  // Without both axes, the recording is made but no cells are assigned.
  if (rows_.empty() || cols_.empty()) return;
  WindowSystem& ws = *windows();
  for (int i = 0; i < count; ++i) {
    snapshot_->children[static_cast<std::size_t>(i)].cells =
        assignCell(layoutChildOf(ws, childTable()[i]), rows_, cols_);
  }
  snapshot_->hasCells = true;
}

void QvElastic::AssignCells() {
  if (!windows()) return;
  assignCellsFromTable(enumerateAll());
  ReleaseChildTable();
}

void QvElastic::PlaceGridChildren(bool ignoreSize) {
  if (!windows() || rows_.empty() || cols_.empty()) return;
  // Division sizes are recomputed first, so the cells map onto the current client size.
  ComputeDivisions(true);
  const int n = enumerateAll();
  // A recording without cells (made for proportional scaling) does not place a grid.
  if (!snapshot_ || !snapshot_->hasCells || !snapshotMatches(n, ignoreSize)) {
    assignCellsFromTable(n);
  }
  for (int i = 0; i < n; ++i) {
    ChildRecord& rec = childTable()[i];
    rec.rect = placeInCells(snapshot_->children[static_cast<std::size_t>(i)].cells,
                            (rec.flags & kChildLine) != 0, rows_, cols_, childSpacing_);
  }
  const int moved = ApplyChildRects(*this, n);
  ReleaseChildTable();
  if (moved > 0) childrenMoved();
}

void QvElastic::BuildGridFromChildren() {
  WindowSystem* ws = windows();
  if (!ws) return;
  const int n = enumerateAll();
  std::vector<LayoutChild> kids;
  kids.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) kids.push_back(layoutChildOf(*ws, childTable()[i]));
  ReleaseChildTable();
  if (kids.empty()) return;
  // With no children, the early return above leaves the existing grid untouched.
  BuiltGrid g = buildGridFromChildren(kids, sizeOf(clientRect()), borderWidth_, childSpacing_);
  rows_ = std::move(g.rows);
  cols_ = std::move(g.cols);
  ComputeDivisions(true);
  invalidate();
}

void QvElastic::positionAboutToChange() {
  // Only the proportional and grid modes keep a recording to refresh here.
  if (autoSize_ != azProportional && autoSize_ != azGrid) return;
  const int n = enumerateAll();
  // A stale recording is replaced before the position changes, so the next layout works from the
  // places held just before the change.
  if (!snapshotMatches(n, false)) {
    if (autoSize_ == azProportional) {
      recordSnapshot(n);
    } else if (!rows_.empty() && !cols_.empty()) {
      assignCellsFromTable(n);
    }
  }
  ReleaseChildTable();
  // The stale signature forces the next paint to lay out, whatever the new signature is.
  layoutSignature_ = kStaleSignature;
}

void QvElastic::ResizeFonts() {
  if (!fontResize_ || !font()) return;
  // Off while working: setting fonts re-enters through the children and the host.
  fontResize_ = false;
  const std::string name = font()->name();
  const float size = static_cast<float>(font()->sizePoints());
  float f = size;
  // The first call records the base size, name and client and changes no font. Later calls derive
  // the size from that base.
  if (fontBaseSize_ == 0) {
    fontBaseSize_ = size;
    fontBaseName_ = name;
    fontBaseClient_ = clientRect();
  } else {
    f = static_cast<float>(resizedFontSize(fontBaseSize_, fontBaseClient_, clientRect()));
    // A collapsed client gives 0, which the font refuses: it keeps its size then.
    if (f != size)
      static_cast<void>(putProperty(classTable().findMember("FontSize")->id, Variant::r4(f)));
    // The size goes through the class table's FontSize property, and the name is then reset to the
    // base name.
    font()->setName(fontBaseName_);
  }
  // Children get the base name and the new size, even on the first call, where that size is the
  // current one. A zero size skips them.
  if (f != 0) {
    const int n = enumerateAll();
    std::vector<DispatchPtr> kids;
    for (int i = 0; i < n; ++i) kids.push_back(childTable()[i].dispatch);
    ReleaseChildTable();
    for (const DispatchPtr& d : kids) {
      if (d) SetChildFont(*d, fontBaseName_, f);
    }
  }
  fontResize_ = true;
}

void QvElastic::onWindowCreated() {
  setDirty(false);
  if (ControlSite* s = controlSite()) {
    if (DispatchPtr self = s->extendedControl()) StopTabStops(*self);
  }
  // Alignment and font initialisation are only flagged here; onPaint carries them out.
  pending_ |= kNeedsAlign | kFontInitPending;
  measureTextHeight();
}

void QvElastic::onWindowDestroyed() {
  applyAlign(asNone);
}

void QvElastic::onRealigned(bool rectChanged) {
  Control::onRealigned(rectChanged);
  // A realign that changed the rectangle is reported by a RealignFrame event at the next paint.
  if (rectChanged) pending_ |= kFireRealign;
}

void QvElastic::onRealignSettled() {
  pending_ |= kNeedsAlign;
}

void QvElastic::onPaint(Canvas& canvas) {
  // Labels at old places must be erased first: a paint that finds the children moved
  // asks for a whole new paint.
  if (tagWidth_ != 0) {
    const std::int32_t signature = LayoutSignature();
    if (signature != tagSignature_) {
      tagSignature_ = signature;
      invalidate();
      return;
    }
  }
  // A paint that starts while another is running returns at once. kPainting is cleared with the
  // other flags at the end.
  if (pending_ & kPainting) return;
  pending_ |= kPainting;
  if (pending_ & kNeedsAlign) {
    pending_ &= ~kNeedsAlign;
    RealignSiblings(*this);
  }
  // Divisions are recomputed before drawing, so the grid overlay shows the current sizes.
  ComputeDivisions(true);
  paintControl(canvas);
  // Fonts are resized only while a font initialisation is pending, which onWindowCreated sets and
  // the end of this paint clears.
  if (fontResize_ && (pending_ & kFontInitPending)) ResizeFonts();
  // A frozen pass lays out nothing, so it records no signature either.
  if (autoSize_ != azNone && !FreezeElastics() &&
      (layoutSignature_ == kStaleSignature || layoutSignature_ != LayoutSignature())) {
    LayoutChildren();
    layoutSignature_ = LayoutSignature();
  }
  // The flags are copied and cleared before the events fire, so any flags set by event handlers
  // carry over to the next paint.
  std::uint32_t fire = pending_;
  if (realignFramePending()) fire |= kFireRealign;
  pending_ = 0;
  clearRealignFramePending();
  if (fire & kFireRealign) fireEvent(elastic_dispid::kRealignFrame);
  if (fire & kFireResizeChildren) fireEvent(elastic_dispid::kResizeChildren);
}

}  // namespace qvocx6::elastic
