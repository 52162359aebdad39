// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/component_widget.h"

#include <QChildEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/control.h"
#include "qvocx6/base/design_icon.h"
#include "qvocx6/qt/item_objects.h"
#include "qvocx6/qt/qpainter_canvas.h"
#include "qvocx6/qt/qt_form.h"
#include "qvocx6/qt/qt_objects.h"
#include "qvocx6/qt/qt_window_system.h"

using namespace qvocx6;
using namespace qvocx6::qt;

namespace {

// Qt's width and height become exclusive right and bottom edges. For example, x 10 with width 5
// gives right 15.
Rect rectOf(const QRect& g) {
  return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

// The refusal a status stands for: its control error number, or the status itself.
int refusalCode(Status st) {
  // A status with no control error number is passed on as its own integer value.
  const int n = controlErrorNumber(st);
  return n ? n : static_cast<int>(st);
}

}  // namespace

// Serves as both the component's site and the host of the child widgets it lays out. Its `items`
// list, in order, is the hosted widget order that moveHostedWidget changes.
struct QvComponentWidget::Private final : ControlSite, ItemHost {
  Private(QvComponentWidget& w, ComponentPtr c) : q(w), component(std::move(c)) {}

  // ControlSite
  Status ambient(DispId id, Variant& out) override {
    const QString name = q.objectName();
    // An unnamed widget reports the component's type name as its ambient name.
    return widgetAmbient(q, design,
                         name.isEmpty() ? std::string(component->typeName()) : name.toStdString(),
                         id, out);
  }
  WindowSystem& windows() override { return QtWindowSystem::instance(); }
  // The widget is the component's window, placed in its parent by the host.
  WindowHandle containerWindow() override {
    // The parent is adopted, so a component that aligns itself to it sees its size.
    return QtWindowSystem::instance().adopt(q.parentWidget());
  }
  Rect positionRect() override { return rectOf(q.geometry()); }
  Resolution resolution() override { return {q.logicalDpiX(), q.logicalDpiY()}; }
  // The Contained set lists only items whose widget still exists. Any other set, for a widget
  // nested in a component widget, returns the holder's contained list, so siblings come from the
  // holder. A top-level widget lists only itself.
  Status enumerateControls(ChildSet which, std::vector<HostControl>& out) override {
    out.clear();
    if (which == ChildSet::Contained) {
      for (const auto& i : items) {
        if (i->widget) out.push_back({i->object, true});
      }
      return kOk;
    }
    if (QvComponentWidget* holder = holderWidget()) {
      return holder->d_->enumerateControls(ChildSet::Contained, out);
    }
    out.push_back({self.object, true});
    return kOk;
  }
  // Inside a holder this returns the holder's item object for this widget. The component then sees
  // the same extended object that its holder hands out.
  DispatchPtr extendedControl() override {
    if (QvComponentWidget* holder = holderWidget()) {
      if (FormItem* i = holder->d_->itemOf(&q)) return i->object;
    }
    return self.object;
  }
  void onControlInfoChanged() override { refreshShortcuts(); }

  // ItemHost
  Resolution resolution() const override { return {q.logicalDpiX(), q.logicalDpiY()}; }
  // Items whose widget is gone keep their stored rect, visibility and tag. The setters update
  // those stored values as well as the live widget.
  Rect itemRect(const FormItem& item) const override {
    return item.widget ? rectOf(item.widget->geometry()) : item.rect;
  }
  void setItemRect(FormItem& item, Rect r) override {
    item.rect = r;
    if (item.widget) item.widget->setGeometry(r.left, r.top, r.width(), r.height());
  }
  void setItemVisible(FormItem& item, bool visible) override {
    item.visible = visible;
    if (item.widget) item.widget->setVisible(visible);
  }
  WindowHandle itemWindow(const FormItem& item) const override {
    return QtWindowSystem::instance().handleOf(item.widget.data());
  }
  std::string itemText(const FormItem& item) const override {
    return widgetText(item.widget.data());
  }
  void setItemText(FormItem& item, const std::string& text) override {
    setWidgetText(item.widget.data(), text);
  }
  void focusItem(FormItem& item) override {
    if (item.widget) item.widget->setFocus();
  }
  std::string itemTag(const FormItem& item) const override {
    // A widget's dynamic "Tag" property wins over the stored tag. setItemTag writes that property
    // only when it already exists and never creates it.
    const QVariant v = item.widget ? item.widget->property("Tag") : QVariant();
    return v.isValid() ? v.toString().toStdString() : item.tag;
  }
  void setItemTag(FormItem& item, const std::string& tag) override {
    item.tag = tag;
    if (item.widget && item.widget->property("Tag").isValid())
      item.widget->setProperty("Tag", QString::fromStdString(tag));
  }

