// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/headless/headless_host.h"

#include <algorithm>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/extended_dispatch.h"
#include "qvocx6/base/host_geometry.h"

namespace qvocx6::headless {

namespace {

// Members the host adds to every control it lists; DISPIDs in the range the
// platform's extended controls use, so they never meet a component's own.
enum HostDispId : DispId {
  // The enumerators that follow take consecutive values. LineControl indexes its edges by id -
  // kX1, so kX1, kY1, kX2 and kY2 must stay consecutive and in this order.
  kName = static_cast<DispId>(0x80010000),
  kLeft,
  kTop,
  kWidth,
  kHeight,
  kVisible,
  kHWnd,
  kTag,
  kTabStop,
  kMove,
  kSetFocus,
  kAlign,
  kFontName,
  kFontSize,
  kX1,
  kY1,
  kX2,
  kY2,
};

// Name, Visible and Tag: members every control the host lists has. T has the
// `host` and `item` it stands for.
template <class T>
void addName(ClassBuilder<T>& b) {
  // Only a getter is given, so Name is read-only.
  b.property("Name", kName, VarType::BStr, kRead, [](T& t, Variant& out) {
    out = Variant(t.item.name);
    return kOk;
  });
}

template <class T>
void addVisible(ClassBuilder<T>& b) {
  b.property(
      "Visible", kVisible, VarType::Bool, kReadWrite,
      [](T& t, Variant& out) {
        out = Variant::boolean(t.item.visible);
        return kOk;
      },
      [](T& t, const Variant& v) {
        // The write goes through the host, so an item with a window is shown or hidden as well as
        // having its flag stored.
        t.host.setItemVisible(t.item, v.boolValue());
        return kOk;
      });
}

template <class T>
void addTag(ClassBuilder<T>& b) {
  b.property(
      "Tag", kTag, VarType::BStr, kReadWrite,
      [](T& t, Variant& out) {
        out = Variant(t.item.tag);
        return kOk;
      },
      [](T& t, const Variant& v) {
        // Tag lives only in the item; no window or component is told.
        t.item.tag = v.strValue();
        return kOk;
      });
}

// The geometry, visibility and focus members shared by extended and plain controls.
template <class T>
void addGeometry(ClassBuilder<T>& b) {
  addName(b);
  // Indexes 0 to 3 are cast to Edge by ItemObject for Left, Top, Width and Height. ItemObject
  // converts between the item's pixel rectangle and twips at the item's resolution.
  b.property(
       "Left", kLeft, VarType::R4, kReadWrite, [](T& t, Variant& out) { return t.getEdge(0, out); },
       [](T& t, const Variant& v) { return t.putEdge(0, v); })
      .property(
          "Top", kTop, VarType::R4, kReadWrite,
          [](T& t, Variant& out) { return t.getEdge(1, out); },
          [](T& t, const Variant& v) { return t.putEdge(1, v); })
      .property(
          "Width", kWidth, VarType::R4, kReadWrite,
          [](T& t, Variant& out) { return t.getEdge(2, out); },
          [](T& t, const Variant& v) { return t.putEdge(2, v); })
      .property(
          "Height", kHeight, VarType::R4, kReadWrite,
          [](T& t, Variant& out) { return t.getEdge(3, out); },
          [](T& t, const Variant& v) { return t.putEdge(3, v); });
  addVisible(b);
  // The window handle is narrowed to 32 bits. It is 0 for an item that has no window.
  b.property("hWnd", kHWnd, VarType::I4, kRead, [](T& t, Variant& out) {
    out = Variant::i4(static_cast<std::int32_t>(t.host.itemWindow(t.item)));
    return kOk;
  });
  addTag(b);
  b.property(
       "TabStop", kTabStop, VarType::Bool, kReadWrite,
       [](T& t, Variant& out) {
         out = Variant::boolean(t.item.tabStop);
         return kOk;
       },
       [](T& t, const Variant& v) {
         t.item.tabStop = v.boolValue();
         return kOk;
       })
      .method("Move", kMove, VarType::Empty,
              {{"Left", VarType::R4},
               {"Top", VarType::R4, false, true},
               {"Width", VarType::R4, false, true},
               {"Height", VarType::R4, false, true}},
              [](T& t, std::span<Variant> args, Variant&) { return t.move(args); })
      .method("SetFocus", kSetFocus, VarType::Empty, {}, [](T& t, std::span<Variant>, Variant&) {
        // An item without a window ignores SetFocus and still reports success.
        if (const WindowHandle w = t.host.itemWindow(t.item)) t.host.windows().setFocus(w);
        return kOk;
      });
}

// Geometry in twips over an item's pixel rectangle.
class ItemObject : public Dispatch {
 public:
  // The object holds references only. The host owns every HostItem through a unique_ptr, so the
  // item's address stays fixed while the host lives.
  ItemObject(HeadlessHost& h, HostItem& i) : host(h), item(i) {}

