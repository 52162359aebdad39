// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/item_objects.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QVariant>

#include "qvocx6/base/class_info.h"
#include "qvocx6/base/extended_dispatch.h"
#include "qvocx6/base/host_geometry.h"
#include "qvocx6/base/units.h"
#include "qvocx6/qt/qt_form.h"
#include "qvocx6/qt/qt_objects.h"

namespace qvocx6::qt {

namespace {

// DISPIDs in the range the platform's extended controls use, so they never meet a
// component's own.
enum HostDispId : DispId {
  // The first identifier is fixed and each later one is one more than the one before it, so kLeft,
  // kTop, kWidth and kHeight are consecutive, which the edge accessors in addItemMembers rely on.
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
  kEnabled,
  kCaption,
  kText,
  kValue,
};

// Geometry in twips over an item's pixel rectangle, and the members every item has.
class ItemObject : public Dispatch {
 public:
  // Holds references, not copies, to the host form and the item, so both must outlive this object.
  ItemObject(ItemHost& f, FormItem& i) : form(f), item(i) {}

  // Takes the item's pixel rectangle from the form and converts the chosen edge (0 to 3, cast to
  // Edge) to twips at the form's current resolution, returned as a single-precision float.
  Status getEdge(int which, Variant& out) const {
    out = Variant::r4(static_cast<float>(
        edgeTwips(form.itemRect(item), static_cast<Edge>(which), form.resolution())));
    return kOk;
  }

  // Builds a new rectangle from the current one with one edge set from the given twips; the form's
  // rectangle changes only when that conversion returns kOk, otherwise its status is passed back
  // and the item stays where it was.
  Status putEdge(int which, const Variant& v) {
    Rect r;
    const Status st =
        withEdgeTwips(form.itemRect(item), static_cast<Edge>(which), v, form.resolution(), r);
    if (st == kOk) form.setItemRect(item, r);
    return st;
  }

  // The Move arguments are turned into a whole rectangle against the current one, under the same
  // rule: the item moves only on kOk.
  Status move(std::span<Variant> args) {
    Rect r;
    const Status st = movedRect(form.itemRect(item), args, form.resolution(), r);
    if (st == kOk) form.setItemRect(item, r);
    return st;
  }

  ItemHost& form;
  FormItem& item;
};

// Adds the members plain and extended controls share; T must expose `item`, `form`, getEdge,
// putEdge and move as ItemObject does.
template <class T>
void addItemMembers(ClassBuilder<T>& b) {
  b.property("Name", kName, VarType::BStr, kRead, [](T& t, Variant& out) {
    out = Variant(t.item.name);
    return kOk;
  });
  // Left, Top, Width, Height, in DISPID order.
  struct Edge {
    // The DISPID minus kLeft is the edge index: a call for kTop arrives as kLeft + 1 and reaches
    // getEdge as 1.
    static Status get(T& t, DispId id, Variant& out) { return t.getEdge(id - kLeft, out); }
    static Status put(T& t, DispId id, const Variant& v) { return t.putEdge(id - kLeft, v); }
  };
  const char* edges[] = {"Left", "Top", "Width", "Height"};
  // Each row takes DISPID kLeft + i in the order of the names array, so the helper's subtraction
  // gives back the same i.
  for (int i = 0; i < 4; ++i) b.row(edges[i], kLeft + i, VarType::R4, kReadWrite, Edge{}, {});
  b.property(
       "Visible", kVisible, VarType::Bool, kReadWrite,
       [](T& t, Variant& out) {
         out = Variant::boolean(t.item.visible);
         return kOk;
       },
       [](T& t, const Variant& v) {
         // Read straight from the item's field but written through the form's setItemVisible.
         t.form.setItemVisible(t.item, v.boolValue());
         return kOk;
       })
      .property("hWnd", kHWnd, VarType::I4, kRead,
                [](T& t, Variant& out) {
                  // The window handle the form reports for the item, given back as a 4-byte
                  // integer.
                  out = Variant::i4(static_cast<std::int32_t>(t.form.itemWindow(t.item)));
                  return kOk;
                })
      .property(
          "Tag", kTag, VarType::BStr, kReadWrite,
          [](T& t, Variant& out) {
            out = Variant(t.form.itemTag(t.item));
            return kOk;
          },
          [](T& t, const Variant& v) {
            t.form.setItemTag(t.item, v.strValue());
            return kOk;
          })
      .property(
          "TabStop", kTabStop, VarType::Bool, kReadWrite,
          [](T& t, Variant& out) {
            out = Variant::boolean(t.item.tabStop);
            return kOk;
          },
          [](T& t, const Variant& v) {
            // The field is set first; then, if the item's window has a widget, its focus policy
            // follows: StrongFocus when the stop is on, ClickFocus when off, the same mapping
            // applyMode uses at run time.
            t.item.tabStop = v.boolValue();
            if (QWidget* w = QtWindowSystem::instance().widget(t.form.itemWindow(t.item)))
              w->setFocusPolicy(t.item.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            return kOk;
          })
      .method("Move", kMove, VarType::Empty,
              {{"Left", VarType::R4},
               {"Top", VarType::R4, false, true},
               {"Width", VarType::R4, false, true},
               {"Height", VarType::R4, false, true}},
              [](T& t, std::span<Variant> args, Variant&) { return t.move(args); })
      .method("SetFocus", kSetFocus, VarType::Empty, {}, [](T& t, std::span<Variant>, Variant&) {
        // Focusing is left to the form; the method itself always reports kOk.
        t.form.focusItem(t.item);
        return kOk;
      });
}

class ExtendedControl : public ItemObject {
 public:
  using ItemObject::ItemObject;

  // The table is built once, on first use, and shared by every ExtendedControl.
  static const ClassInfo& table() {
    static const ClassInfo info = [] {
      ClassBuilder<ExtendedControl> b("Extended");
      addItemMembers(b);
      return b.build();
    }();
    return info;
  }

  // Name lookup is given both this host table and the item's component, so it needs an item that
  // has a component.
  Status getIdOfName(std::string_view name, DispId& id) const override {
    return extendedIdOfName(table(), *item.component, name, id);
  }

  Status invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
    return extendedInvoke(table(), *this, *item.component, id, kind, args, result);
  }

  // An extended control reports its component's type name, not the builder's name.
  std::string_view typeName() const override { return item.component->typeName(); }
};

class PlainControl : public ItemObject {
 public:
  using ItemObject::ItemObject;