  // Null for a windowless component. Sizing, layout, shortcuts and window handling all test for
  // this.
  Control* control() const { return dynamic_cast<Control*>(component.get()); }
  QWidget* window() const {
    const Control* c = control();
    return c ? QtWindowSystem::instance().widget(c->hwnd()) : nullptr;
  }

  // The component widget holding this one, when it is a host control.
  QvComponentWidget* holderWidget() const {
    return qobject_cast<QvComponentWidget*>(q.parentWidget());
  }

  // The host controls, and the children that will be (size hints are asked before
  // the widget is first shown).
  QList<QWidget*> content() const {
    // Size hints can be asked before the first adoption, so children not yet adopted are added
    // too. Only explicitly hidden widgets are dropped; a widget that was simply never shown still
    // counts.
    QList<QWidget*> out = q.hostedWidgets();
    for (QObject* o : q.children()) {
      if (hostable(o) && !itemOf(static_cast<QWidget*>(o))) out.append(static_cast<QWidget*>(o));
    }
    out.removeIf([](const QWidget* w) {
      return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
    });
    return out;
  }

  FormItem* itemOf(const QWidget* w) const {
    for (const auto& i : items) {
      if (i->widget == w) return i.get();
    }
    return nullptr;
  }

  // A child widget the component should lay out: not a window, not one the
  // components or Qt made for themselves (another component's window that is not a
  // component widget, a "qt_" helper such as a drag's feedback layer).
  static bool hostable(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    // A widget that is a control window but not a component widget is left out, along with
    // top-level windows and "qt_" helpers.
    return w && !w->isWindow() &&
           (!dynamic_cast<ControlWidget*>(w) || qobject_cast<QvComponentWidget*>(w)) &&
           !w->objectName().startsWith(QLatin1String("qt_"));
  }

  void scheduleAdoption() {
    // Several ChildAdded events come to one zero-delay timer. The timer's context is the widget,
    // so Qt drops it if the widget is deleted first.
    if (adoptionPending || closing) return;
    adoptionPending = true;
    QTimer::singleShot(0, &q, [this] { adopt(); });
  }

  void adopt() {
    adoptionPending = false;
    // Before the component has a window, or for a windowless component, no child is adopted and
    // items stays as it is.
    if (closing || !window()) return;
    bool changed = false;
    for (QObject* o : q.children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!hostable(o) || itemOf(w)) continue;
      addItem(w);
      changed = true;
    }
    // New children are added before gone ones are dropped. relayout and updateGeometry run only if
    // the list changed.
    changed |= dropGone();
    if (changed) {
      relayout();
      q.updateGeometry();
    }
  }

  void addItem(QWidget* w) {
    auto item = std::make_unique<FormItem>();
    item->name = w->objectName().toStdString();
    item->className = w->metaObject()->className();
    item->widget = w;
    item->rect = rectOf(w->geometry());
    // A widget counts as visible unless it was explicitly hidden.
    item->visible = !w->isHidden() || !w->testAttribute(Qt::WA_WState_ExplicitShowHide);
    QtWindowSystem::instance().adopt(w);
    // A nested component widget shares its component with the item and gets an extended control
    // object. Any other widget gets a plain one.
    if (auto* inner = qobject_cast<QvComponentWidget*>(w)) {
      item->component = inner->componentPtr();
      item->object = makeExtendedControl(*this, *item);
    } else {
      item->object = makePlainControl(*this, *item);
    }
    items.push_back(std::move(item));
  }