  // itemRect prefers the live window rectangle over the stored one. The twips value is returned as
  // a 4-byte float.
  Status getEdge(int which, Variant& out) {
    out = Variant::r4(static_cast<float>(
        edgeTwips(host.itemRect(item), static_cast<Edge>(which), host.resolutionOf(item))));
    return kOk;
  }

  Status putEdge(int which, const Variant& v) {
    Rect r;
    const Status st = withEdgeTwips(host.itemRect(item), static_cast<Edge>(which), v,
                                    host.resolutionOf(item), r);
    // The rectangle is applied only on success, so a refused value leaves the item as it was.
    if (st == kOk) host.setItemRect(item, r);
    return st;
  }

  Status move(std::span<Variant> args) {
    Rect r;
    // movedRect builds the new rectangle from Move's arguments. As with putEdge, nothing changes
    // unless it succeeds.
    const Status st = movedRect(host.itemRect(item), args, host.resolutionOf(item), r);
    if (st == kOk) host.setItemRect(item, r);
    return st;
  }

  HeadlessHost& host;
  HostItem& item;
};

// The extended control of a component: the host's members, then the component's own.
class ExtendedControl : public ItemObject {
 public:
  using ItemObject::ItemObject;

  static const ClassInfo& table() {
    // The table is built once, on first use; C++ makes this static initialisation thread-safe. All
    // ExtendedControl objects share it.
    static const ClassInfo info = [] {
      ClassBuilder<ExtendedControl> b("Extended");
      addGeometry(b);
      return b.build();
    }();
    return info;
  }

  Status getIdOfName(std::string_view name, DispId& id) const override {
    // The lookup goes through extendedIdOfName with both the host's table and the component. The
    // component's own members are reachable through the same object.
    return extendedIdOfName(table(), *item.component, name, id);
  }

  Status invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
    // extendedInvoke is given both the host's table and the component, so invocation covers the
    // same combined member set as the lookup.
    return extendedInvoke(table(), *this, *item.component, id, kind, args, result);
  }

  // The object reports the component's type name, not "Extended".
  std::string_view typeName() const override { return item.component->typeName(); }
};

// A plain host control with the extended properties the base reads.
class PlainControl : public ItemObject {
 public:
  using ItemObject::ItemObject;

  static const ClassInfo& table() {
    using P = PlainControl;
    static const ClassInfo info = [] {
      ClassBuilder<P> b("Plain");
      addGeometry(b);
      b.property(
           "Align", kAlign, VarType::I2, kReadWrite,
           [](P& p, Variant& out) {
             out = Variant::i2(p.item.align);
             return kOk;
           },
           [](P& p, const Variant& v) {
             // Align accepts 0 to 4 only. Anything else is refused and the stored value stays.
             if (v.i2Value() < 0 || v.i2Value() > 4) return kInvalidPropertyValue;
             p.item.align = v.i2Value();
             return kOk;
           })
          .property(
              "FontName", kFontName, VarType::BStr, kReadWrite,
              [](P& p, Variant& out) {
                out = Variant(p.item.fontName);
                return kOk;
              },
              [](P& p, const Variant& v) {
                // FontName and FontSize are only stored in the item; no window or font object is
                // updated here.
                p.item.fontName = v.strValue();
                return kOk;
              })
          .property(
              "FontSize", kFontSize, VarType::R4, kReadWrite,
              [](P& p, Variant& out) {
                out = Variant::r4(p.item.fontSize);
                return kOk;
              },
              [](P& p, const Variant& v) {
                p.item.fontSize = v.r4Value();
                return kOk;
              });
      return b.build();
    }();
    return info;
  }