  static const ClassInfo& table() {
    using P = PlainControl;
    // Built once on first use: the shared item members plus Align, the font, Enabled, Caption/Text
    // and Value.
    static const ClassInfo info = [] {
      ClassBuilder<P> b("Plain");
      addItemMembers(b);
      b.property(
           "Align", kAlign, VarType::I2, kReadWrite,
           [](P& p, Variant& out) {
             out = Variant::i2(p.item.align);
             return kOk;
           },
           [](P& p, const Variant& v) {
             // Align takes 0 through 4 only; anything else is refused with kInvalidPropertyValue
             // and the field is left as it was.
             if (v.i2Value() < 0 || v.i2Value() > 4) return kInvalidPropertyValue;
             p.item.align = v.i2Value();
             return kOk;
           })
          .property(
              "FontName", kFontName, VarType::BStr, kReadWrite,
              [](P& p, Variant& out) {
                // The font properties work on the item's widget directly, so a plain item must
                // have one.
                out = Variant(p.item.widget->font().family().toStdString());
                return kOk;
              },
              [](P& p, const Variant& v) {
                // The current font is copied and only its family changed, so size and style stay.
                QFont f = p.item.widget->font();
                f.setFamily(QString::fromStdString(v.strValue()));
                p.item.widget->setFont(f);
                return kOk;
              })
          .property(
              "FontSize", kFontSize, VarType::R4, kReadWrite,
              [](P& p, Variant& out) {
                out = Variant::r4(static_cast<float>(p.item.widget->font().pointSizeF()));
                return kOk;
              },
              [](P& p, const Variant& v) {
                // The size must be above 0 and at most 1000 points: 0 or 1500 are refused before
                // the font is touched.
                if (v.r4Value() <= 0 || v.r4Value() > 1000) return kInvalidPropertyValue;
                QFont f = p.item.widget->font();
                f.setPointSizeF(v.r4Value());
                p.item.widget->setFont(f);
                return kOk;
              })
          .property(
              "Enabled", kEnabled, VarType::Bool, kReadWrite,
              [](P& p, Variant& out) {
                out = Variant::boolean(p.item.widget->isEnabled());
                return kOk;
              },
              [](P& p, const Variant& v) {
                p.item.widget->setEnabled(v.boolValue());
                return kOk;
              });
      // Caption and Text are two names, each with its own DISPID, for the same text, both read and
      // written through the form.
      for (const auto& [name, id] : {std::pair{"Caption", kCaption}, std::pair{"Text", kText}}) {
        b.property(
            name, id, VarType::BStr, kReadWrite,
            [](P& p, Variant& out) {
              out = Variant(p.form.itemText(p.item));
              return kOk;
            },
            [](P& p, const Variant& v) {
              p.form.setItemText(p.item, v.strValue());
              return kOk;
            });
      }
      b.property(
          "Value", kValue, VarType::I4, kReadWrite,
          [](P& p, Variant& out) {
            // A check box reads as 1 when checked and 0 when not, a progress bar as its value, and
            // every other kind as 0.
            if (auto* c = qobject_cast<QCheckBox*>(p.item.widget.data()))
              out = Variant::i4(c->isChecked() ? 1 : 0);
            else if (auto* bar = qobject_cast<QProgressBar*>(p.item.widget.data()))
              out = Variant::i4(bar->value());
            else
              out = Variant::i4(0);
            return kOk;
          },
          [](P& p, const Variant& v) {
            // Any non-zero value checks a check box; a progress bar is clamped to 0 through 100,
            // so 150 sets 100; other kinds ignore the value and still return kOk.
            if (auto* c = qobject_cast<QCheckBox*>(p.item.widget.data()))
              c->setChecked(v.i4Value() != 0);
            else if (auto* bar = qobject_cast<QProgressBar*>(p.item.widget.data()))
              bar->setValue(std::clamp(v.i4Value(), 0, 100));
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
  // The plain kind's class name, such as "CheckBox".
  std::string_view typeName() const override { return plainKindName(item.plainKind); }
};

}  // namespace

// The tag lives only on the item; no widget holds it.
std::string ItemHost::itemTag(const FormItem& item) const {
  return item.tag;
}

void ItemHost::setItemTag(FormItem& item, const std::string& tag) {
  item.tag = tag;
}

// Labels, every kind of button and line edits give their text directly; any other widget is read
// through a "text" Qt property when it converts to a string; a null widget gives an empty string.
std::string widgetText(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text().toStdString();
  if (!w) return {};
  const QVariant v = w->property("text");
  return v.canConvert<QString>() ? v.toString().toStdString() : std::string();
}

// Same order as widgetText; a null widget or one without a "text" property is left unchanged.
void setWidgetText(QWidget* w, const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->setText(t);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->setText(t);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(t);
  if (w && w->metaObject()->indexOfProperty("text") >= 0) w->setProperty("text", t);
}

// Answers five ambient properties from the holder widget; any other id gives kMemberNotFound.
Status widgetAmbient(const QWidget& holder, bool design, const std::string& name, DispId id,
                     Variant& out) {
  switch (id) {
    case dispid::kAmbientUserMode:
      // UserMode is the opposite of design mode, so it reads true at run time.
      out = Variant::boolean(!design);
      return kOk;
    case dispid::kAmbientFont:
      out = Variant::object(fontFromQFont(holder.font()));
      return kOk;
    case dispid::kAmbientDisplayName:
      out = Variant(name);
      return kOk;
    case dispid::kAmbientBackColor:
      out = Variant::i4(static_cast<std::int32_t>(rgbOf(holder.palette().color(QPalette::Window))));
      return kOk;
    case dispid::kAmbientForeColor:
      out = Variant::i4(
          static_cast<std::int32_t>(rgbOf(holder.palette().color(QPalette::WindowText))));
      return kOk;
    default:
      return kMemberNotFound;
  }
}

// One window-wide shortcut per accelerator, owned by the caller through the returned pointers;
// `current` is asked at each press, so the key goes to whatever control is current then, and to
// none when it gives null.
std::vector<std::unique_ptr<QShortcut>> acceleratorShortcuts(QWidget* window, Control& control,
                                                             std::function<Control*()> current) {
  std::vector<std::unique_ptr<QShortcut>> out;
  for (const Accelerator& a : control.keyboardAccelerators()) {
    // Only the key is taken from the accelerator's code; the modifiers are rebuilt from its own
    // Alt, Shift and Control flags.
    QKeyCombination keys(static_cast<Qt::Key>(a.key));
    Qt::KeyboardModifiers mods;
    if (a.modifiers & kKeyAlt) mods |= Qt::AltModifier;
    if (a.modifiers & kKeyShift) mods |= Qt::ShiftModifier;
    if (a.modifiers & kKeyControl) mods |= Qt::ControlModifier;
    auto shortcut =
        std::make_unique<QShortcut>(QKeySequence(QKeyCombination(mods, keys.key())), window);
    shortcut->setContext(Qt::WindowShortcut);
    // Captures the accelerator and the callback by value, so the handler stays valid after the
    // loop moves on.
    auto fire = [current, a] {
      Control* c = current();
      if (!c) return;
      Message m;
      m.window = c->hwnd();
      // An Alt accelerator arrives as a system key-down, any other as a plain key-down, carrying
      // the key and the modifier flags to onMnemonic.
      m.id = (a.modifiers & kKeyAlt) ? msg::kSysKeyDown : msg::kKeyDown;
      m.code = a.key;
      m.keys = a.modifiers;
      c->onMnemonic(m);
    };
    // A key another shortcut of the window shares (a menu's &File beside a tab's
    // &Fields) goes to each of them in turn, press by press, as Qt's own tab bars do.
    QObject::connect(shortcut.get(), &QShortcut::activated, window, fire);
    QObject::connect(shortcut.get(), &QShortcut::activatedAmbiguously, window, fire);
    out.push_back(std::move(shortcut));
  }
  return out;
}

// The returned object keeps references to the form and the item, not copies.
DispatchPtr makeExtendedControl(ItemHost& form, FormItem& item) {
  return std::make_shared<ExtendedControl>(form, item);
}

DispatchPtr makePlainControl(ItemHost& form, FormItem& item) {
  return std::make_shared<PlainControl>(form, item);
}

}  // namespace qvocx6::qt