  bool dropGone() {
    const auto gone = std::remove_if(items.begin(), items.end(), [this](const auto& i) {
      // Items are dropped when their widget is gone or has moved to another parent.
      return !i->widget || i->widget->parentWidget() != &q;
    });
    const bool any = gone != items.end();
    items.erase(gone, items.end());
    return any;
  }

  // Tells the component its children changed: a size message makes both containers
  // lay out again at their next paint.
  void relayout() {
    Control* c = control();
    if (!c || !c->hwnd()) return;
    Message m;
    m.window = c->hwnd();
    m.id = msg::kSize;
    const Rect client = QtWindowSystem::instance().clientRect(c->hwnd());
    // The size message carries the client width and height in pos, then invalidate brings the
    // paint that lays out.
    m.pos = {client.width(), client.height()};
    QtWindowSystem::instance().sendMessage(c->hwnd(), m);
    c->invalidate();
  }

  void refreshShortcuts() {
    // Old shortcuts are cleared first, so none stay in design mode or for a windowless component.
    // The lambda looks up the control on each use and never holds a pointer to it.
    shortcuts.clear();
    Control* c = control();
    if (!c || design) return;
    shortcuts = acceleratorShortcuts(&q, *c, [this] { return control(); });
  }

  // Makes the component's window (again): the widget itself, claimed for the
  // component's next window, so the host controls stay where they are.
  void makeWindow() {
    Control* c = control();
    if (!c) return;
    // The old window goes first. claimNextWindow makes the next window created be this widget, and
    // it is reset straight after so later windows are not claimed.
    c->destroyControlWindow();
    QtWindowSystem& ws = QtWindowSystem::instance();
    ws.adopt(q.parentWidget());
    ws.claimNextWindow(&q);
    static_cast<void>(c->createControlWindow());
    ws.claimNextWindow(nullptr);
  }

  QvComponentWidget& q;
  ComponentPtr component;
  // The window system's handle for this widget, from adopt() in the constructor.
  WindowHandle handle = 0;
  bool design = false;
  bool closing = false;
  bool adoptionPending = false;
  // The item for this widget itself, which enumerateControls and extendedControl use when it has
  // no holder.
  FormItem self;
  std::vector<std::unique_ptr<FormItem>> items;
  std::vector<std::unique_ptr<QShortcut>> shortcuts;
  // Connection ids kept so the destructor can disconnect events and notifications.
  ConnectionId events = 0;
  ConnectionId notify = 0;
  // The design icon size, or the component's extent in pixels. It is the starting size and the
  // lower bound of sizeHint.
  QSize defaultSize;
  // Set while the widget's font and the component's are made the same, so neither
  // change comes back.
  bool fontSync = false;

  // The component changed its own font (FontResize, a template): the widget's font
  // follows, so font() is what the component draws with and children inherit it.
  void takeComponentFont() {
    const Control* c = control();
    // Returns while fontSync is set, because that change came from the widget's own font being
    // written to the component.
    if (!c || !c->font() || fontSync) return;
    const Font& font = *c->font();
    QFont f = q.font();
    f.setFamily(QString::fromStdString(font.name()));
    // A component size of zero or less keeps the widget's current point size.
    f.setPointSizeF(font.sizePoints() > 0 ? font.sizePoints() : f.pointSizeF());
    // The weight is rounded down to tens and clamped to 100 to 900. For example, 655 becomes 650,
    // 50 becomes 100 and 1000 becomes 900.
    f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.weight() / 10 * 10, 100, 900)));
    f.setItalic(font.italic());
    f.setUnderline(font.underline());
    f.setStrikeOut(font.strikethrough());
    // An equal font is not set again, which saves a needless FontChange.
    if (f == q.font()) return;
    fontSync = true;
    q.setFont(f);
    fontSync = false;
  }
};