  Status getIdOfName(std::string_view name, DispId& id) const override {
    return table().idOfName(name, id);
  }
  Status invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
    return table().invoke(*this, id, kind, args, result, nullptr);
  }
  std::string_view typeName() const override { return "Plain"; }
};

// A windowless line: X1, Y1, X2, Y2 in pixels, Visible, Tag, no Move.
class LineControl : public Dispatch {
 public:
  LineControl(HeadlessHost& h, HostItem& i) : host(h), item(i) {}

  static const ClassInfo& table() {
    using L = LineControl;
    static const ClassInfo info = [] {
      ClassBuilder<L> b("Line");
      addName(b);
      addVisible(b);
      addTag(b);
      // X1, Y1, X2, Y2: the edges of the line's rectangle, in DISPID order.
      struct Edge {
        static std::int32_t& of(L& l, DispId id) {
          Rect& r = l.item.rect;
          std::int32_t* edges[] = {&r.left, &r.top, &r.right, &r.bottom};
          // X1, Y1, X2 and Y2 map to left, top, right and bottom. Only these four ids are
          // registered with this accessor, so id - kX1 stays within 0 to 3.
          return *edges[id - kX1];
        }
        static Status get(L& l, DispId id, Variant& out) {
          out = Variant::i4(of(l, id));
          return kOk;
        }
        static Status put(L& l, DispId id, const Variant& v) {
          // The value is written straight into the stored rectangle; lines have no window to move.
          of(l, id) = v.i4Value();
          return kOk;
        }
      };
      const char* names[] = {"X1", "Y1", "X2", "Y2"};
      // Each row takes its DISPID as kX1 + i, so table order matches the edges array in Edge::of.
      for (int i = 0; i < 4; ++i) b.row(names[i], kX1 + i, VarType::I4, kReadWrite, Edge{}, {});
      return b.build();
    }();
    return info;
  }

  Status getIdOfName(std::string_view name, DispId& id) const override {
    return table().idOfName(name, id);
  }
  Status invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
    return table().invoke(*this, id, kind, args, result, nullptr);
  }
  std::string_view typeName() const override { return "Line"; }

  HeadlessHost& host;
  HostItem& item;
};

}  // namespace

Status ItemSite::ambient(DispId id, Variant& out) {
  switch (id) {
    case dispid::kAmbientUserMode:
      // UserMode is true whenever the item's form is not in design mode.
      out = Variant::boolean(!item_.form->design);
      return kOk;
    case dispid::kAmbientFont:
      // Every item on a form reports the form's one ambient font object.
      out = Variant::object(item_.form->ambientFont);
      return kOk;
    case dispid::kAmbientDisplayName:
      out = Variant(item_.name);
      return kOk;
    default:
      // Any other ambient property is reported as not found.
      return kMemberNotFound;
  }
}

Status ItemSite::enumerateControls(ChildSet which, std::vector<HostControl>& out) {
  // The list comes from the host's indexes; which chooses between the items this one contains and
  // its siblings.
  out = host_.listControls(item_, which);
  return kOk;
}

HeadlessHost::HeadlessHost() {
  // The hook is owned by windows_, a host member, so the captured this outlives it.
  windows_.addMessageHook([this](Message& m) { translateAccelerator(m); });
}

