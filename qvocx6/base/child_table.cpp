// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/child_table.h"

#include <algorithm>
#include <vector>

#include "qvocx6/base/align_layout.h"
#include "qvocx6/base/control.h"
#include "qvocx6/base/process_state.h"

namespace qvocx6 {

namespace {

// True only when the property both reads and converts to a 32-bit integer.
bool readInt(Dispatch& obj, std::string_view name, std::int32_t& out) {
  Variant v;
  return succeeded(getByName(obj, name, v)) && succeeded(v.toInt32(out));
}

// Only the member's id is looked up; nothing on the object is called.
bool hasMember(Dispatch& obj, std::string_view name) {
  DispId id = kDispIdUnknown;
  return succeeded(obj.getIdOfName(name, id));
}

// The alignment a window carries: QVEL6+ - 1 (so -1 for a window without it).
std::intptr_t windowAlign(WindowSystem& ws, WindowHandle w) {
  // A mark of 4 gives 3 (left).
  return w ? ws.getProp(w, kAlignWindowProperty) - 1 : -1;
}

Control* libraryControl(WindowSystem& ws, WindowHandle w) {
  // Only windows with a positive mark are queried, so a window without the mark never reaches
  // queryLibraryControl.
  if (!w || ws.getProp(w, kAlignWindowProperty) <= 0) return nullptr;
  return queryLibraryControl(ws, w);
}

void sortBy(ChildRecord* records, int count, auto less) {
  // Exchange sort: only strictly out-of-order neighbours swap, so ties keep their order.
  for (int pass = 0; pass < count; ++pass) {
    bool swapped = false;
    // Each pass carries the largest remaining record to the end, so the next pass stops one slot
    // earlier; a pass with no swaps ends the sort.
    for (int i = 0; i + 1 < count - pass; ++i) {
      if (less(records[i + 1], records[i])) {
        std::swap(records[i], records[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

}  // namespace

ChildRecord* childTable() {
  // One table per process, shared by enumeration, the sorts and realignment; its contents hold
  // until the next EnumerateChildren or ReleaseChildTable.
  return processState().childTable.data();
}

void ReleaseChildTable() {
  ChildRecord* table = childTable();
  // Only the object references are dropped; windows, rectangles, flags and keys stay in every
  // slot.
  for (int i = 0; i < kChildTableSize; ++i) table[i].dispatch.reset();
}

bool& FreezeElastics() {
  // Returned by reference so callers can set it; while it is true, RealignSiblings moves nothing.
  return processState().freezeElastics;
}

Rect ReadChildRect(Dispatch& child, Resolution res) {
  std::int32_t l = 0, t = 0, w = 0, h = 0;
  readInt(child, "Left", l);
  readInt(child, "Top", t);
  readInt(child, "Width", w);
  readInt(child, "Height", h);
  // Four zeros mean the object has no box, so its line endpoints are used. They are taken as
  // pixels without conversion, and X2/Y2 become right and bottom as they stand.
  if (l == 0 && t == 0 && w == 0 && h == 0) {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    readInt(child, "X1", x1);
    readInt(child, "Y1", y1);
    readInt(child, "X2", x2);
    readInt(child, "Y2", y2);
    return {x1, y1, x2, y2};
  }
  const std::int32_t left = pixelsFromTwipsX(l, res);
  const std::int32_t top = pixelsFromTwipsY(t, res);
  // Width and height are converted on their own and added to the converted corner, so right - left
  // is the converted width.
  return {left, top, left + pixelsFromTwipsX(w, res), top + pixelsFromTwipsY(h, res)};
}

bool IsChildVisible(Dispatch& child) {
  Variant v;
  bool visible = true;
  // A missing Visible, or one that isn't boolean, counts as visible.
  if (failed(getByName(child, "Visible", v)) || failed(v.toBool(visible))) return true;
  return visible;
}

int ChildAlign(Dispatch& child) {
  std::int32_t a = 0;
  return readInt(child, "Align", a) ? a : 0;
}

WindowHandle ChildWindow(Dispatch& child) {
  std::int32_t w = 0;
  return readInt(child, "hWnd", w) ? static_cast<WindowHandle>(w) : 0;
}

std::string ChildTag(Dispatch& child, std::size_t maxBytes) {
  Variant v;
  std::string tag;
  if (failed(getByName(child, "Tag", v)) || failed(v.toString(tag))) return {};
  if (tag.size() > maxBytes) {
    // Cut at a character boundary so the text stays well formed.
    std::size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(tag[n]) & 0xC0) == 0x80) --n;
    tag.resize(n);
  }
  return tag;
}

void SetChildFocus(WindowSystem& ws, const ChildRecord& child) {
  // A window takes focus directly; otherwise the object's SetFocus is called if it has one; with
  // neither, nothing happens.
  if (child.window) {
    ws.setFocus(child.window);
  } else if (child.dispatch) {
    callIfSupported(*child.dispatch, "SetFocus", {});
  }
}

void StopTabStops(Dispatch& child) {
  putIfSupported(child, "TabStop", Variant::boolean(false));
}

void SetChildFont(Dispatch& child, const std::string& name, float size) {
  putIfSupported(child, "FontName", Variant(name));
  putIfSupported(child, "FontSize", Variant::r4(size));
}

void MoveChild(WindowSystem& ws, const ChildRecord& child, Resolution res) {
  const Rect& r = child.rect;
  // Embedded controls are moved through their object even when they have a window. A negative
  // width or height is clamped to 0.
  if (child.window && !(child.flags & kChildEmbedded)) {
    ws.moveWindow(child.window,
                  {r.left, r.top, r.left + std::max(0, r.width()), r.top + std::max(0, r.height())},
                  true);
    return;
  }
  if (!child.dispatch) return;
  Dispatch& d = *child.dispatch;
  if (hasMember(d, "Move")) {
    Variant args[] = {Variant::i4(twipsFromPixelsX(r.left, res)),
                      Variant::i4(twipsFromPixelsY(r.top, res)),
                      Variant::i4(twipsFromPixelsX(r.width(), res)),
                      Variant::i4(twipsFromPixelsY(r.height(), res))};
    if (failed(callByName(d, "Move", args, nullptr))) {
      // When the four-argument call fails, Move is tried again with only left, top and width.
      callIfSupported(d, "Move", std::span<Variant>(args, 3));
    }
    return;
  }
  // These are pixels, the same unconverted values that ReadChildRect reads back for a line.
  putIfSupported(d, "X1", Variant::i4(r.left));
  putIfSupported(d, "Y1", Variant::i4(r.top));
  putIfSupported(d, "X2", Variant::i4(r.right));
  putIfSupported(d, "Y2", Variant::i4(r.bottom));
}

int EnumerateChildren(Control& control, unsigned options, ChildSet which) {
  ControlSite* site = control.controlSite();
  if (!site) return 0;
  WindowSystem& ws = site->windows();
  const Resolution res = site->resolution();
  ChildRecord* table = childTable();
  int count = 0;

  std::vector<HostControl> controls;
  // Only kNotImplemented selects the window fallback; any other status uses whatever list was
  // returned.
  if (site->enumerateControls(which, controls) != kNotImplemented) {
    for (const HostControl& hc : controls) {
      if (count >= kChildTableSize) break;
      // An entry without an object is skipped and takes no slot.
      if (!hc.object) continue;
      Dispatch& d = *hc.object;
      ChildRecord rec;
      rec.dispatch = hc.object;
      if (hc.embedded) {
        rec.window = ChildWindow(d);
        if ((options & kEnumVisibleOnly) && !IsChildVisible(d)) continue;
        // A mark above 1 means the window's alignment is not 0.
        if ((options & kEnumSkipAligned) && rec.window &&
            ws.getProp(rec.window, kAlignWindowProperty) > 1) {
          continue;
        }
        rec.flags = kChildEmbedded;
      } else {
        if ((options & kEnumVisibleOnly) && !IsChildVisible(d)) continue;
        rec.window = ChildWindow(d);
        std::int32_t x1 = 0, y1 = 0;
        // A windowless object with nonzero X1 and Y1 counts as a line; one starting at x = 0 or y
        // = 0 is not flagged.
        if (!rec.window && readInt(d, "X1", x1) && readInt(d, "Y1", y1) && x1 != 0 && y1 != 0) {
          rec.flags = kChildLine;
        }
      }
      rec.rect = ReadChildRect(d, res);
      rec.rectRead = rec.rect;
      // key is the enumeration index, so SortChildrenByKey restores this order; rectRead is what
      // ApplyChildRects compares against.
      rec.key = static_cast<std::int16_t>(count);
      table[count++] = std::move(rec);
    }
    // This drops references left past count by an earlier, longer enumeration, stopping at the
    // first slot that holds none.
    for (int i = count; i < kChildTableSize && table[i].dispatch; ++i) table[i].dispatch.reset();
    return count;
  }

  // No enumeration service: list windows in z-order from the top.
  const WindowHandle self = control.hwnd();
  // Contained lists the control's own child windows; Siblings lists its parent's children, the
  // control included.
  const WindowHandle holder = which == ChildSet::Contained ? self : ws.parent(self);
  if (!holder) return 0;
  for (const WindowHandle w : ws.children(holder)) {
    if (count >= kChildTableSize) break;
    // In this path hidden windows are always skipped, whether or not kEnumVisibleOnly is set.
    if (!ws.isVisible(w)) continue;
    if ((options & kEnumSkipAligned) && ws.getProp(w, kAlignWindowProperty) > 1) continue;
    ChildRecord rec;
    rec.window = w;
    rec.rect = ws.windowRect(w);
    rec.rectRead = rec.rect;
    rec.key = static_cast<std::int16_t>(count);
    table[count++] = std::move(rec);
  }
  for (int i = count; i < kChildTableSize && table[i].dispatch; ++i) table[i].dispatch.reset();
  return count;
}

int ApplyChildRects(Control& control, int count) {
  ControlSite* site = control.controlSite();
  if (!site || count <= 0) return 0;
  count = std::min(count, kChildTableSize);
  // Moving re-enters the host, which may enumerate again and overwrite the table.
  const std::vector<ChildRecord> records(childTable(), childTable() + count);
  int moved = 0;
  for (const ChildRecord& rec : records) {
    // Only records whose rectangle changed since enumeration are moved; the count of those is
    // returned.
    if (rec.rect == rec.rectRead) continue;
    MoveChild(site->windows(), rec, site->resolution());
    ++moved;
  }
  return moved;
}

void SortChildrenByTop(ChildRecord* records, int count) {
  // Ties keep their table order, so sorting by left and then by top orders rows by top, each row
  // left to right.
  sortBy(records, count,
         [](const ChildRecord& a, const ChildRecord& b) { return a.rect.top < b.rect.top; });
}

void SortChildrenByLeft(ChildRecord* records, int count) {
  sortBy(records, count,
         [](const ChildRecord& a, const ChildRecord& b) { return a.rect.left < b.rect.left; });
}

void SortChildrenByKey(ChildRecord* records, int count) {
  sortBy(records, count, [](const ChildRecord& a, const ChildRecord& b) { return a.key < b.key; });
}

int RealignSiblings(Control& control) {
  ControlSite* site = control.controlSite();
  bool& realigning = processState().realigning;
  // The realigning flag blocks re-entry from the moves below; every return after it is set clears
  // it again.
  if (!site || FreezeElastics() || realigning || !control.hwnd()) return 0;
  WindowSystem& ws = site->windows();
  const WindowHandle parent = ws.parent(control.hwnd());
  if (!parent || !ws.isVisible(parent)) return 0;
  realigning = true;

  Rect area = ws.clientRect(parent);
  int count = EnumerateChildren(control, kEnumVisibleOnly, ChildSet::Siblings);
  ChildRecord* table = childTable();
  if (control.closing()) {
    // A control going away realigns the others without itself.
    const auto end = std::remove_if(
        table, table + count, [&](const ChildRecord& r) { return r.window == control.hwnd(); });
    count = static_cast<int>(end - table);
  }
  std::vector<AlignItem> items(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ChildRecord& rec = table[i];
    AlignItem& it = items[static_cast<std::size_t>(i)];
    // Embedded controls use their Align property; all others use their window mark minus one.
    it.align = (rec.flags & kChildEmbedded) ? (rec.dispatch ? ChildAlign(*rec.dispatch) : 0)
                                            : static_cast<int>(windowAlign(ws, rec.window));
    it.library = rec.window && ws.getProp(rec.window, kAlignWindowProperty) > 0;
    it.windowAlign = static_cast<int>(windowAlign(ws, rec.window));
    it.rect = rec.rect;
  }
  const std::vector<AlignPlacement> placed = ComputeAlignment(items, area);
  // With nothing placed, the table's references are released and nothing moves.
  if (placed.empty()) {
    ReleaseChildTable();
    realigning = false;
    return 0;
  }
  // The placed controls go to the front of the table in placement order, so they are
  // moved in that order.
  std::vector<ChildRecord> ordered;
  ordered.reserve(placed.size());
  for (const AlignPlacement& p : placed) {
    ChildRecord rec = table[p.index];
    rec.rect = p.rect;
    ordered.push_back(std::move(rec));
  }
  const int aligned = static_cast<int>(ordered.size());
  for (int i = 0; i < aligned; ++i) table[i] = std::move(ordered[static_cast<std::size_t>(i)]);
  for (int i = 0; i < aligned; ++i) {
    const ChildRecord& rec = table[i];
    // Each placed library control is told, before any move, whether its new rectangle differs from
    // the one read.
    if (Control* c = libraryControl(ws, rec.window)) c->onRealigned(rec.rect != rec.rectRead);
  }
  // Only the first `aligned` slots are applied, so siblings that were not placed are never moved.
  const int moved = ApplyChildRects(control, aligned);
  ReleaseChildTable();
  realigning = false;
  return moved;
}

}  // namespace qvocx6