namespace {

// Hands the component's change notifications to the widget.
class NotifySink : public PropertyNotifySink {
 public:
  explicit NotifySink(std::function<void(DispId)> f) : f_(std::move(f)) {}
  void onChanged(DispId id) override { f_(id); }
  // Every edit request is allowed.
  Status onRequestEdit(DispId) override { return kOk; }

 private:
  std::function<void(DispId)> f_;
};

}  // namespace

QvComponentWidget::QvComponentWidget(const char* progId, QWidget* parent) : ControlWidget(parent) {
  ComponentPtr c = ComponentRegistry::global().create(progId);
  if (!c) qFatal("QvComponentWidget: no component class %s", progId);
  d_ = std::make_unique<Private>(*this, std::move(c));
  Private& d = *d_;
  // The widget is adopted before the site is set and the window made, so the window system knows
  // it when the component first asks.
  d.handle = QtWindowSystem::instance().adopt(this);
  d.self.name = d.component->typeName();
  d.self.className = progId;
  d.self.component = d.component;
  d.self.widget = this;
  d.self.object = makeExtendedControl(d, d.self);
  d.events =
      d.component->connectEvents([this](Component&, const EventInfo& e, std::span<Variant> args) {
        componentEvent(e.id, args);
      });
  d.notify = d.component->connectPropertyNotify(std::make_shared<NotifySink>([this](DispId id) {
    // An unknown id may stand for any change, so the font is taken then as well.
    if (id == dispid::kFont || id == kDispIdUnknown) d_->takeComponentFont();
    componentPropertyChanged(id);
  }));
  const Resolution res = d.resolution();
  if (const auto* icon = dynamic_cast<const DesignIcon*>(d.component.get())) {
    const Size s = icon->designIconSize();
    d.defaultSize = QSize(s.cx, s.cy);
  } else {
    const Extent e = d.component->extent();
    // The extent is in HIMETRIC and is turned into pixels at the widget's logical DPI.
    d.defaultSize = QSize(pixelsFromHimetricX(e.cx, res), pixelsFromHimetricY(e.cy, res));
  }
  resize(d.defaultSize);
  if (!d.control()) {
    // A windowless component takes no input.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
  }
  // The site must be set before makeWindow, because the component asks its site for its container
  // and position when it creates its window.
  d.component->setSite(&d);
  d.makeWindow();
  d.refreshShortcuts();
}

QvComponentWidget::~QvComponentWidget() {
  Private& d = *d_;
  // closing is set first, so event() and a pending adoption do nothing while the widget is torn
  // down.
  d.closing = true;
  d.shortcuts.clear();
  // Both connections are cut before the window is destroyed, so no event or notification reaches
  // this half-destroyed widget.
  d.component->disconnectEvents(d.events);
  d.component->disconnectPropertyNotify(d.notify);
  if (Control* c = d.control()) c->destroyControlWindow();
  d.items.clear();
  d.component->setSite(nullptr);
}

Component& QvComponentWidget::component() const {
  return *d_->component;
}

ComponentPtr QvComponentWidget::componentPtr() const {
  return d_->component;
}

QWidget* QvComponentWidget::componentWindow() const {
  return d_->window();
}

QList<QWidget*> QvComponentWidget::hostedWidgets() const {
  QList<QWidget*> out;
  for (const auto& i : d_->items) {
    if (i->widget) out.append(i->widget.data());
  }
  return out;
}

void QvComponentWidget::adoptChildren() {
  d_->adopt();
}

bool QvComponentWidget::moveHostedWidget(int from, int to) {
  Private& d = *d_;
  // Adopting first makes the indices cover children added since the last adoption.
  d.adopt();
  const int n = static_cast<int>(d.items.size());
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  if (from == to) {
    d.relayout();
    return true;
  }
  // The item is removed and then inserted at `to` in the shortened list. For example, from 0 to 2
  // turns [a, b, c] into [b, c, a].
  auto item = std::move(d.items[static_cast<std::size_t>(from)]);
  d.items.erase(d.items.begin() + from);
  d.items.insert(d.items.begin() + to, std::move(item));
  d.relayout();
  return true;
}