void HeadlessHost::translateAccelerator(Message& m) {
  if (m.id != msg::kKeyDown && m.id != msg::kSysKeyDown) return;
  const WindowHandle top = windows_.topLevel(m.window);
  // Only shift, control and alt are compared, and they must match exactly: Ctrl+S does not fire an
  // accelerator registered as Ctrl+Shift+S.
  const std::uint32_t modifiers = m.keys & (kKeyShift | kKeyControl | kKeyAlt);
  for (const auto& item : items_) {
    Control* c = item->control();
    // Only controls on the same top-level form as the message's window are asked.
    if (!c || item->form->window != top) continue;
    // A control's accelerators are fetched lazily and cached until the item is marked stale.
    if (item->acceleratorsStale) {
      item->accelerators = c->keyboardAccelerators();
      item->acceleratorsStale = false;
    }
    for (const Accelerator& a : item->accelerators) {
      if (a.key != m.code || a.modifiers != modifiers) continue;
      // A copy is kept so the control sees the original message. Setting m's id to kNull leaves a
      // null message for whatever handles m next, and the first matching control in items_ order
      // wins.
      Message seen = m;
      m.id = msg::kNull;
      c->onMnemonic(seen);
      return;
    }
  }
}

HeadlessHost::~HeadlessHost() {
  // Children before their containers: take every control window down while the
  // sites still exist, then let the components go.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    // Items are taken down in reverse order of addition. A container must exist before a child can
    // name it, so children come down first.
    if (Control* c = (*it)->control()) c->destroyControlWindow();
  }
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    // Sites are cleared only after every control window is gone.
    if ((*it)->component) (*it)->component->setSite(nullptr);
  }
}

Form& HeadlessHost::addForm(const std::string& name, std::int32_t width, std::int32_t height,
                            bool design, Resolution res) {
  auto form = std::make_unique<Form>();
  form->name = name;
  form->design = design;
  form->resolution = res;
  // A form is a window with parent 0, placed at the origin with the given size.
  form->window = windows_.createWindow(0, {0, 0, width, height}, true, true, nullptr);
  windows_.setResolution(form->window, res);
  forms_.push_back(std::move(form));
  return *forms_.back();
}

HostItem* HeadlessHost::addComponent(const std::string& name, const std::string& className,
                                     Form& form, HostItem* container, const Rect* rect,
                                     Status* status) {
  ComponentPtr component = ComponentRegistry::global().create(className);
  // An unknown class name adds nothing, returns null and leaves status untouched.
  if (!component) return nullptr;
  auto item = std::make_unique<HostItem>();
  item->name = name;
  item->kind = ItemKind::Component;
  item->form = &form;
  item->container = container;
  item->component = component;
  // A given rectangle sets the component's HIMETRIC extent from its pixel size. Without one, the
  // component's own extent sizes the item at the origin.
  if (rect) {
    item->rect = *rect;
    component->setExtent({himetricFromPixelsX(rect->width(), form.resolution),
                          himetricFromPixelsY(rect->height(), form.resolution)});
  } else {
    const Extent e = component->extent();
    item->rect = {0, 0, pixelsFromHimetricX(e.cx, form.resolution),
                  pixelsFromHimetricY(e.cy, form.resolution)};
  }
  // The site and extended object exist before keep indexes the item. The component gets its site
  // only after the item is stored.
  item->site = std::make_unique<ItemSite>(*this, *item);
  item->object = std::make_shared<ExtendedControl>(*this, *item);
  HostItem* raw = keep(std::move(item));
  component->setSite(raw->site.get());
  Status st = kOk;
  // Only a component that is a Control gets a window. Its status is reported, but the item is kept
  // even if creation fails.
  if (Control* c = raw->control()) st = c->createControlWindow();
  if (status) *status = st;
  return raw;
}

HostItem* HeadlessHost::addPlain(const std::string& name, Form& form, HostItem* container,
                                 Rect rect, bool visible, bool withWindow, const std::string& tag,
                                 std::int16_t align) {
  auto item = std::make_unique<HostItem>();
  item->name = name;
  item->kind = ItemKind::Plain;
  item->form = &form;
  item->container = container;
  item->rect = rect;
  item->visible = visible;
  item->tag = tag;
  item->align = align;
  item->object = std::make_shared<PlainControl>(*this, *item);
  if (withWindow)
    item->window = windows_.createWindow(holderWindow(*item), rect, visible, true, nullptr);
  return keep(std::move(item));
}