bool QvComponentWidget::designMode() const {
  return d_->design;
}

void QvComponentWidget::setDesignMode(bool design) {
  if (design == d_->design) return;
  d_->design = design;
  // The component is told user mode changed before its window is rebuilt. Shortcuts are rebuilt
  // afterwards, and none exist in design mode.
  d_->component->ambientChanged(dispid::kAmbientUserMode);
  d_->makeWindow();
  d_->refreshShortcuts();
  updateGeometry();
  update();
}

QSize QvComponentWidget::sizeHint() const {
  // A windowless component uses its default (icon) size in design mode and takes no space at run
  // time.
  if (!d_->control()) return d_->design ? d_->defaultSize : QSize(0, 0);
  // At least the component's own default size, and room for the host controls at
  // their preferred sizes inside the component's frame.
  QList<QSize> hints;
  // Invalid hints such as (-1, -1) are clamped to zero before they take part.
  for (const QWidget* w : d_->content()) hints.append(w->sizeHint().expandedTo(QSize(0, 0)));
  return d_->defaultSize.expandedTo(contentSize(hints).grownBy(frameMargins()));
}

QSize QvComponentWidget::minimumSizeHint() const {
  if (!d_->control()) return d_->design ? d_->defaultSize : QSize(0, 0);
  // The frame, and room for the host controls' minimums inside it.
  QList<QSize> hints;
  for (const QWidget* w : d_->content()) hints.append(w->minimumSizeHint().expandedTo(QSize(0, 0)));
  return contentSize(hints).grownBy(frameMargins()).expandedTo(QSize(16, 16));
}

QSize QvComponentWidget::contentSize(const QList<QSize>& sizes) const {
  QSize out(0, 0);
  // Takes the largest width and the largest height separately; it does not add them. For example,
  // (30, 10) and (10, 40) give (30, 40).
  for (const QSize& s : sizes) out = out.expandedTo(s);
  return out;
}

QMargins QvComponentWidget::frameMargins() const {
  // Zero margins, so the content size here is used as it is.
  return {};
}

int QvComponentWidget::readInt(DispId id) const {
  Variant v;
  // A failed read gives 0, false, an empty string or 0.0, the same as a stored zero.
  return succeeded(d_->component->getProperty(id, v)) ? variantInt(v) : 0;
}

bool QvComponentWidget::readBool(DispId id) const {
  Variant v;
  return succeeded(d_->component->getProperty(id, v)) && variantBool(v);
}

QString QvComponentWidget::readString(DispId id) const {
  Variant v;
  return succeeded(d_->component->getProperty(id, v)) ? variantString(v) : QString();
}

double QvComponentWidget::readDouble(DispId id) const {
  Variant v;
  return succeeded(d_->component->getProperty(id, v)) ? variantDouble(v) : 0.0;
}

uint QvComponentWidget::readColor(DispId id) const {
  // The bits of the integer are taken as an unsigned colour value.
  return static_cast<uint>(readInt(id));
}

QColor QvComponentWidget::readQColor(DispId id) const {
  const QPalette pal = palette();
  // System colours are resolved against the widget's palette, so the result follows its theme.
  return qColor(QPainterCanvas::resolveWith(&pal, readColor(id)));
}

void QvComponentWidget::writeQColor(DispId id, const char* name, const QColor& color) {
  // An invalid QColor is refused and nothing is written.
  if (!color.isValid()) {
    Q_EMIT propertyRefused(QString::fromLatin1(name), refusalCode(kInvalidPropertyValue));
    return;
  }
  writeProperty(id, name, colorToVariant(rgbOf(color)));
}

int QvComponentWidget::readSystemColor(DispId id) const {
  const OleColor c = readColor(id);
  // The low byte is the system colour's index. An RGB colour gives -1.
  return isSystemColor(c) ? static_cast<int>(c & 0xFF) : -1;
}

void QvComponentWidget::writeSystemColor(DispId id, const char* name, int index) {
  if (index < 0) {
    // A form replays the colour first: keep it, as RGB.
    const OleColor c = readColor(id);
    // With a negative index, a system colour is kept as its current RGB through the palette. An
    // RGB colour is left unchanged.
    if (isSystemColor(c)) writeQColor(id, name, readQColor(id));
    return;
  }
  if (index > 0xFF) {
    Q_EMIT propertyRefused(QString::fromLatin1(name), refusalCode(kInvalidPropertyValue));
    return;
  }
  writeProperty(id, name, colorToVariant(systemColor(static_cast<std::uint8_t>(index))));
}

QPixmap QvComponentWidget::readPixmap(DispId id) const {
  Variant v;
  if (failed(d_->component->getProperty(id, v))) return {};
  return variantPixmap(v);
}

QPixmap QvComponentWidget::variantPixmap(const Variant& v) {
  // A value with no picture object, or an object that is not a Picture, gives a null pixmap.
  const auto picture = std::dynamic_pointer_cast<Picture>(v.objectValue());
  return picture ? QPixmap::fromImage(toQImage(*picture)) : QPixmap();
}

Variant QvComponentWidget::pictureVariant(const QPixmap& pixmap) const {
  // A null pixmap gives a null object. Otherwise the picture is made with the widget's logical
  // DPI.
  if (pixmap.isNull()) return Variant::object(nullptr);
  return Variant::object(pictureFromImage(pixmap.toImage(), {logicalDpiX(), logicalDpiY()}));
}

Variant QvComponentWidget::readIndexed(DispId id, int index) const {
  Variant v;
  if (failed(d_->component->getProperty(id, index, v))) return {};
  return v;
}

void QvComponentWidget::writeProperty(DispId id, const char* name, const Variant& value) {
  // A write taken is told back through the notify sink, which emits the signal.
  const Status st = d_->component->putProperty(id, value);
  if (failed(st)) Q_EMIT propertyRefused(QString::fromLatin1(name), refusalCode(st));
}

void QvComponentWidget::writeIndexed(DispId id, const char* name, int index, const Variant& value) {
  const Status st = d_->component->putProperty(id, index, value);
  if (failed(st)) Q_EMIT propertyRefused(QString::fromLatin1(name), refusalCode(st));
}

Variant QvComponentWidget::callMember(DispId id, const char* name, std::vector<Variant>& args) {
  Variant result;
  // args goes to the component by reference and may be changed by the call. On failure the default
  // Variant is returned.
  const Status st = d_->component->callMethod(id, args, &result);
  if (failed(st)) Q_EMIT propertyRefused(QString::fromLatin1(name), refusalCode(st));
  return result;
}

int QvComponentWidget::variantInt(const Variant& v) {
  std::int32_t n = 0;
  // A value that does not convert gives 0 (or false, or 0.0 in the related helpers).
  return succeeded(v.toInt32(n)) ? n : 0;
}

bool QvComponentWidget::variantBool(const Variant& v) {
  bool b = false;
  return succeeded(v.toBool(b)) && b;
}

namespace {

// The start of Unicode's Control Pictures block: a C0 control c maps to U+2400 + c.
constexpr char16_t kControlPictures = 0x2400;

bool xmlUnsafe(char16_t c) {
  // Covers controls 1 to 31 except tab, line feed and carriage return. NUL is not covered.
  return c > 0 && c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

}  // namespace

QString QvComponentWidget::variantString(const Variant& v) {
  std::string s;
  if (failed(v.toString(s))) return {};
  QString text = QString::fromStdString(s);
  for (QChar& c : text) {
    // For example, 0x07 becomes U+2407. This keeps the string free of characters XML cannot hold.
    if (xmlUnsafe(c.unicode())) c = QChar(kControlPictures + c.unicode());
  }
  return text;
}

std::string QvComponentWidget::componentString(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    // Only the pictures of the controls that variantString replaces are mapped back. U+2409 stays
    // as it is, since a tab is never replaced.
    if (u > kControlPictures && u < kControlPictures + 0x20 &&
        xmlUnsafe(static_cast<char16_t>(u - kControlPictures)))
      c = QChar(u - kControlPictures);
  }
  return out.toStdString();
}