HostItem* HeadlessHost::addLine(const std::string& name, Form& form, HostItem* container, Rect line,
                                bool visible, const std::string& tag) {
  auto item = std::make_unique<HostItem>();
  item->name = name;
  item->kind = ItemKind::Line;
  item->form = &form;
  item->container = container;
  item->rect = line;
  item->visible = visible;
  item->tag = tag;
  // A line gets no window, so itemRect always returns its stored rectangle.
  item->object = std::make_shared<LineControl>(*this, *item);
  return keep(std::move(item));
}

HostItem* HeadlessHost::keep(std::unique_ptr<HostItem> item) {
  HostItem* raw = item.get();
  items_.push_back(std::move(item));
  // try_emplace keeps the first item of a name in byName_, so findItem never reaches later
  // duplicates.
  byName_.try_emplace(raw->name, raw);
  // byContainer_ groups items by container, null for form level. byPlace_ groups them by form and
  // container, which listControls uses for siblings.
  byContainer_[raw->container].push_back(raw);
  byPlace_[{raw->form, raw->container}].push_back(raw);
  return raw;
}

Form* HeadlessHost::findForm(std::string_view name) {
  for (auto& f : forms_) {
    // The first form whose name sameName matches is returned.
    if (sameName(f->name, name)) return f.get();
  }
  return nullptr;
}

HostItem* HeadlessHost::findItem(std::string_view name) {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

WindowHandle HeadlessHost::holderWindow(const HostItem& item) const {
  // A contained item lives in its container's window, a top-level one in its form's.
  return item.container ? itemWindow(*item.container) : item.form->window;
}

WindowHandle HeadlessHost::itemWindow(const HostItem& item) const {
  // A control reports its own window; otherwise the item's window is used, which is 0 when there
  // is none.
  if (const Control* c = item.control()) return c->hwnd();
  return item.window;
}

Rect HeadlessHost::itemRect(const HostItem& item) const {
  const WindowHandle w = itemWindow(item);
  // The live window rectangle wins over the stored one, so size changes made to the window are
  // seen.
  return w ? windows_.windowRect(w) : item.rect;
}

void HeadlessHost::setItemRect(HostItem& item, Rect r) {
  item.rect = r;
  // The component's extent is kept in step with the pixel size, in HIMETRIC at the form's
  // resolution.
  if (item.component) {
    item.component->setExtent({himetricFromPixelsX(r.width(), item.form->resolution),
                               himetricFromPixelsY(r.height(), item.form->resolution)});
  }
  if (Control* c = item.control()) {
    // A control positions itself, a plain window is moved directly, and a line only has its
    // rectangle stored.
    c->setObjectRect(r);
  } else if (item.window) {
    windows_.moveWindow(item.window, r, true);
  }
}

void HeadlessHost::setItemVisible(HostItem& item, bool visible) {
  item.visible = visible;
  // The flag is stored even for an item without a window.
  if (const WindowHandle w = itemWindow(item)) windows_.showWindow(w, visible);
}

void HeadlessHost::resizeForm(Form& form, std::int32_t width, std::int32_t height) {
  // Only the form's window is resized; items in it are not moved here.
  windows_.moveWindow(form.window, {0, 0, width, height}, true);
}

std::vector<HostControl> HeadlessHost::listControls(const HostItem& self, ChildSet which) const {
  std::vector<HostControl> out;
  // The static empty list lets the lambda return a reference when an index has no entry.
  static const std::vector<HostItem*> kNone;
  const auto listed = [&]() -> const std::vector<HostItem*>& {
    if (which == ChildSet::Contained) {
      const auto it = byContainer_.find(&self);
      return it == byContainer_.end() ? kNone : it->second;
    }
    // Siblings are the items sharing this item's form and container, the item itself included.
    const auto it = byPlace_.find({self.form, self.container});
    return it == byPlace_.end() ? kNone : it->second;
  };
  for (const HostItem* i : listed()) {
    // Components are always embedded, plain items only when they have a window, and lines never.
    const bool embedded =
        i->kind == ItemKind::Component || (i->kind == ItemKind::Plain && i->window != 0);
    out.push_back({i->object, embedded});
  }
  return out;
}

}  // namespace qvocx6::headless