double QvComponentWidget::variantDouble(const Variant& v) {
  double x = 0;
  return succeeded(v.toDouble(x)) ? x : 0.0;
}

// By default nothing happens; the notify sink and the event connection call these.
void QvComponentWidget::componentPropertyChanged(DispId) {}

void QvComponentWidget::componentEvent(DispId, std::span<Variant>) {}


bool QvComponentWidget::event(QEvent* e) {
  // d_ is null until the constructor creates it, and events can arrive before that.
  if (d_ && !d_->closing) {
    if (e->type() == QEvent::ChildAdded &&
        Private::hostable(static_cast<QChildEvent*>(e)->child())) {
      // At ChildAdded the child may not be fully constructed yet, so it is adopted later from the
      // event loop.
      d_->scheduleAdoption();
    } else if (e->type() == QEvent::ParentChange && parentWidget()) {
      // A new parent: the window system follows its size, for alignment to it.
      QtWindowSystem::instance().adopt(parentWidget());
      d_->relayout();
    } else if (e->type() == QEvent::ChildRemoved) {
      QObject* child = static_cast<QChildEvent*>(e)->child();
      const auto before = d_->items.size();
      // Items for the removed child, and items whose widget is already gone, are erased. Layout
      // runs again only if something was removed.
      std::erase_if(d_->items, [child](const auto& i) { return !i->widget || i->widget == child; });
      if (d_->items.size() != before) {
        d_->relayout();
        updateGeometry();
      }
    }
  }
  return ControlWidget::event(e);
}

void QvComponentWidget::resizeEvent(QResizeEvent* e) {
  Private& d = *d_;
  const Resolution res = d.resolution();
  // The component's extent follows the widget size, in HIMETRIC at the widget's DPI.
  d.component->setExtent(
      {himetricFromPixelsX(e->size().width(), res), himetricFromPixelsY(e->size().height(), res)});
  d.adopt();
  // The window is the widget: the component hears of its new size.
  ControlWidget::resizeEvent(e);
}

void QvComponentWidget::showEvent(QShowEvent* e) {
  // Children added since the last adoption are taken in before the first paint.
  d_->adopt();
  ControlWidget::showEvent(e);
}

void QvComponentWidget::changeEvent(QEvent* e) {
  Private& d = *d_;
  if (d.control()) {
    // The stock Font and Enabled are the widget's own.
    if (e->type() == QEvent::EnabledChange) {
      // The put results are ignored. fontSync stops the component's echo from coming back through
      // takeComponentFont.
      static_cast<void>(d.component->putProperty(dispid::kEnabled, Variant::boolean(isEnabled())));
    } else if (e->type() == QEvent::FontChange && !d.fontSync) {
      d.fontSync = true;
      static_cast<void>(
          d.component->putProperty(dispid::kFont, Variant::object(fontFromQFont(font()))));
      d.fontSync = false;
    }
  }
  ControlWidget::changeEvent(e);
}

void QvComponentWidget::paintEvent(QPaintEvent* e) {
  // A windowless component shows its icon while designing, and nothing at run time.
  const auto* icon = dynamic_cast<const DesignIcon*>(d_->component.get());
  if (!icon) return ControlWidget::paintEvent(e);
  // A design icon component fills the whole widget with its icon in design mode and paints nothing
  // at run time.
  if (!d_->design) return;
  QPainter painter(this);
  const QPalette pal = palette();
  QPainterCanvas canvas(painter, {logicalDpiX(), logicalDpiY()}, &pal);
  icon->paintDesignIcon(canvas, {0, 0, width(), height()});
}
