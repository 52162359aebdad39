// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/qt_form.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/persistence.h"
#include "qvocx6/base/regular_file.h"
#include "qvocx6/qt/item_objects.h"
#include "qvocx6/qt/qpainter_canvas.h"
#include "qvocx6/qt/qt_objects.h"

namespace qvocx6::qt {

namespace {

// Shows a windowless component's design-time icon.
class DesignIconWidget : public QWidget {
 public:
  DesignIconWidget(const DesignIcon& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPalette pal = palette();
    QPainterCanvas canvas(painter, {logicalDpiX(), logicalDpiY()}, &pal);
    icon_.paintDesignIcon(canvas, {0, 0, width(), height()});
  }

 private:
  const DesignIcon& icon_;
};

QJsonArray rectJson(Rect r) {
  return QJsonArray{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// FormSite

Status FormSite::ambient(DispId id, Variant& out) {
  switch (id) {
    case dispid::kAmbientUserMode:
      out = Variant::boolean(!form_.designMode());
      return kOk;
    case dispid::kAmbientFont:
      out = Variant::object(fontFromQFont(form_.font()));
      return kOk;
    case dispid::kAmbientDisplayName:
      out = Variant(item_.name);
      return kOk;
    case dispid::kAmbientBackColor:
      out = Variant::i4(static_cast<std::int32_t>(rgbOf(form_.palette().color(QPalette::Window))));
      return kOk;
    case dispid::kAmbientForeColor:
      out = Variant::i4(
          static_cast<std::int32_t>(rgbOf(form_.palette().color(QPalette::WindowText))));
      return kOk;
    default:
      return kMemberNotFound;
  }
}

WindowHandle FormSite::containerWindow() {
  return form_.holderWindow(item_);
}

Resolution FormSite::resolution() {
  return form_.resolution();
}

Status FormSite::enumerateControls(ChildSet which, std::vector<HostControl>& out) {
  out = form_.listControls(item_, which);
  return kOk;
}

void FormSite::showAboutBox() {
  emit form_.aboutBoxRequested();
}

void FormSite::onControlInfoChanged() {
  form_.refreshShortcuts(item_);
}

// QtForm

QtForm::QtForm(bool design, QWidget* parent) : QWidget(parent), design_(design) {
  handle_ = QtWindowSystem::instance().adopt(this);
  setAutoFillBackground(true);
}

QtForm::~QtForm() {
  // Listeners may already be half destroyed (the form is often their child): say
  // nothing while going.
  blockSignals(true);
  clear();
}

Resolution QtForm::resolution() const {
  return {logicalDpiX(), logicalDpiY()};
}

FormItem* QtForm::insert(std::unique_ptr<FormItem> item) {
  byName_.emplace(formNameKey(item->name), item.get());
  items_.push_back(std::move(item));
  emit itemsChanged();
  return items_.back().get();
}

WindowHandle QtForm::holderWindow(const FormItem& item) const {
  if (item.container) {
    if (const WindowHandle w = itemWindow(*item.container)) return w;
  }
  return handle_;
}

FormItem* QtForm::addComponent(const std::string& name, const std::string& className,
                               const Rect* rect, Status* status, FormItem* container) {
  if (name.empty() || item(name)) return nullptr;
  ComponentPtr component = ComponentRegistry::global().create(className);
  if (!component) return nullptr;
  auto item = std::make_unique<FormItem>();
  item->name = name;
  item->className = className;
  item->container = container;
  item->component = component;
  const Resolution res = resolution();
  if (rect) {
    item->rect = *rect;
    component->setExtent(
        {himetricFromPixelsX(rect->width(), res), himetricFromPixelsY(rect->height(), res)});
  } else {
    const Extent e = component->extent();
    item->rect = {0, 0, pixelsFromHimetricX(e.cx, res), pixelsFromHimetricY(e.cy, res)};
  }
  item->site = std::make_unique<FormSite>(*this, *item);
  item->object = makeExtendedControl(*this, *item);
  FormItem* raw = item.get();
  component->setSite(raw->site.get());
  if (const DesignIcon* icon = raw->designIcon()) {
    const Size s = icon->designIconSize();
    raw->rect.right = raw->rect.left + s.cx;
    raw->rect.bottom = raw->rect.top + s.cy;
    makeIconWidget(*raw);
  }
  Status st = kOk;
  if (Control* c = raw->control()) st = c->createControlWindow();
  if (status) *status = st;
  insert(std::move(item));
  applyMode(*raw);
  refreshShortcuts(*raw);
  return raw;
}

void QtForm::makeIconWidget(FormItem& item) {
  QWidget* holder = QtWindowSystem::instance().widget(holderWindow(item));
  auto* w = new DesignIconWidget(*item.designIcon(), holder ? holder : this);
  w->setGeometry(item.rect.left, item.rect.top, item.rect.width(), item.rect.height());
  item.widget = w;
}

FormItem* QtForm::addPlain(const std::string& name, PlainKind kind, Rect rect,
                           const std::string& text, const std::string& tag, FormItem* container) {
  if (name.empty() || item(name)) return nullptr;
  auto item = std::make_unique<FormItem>();
  item->name = name;
  item->className = plainKindName(kind);
  item->plainKind = kind;
  item->container = container;
  item->rect = rect;
  item->tag = tag;
  QWidget* holder = QtWindowSystem::instance().widget(holderWindow(*item));
  if (!holder) holder = this;
  const QString qtext = QString::fromStdString(text);
  QWidget* w = nullptr;
  switch (kind) {
    case PlainKind::Label:
      w = new QLabel(qtext, holder);
      break;
    case PlainKind::CommandButton:
      w = new QPushButton(qtext, holder);
      break;
    case PlainKind::TextBox:
      w = new QLineEdit(qtext, holder);
      break;
    case PlainKind::CheckBox:
      w = new QCheckBox(qtext, holder);
      break;
    case PlainKind::ProgressBar: {
      auto* bar = new QProgressBar(holder);
      bar->setRange(0, 100);
      bar->setValue(0);
      w = bar;
      break;
    }
  }
  w->setObjectName(QString::fromStdString(name));
  w->setGeometry(rect.left, rect.top, rect.width(), rect.height());
  w->show();
  QtWindowSystem::instance().adopt(w);
  item->widget = w;
  item->object = makePlainControl(*this, *item);
  FormItem* raw = insert(std::move(item));
  applyMode(*raw);
  return raw;
}

FormItem* QtForm::item(std::string_view name) const {
  const auto it = byName_.find(formNameKey(name));
  return it == byName_.end() ? nullptr : it->second;
}

DispatchPtr QtForm::object(std::string_view name) const {
  const FormItem* i = item(name);
  return i ? i->object : nullptr;
}

void QtForm::clear() {
  selected_ = nullptr;
  // Children before their containers: windows down while the sites exist, then the
  // components go.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    (*it)->shortcuts.clear();
    if (Control* c = (*it)->control()) c->destroyControlWindow();
    delete (*it)->widget.data();
  }
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if ((*it)->component) (*it)->component->setSite(nullptr);
  }
  items_.clear();
  byName_.clear();
  update();
  emit itemsChanged();
}

WindowHandle QtForm::itemWindow(const FormItem& item) const {
  if (const Control* c = item.control()) return c->hwnd();
  if (item.isPlain()) return QtWindowSystem::instance().handleOf(item.widget.data());
  return 0;  // a windowless component's icon is the host's drawing, not its window
}

Rect QtForm::itemRect(const FormItem& item) const {
  const WindowHandle w = itemWindow(item);
  return w ? QtWindowSystem::instance().windowRect(w) : item.rect;
}

void QtForm::setItemRect(FormItem& item, Rect r) {
  if (const DesignIcon* icon = item.designIcon()) {
    // A windowless component keeps its icon's size wherever it is put.
    const Size s = icon->designIconSize();
    r.right = r.left + s.cx;
    r.bottom = r.top + s.cy;
  }
  item.rect = r;
  const Resolution res = resolution();
  if (item.component)
    item.component->setExtent(
        {himetricFromPixelsX(r.width(), res), himetricFromPixelsY(r.height(), res)});
  if (Control* c = item.control()) {
    c->setObjectRect(r);
  } else if (item.widget) {
    item.widget->setGeometry(r.left, r.top, r.width(), r.height());
  }
  update();
}

void QtForm::setItemVisible(FormItem& item, bool visible) {
  item.visible = visible;
  if (const WindowHandle w = itemWindow(item)) QtWindowSystem::instance().showWindow(w, visible);
  applyMode(item);
}

std::string QtForm::itemText(const FormItem& item) const {
  QWidget* w = item.widget.data();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  return {};
}

void QtForm::setItemText(FormItem& item, const std::string& text) {
  QWidget* w = item.widget.data();
  const QString t = QString::fromStdString(text);
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
}

void QtForm::focusItem(FormItem& item) {
  if (const WindowHandle w = itemWindow(item)) QtWindowSystem::instance().setFocus(w);
}

std::vector<HostControl> QtForm::listControls(const FormItem& self, ChildSet which) const {
  std::vector<HostControl> out;
  for (const auto& i : items_) {
    const bool listed =
        which == ChildSet::Contained ? i->container == &self : i->container == self.container;
    if (listed) out.push_back({i->object, i->isPlain() || itemWindow(*i) != 0});
  }
  return out;
}

void QtForm::refreshShortcuts(FormItem& item) {
  item.shortcuts.clear();
  Control* c = item.control();
  if (!c || design_) return;
  for (const Accelerator& a : c->keyboardAccelerators()) {
    QKeyCombination keys(static_cast<Qt::Key>(a.key));
    Qt::KeyboardModifiers mods;
    if (a.modifiers & kKeyAlt) mods |= Qt::AltModifier;
    if (a.modifiers & kKeyShift) mods |= Qt::ShiftModifier;
    if (a.modifiers & kKeyControl) mods |= Qt::ControlModifier;
    auto shortcut =
        std::make_unique<QShortcut>(QKeySequence(QKeyCombination(mods, keys.key())), this);
    shortcut->setContext(Qt::WindowShortcut);
    FormItem* target = &item;
    auto fire = [target, a] {
      Control* control = target->control();
      if (!control) return;
      Message m;
      m.window = control->hwnd();
      m.id = (a.modifiers & kKeyAlt) ? msg::kSysKeyDown : msg::kKeyDown;
      m.code = a.key;
      m.keys = a.modifiers;
      control->onMnemonic(m);
    };
    // A key another shortcut of the window shares (a menu's &File beside a tab's
    // &Fields) goes to each of them in turn, press by press, as Qt's own tab bars do.
    connect(shortcut.get(), &QShortcut::activated, this, fire);
    connect(shortcut.get(), &QShortcut::activatedAmbiguously, this, fire);
    item.shortcuts.push_back(std::move(shortcut));
  }
}

void QtForm::applyMode(FormItem& item) {
  if (item.isPlain()) {
    if (!item.widget) return;
    item.widget->setAttribute(Qt::WA_TransparentForMouseEvents, design_);
    item.widget->setFocusPolicy(design_        ? Qt::NoFocus
                                : item.tabStop ? Qt::StrongFocus
                                               : Qt::ClickFocus);
    item.widget->setVisible(item.visible);
  } else if (item.designIcon() && item.widget) {
    item.widget->setVisible(design_ && item.visible);
  }
}

void QtForm::setDesignMode(bool design) {
  if (design == design_) return;
  design_ = design;
  if (!design_) select(nullptr);
  QtWindowSystem& ws = QtWindowSystem::instance();
  for (const auto& i : items_) {
    if (i->component) i->component->ambientChanged(dispid::kAmbientUserMode);
    Control* c = i->control();
    if (!c) continue;
    // The controls inside keep their widgets: they wait on the form while the
    // container's window is made again, then move into the new one.
    std::vector<std::pair<FormItem*, QWidget*>> inside;
    for (const auto& k : items_) {
      QWidget* w = k->container == i.get() ? ws.widget(itemWindow(*k)) : nullptr;
      if (!w && k->container == i.get()) w = k->widget.data();
      if (w) {
        w->setParent(this);
        inside.emplace_back(k.get(), w);
      }
    }
    c->destroyControlWindow();
    // Should the window system refuse the new window, the controls stay on the form.
    const bool made = succeeded(c->createControlWindow());
    QWidget* holder = made ? ws.widget(itemWindow(*i)) : nullptr;
    for (auto& [k, w] : inside) {
      w->setParent(holder ? holder : this);
      w->setVisible(k->visible);
    }
  }
  for (const auto& i : items_) {
    applyMode(*i);
    refreshShortcuts(*i);
  }
  update();
}

void QtForm::select(FormItem* item) {
  if (item == selected_) return;
  selected_ = item;
  update();
  emit selectionChanged(item ? QString::fromStdString(item->name) : QString());
}

void QtForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  if (!design_) return;
  // The designer's dot grid, every 8 pixels.
  p.setPen(palette().color(QPalette::Dark));
  for (int y = 0; y < height(); y += 8)
    for (int x = 0; x < width(); x += 8) p.drawPoint(x, y);
  if (selected_) {
    const Rect r = itemRect(*selected_);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    p.drawRect(r.left - 3, r.top - 3, r.width() + 5, r.height() + 5);
  }
}

void QtForm::mousePressEvent(QMouseEvent* e) {
  if (!design_) return QWidget::mousePressEvent(e);
  const Point at{e->position().toPoint().x(), e->position().toPoint().y()};
  FormItem* hit = nullptr;
  for (const auto& i : items_) {
    if (!i->container && itemRect(*i).contains(at)) hit = i.get();  // the last one is on top
  }
  select(hit);
}

// Form files.

Status QtForm::toJson(std::string& out) {
  QJsonArray controls;
  for (const auto& i : items_) {
    QJsonObject c;
    c["name"] = QString::fromStdString(i->name);
    c["class"] = QString::fromStdString(i->className);
    if (i->container) c["container"] = QString::fromStdString(i->container->name);
    c["rect"] = rectJson(itemRect(*i));
    c["visible"] = i->visible;
    c["tag"] = QString::fromStdString(i->tag);
    c["tabStop"] = i->tabStop;
    if (i->isPlain()) {
      c["text"] = QString::fromStdString(itemText(*i));
      Variant value;  // the controls that have a value
      if (getByName(*i->object, "Value", value) == kOk) c["value"] = value.i4Value();
    } else {
      MemoryPropertyBag bag;
      if (const Status st = saveToBag(*i->component, bag, false); failed(st)) return st;
      // The bag's own text, taken in as JSON; text that does not parse would save the
      // control without its properties, so it fails the save instead.
      QJsonParseError error{};
      const QJsonDocument doc =
          QJsonDocument::fromJson(QByteArray::fromStdString(bagToJson(bag)), &error);
      if (error.error != QJsonParseError::NoError || !doc.object().value("properties").isArray())
        return kUnexpected;
      c["properties"] = doc.object().value("properties");
    }
    controls.append(c);
  }
  QJsonObject root;
  root["form"] = kFormMarker;
  root["width"] = width();
  root["height"] = height();
  root["controls"] = controls;
  out = QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
  return kOk;
}

Status QtForm::fromJson(std::string_view json) {
  // The whole file is checked before the form is touched, so a bad file leaves it as
  // it was.
  std::vector<FormFileEntry> entries;
  const auto known = [](std::string_view cls) {
    return ComponentRegistry::global().find(cls) != nullptr;
  };
  if (const Status st = parseFormFile(json, known, entries); failed(st)) return st;
  clear();
  Status result = kOk;
  auto fail = [&result](Status st) {
    if (result == kOk) result = st;
  };
  for (FormFileEntry& e : entries) {
    FormItem* container = e.container.empty() ? nullptr : item(e.container);
    FormItem* it = nullptr;
    if (e.plain) {
      it = addPlain(e.name, e.plainKind, e.rect, e.text, {}, container);
      if (it && e.value) {
        if (const Status st = putByName(*it->object, "Value", Variant::i4(*e.value)); failed(st))
          fail(st);
      }
    } else {
      it = addComponent(e.name, e.className, &e.rect, nullptr, container);
      if (it) {
        if (const Status st = loadFromBag(*it->component, e.properties); failed(st)) fail(st);
        it->component->setDirty(false);
        setItemRect(*it, e.rect);  // loading keeps the place the form gives
      }
    }
    if (!it) {
      fail(kInvalidData);
      continue;
    }
    it->tag = e.tag;
    it->tabStop = e.tabStop;
    setItemVisible(*it, e.visible);
  }
  return result;
}

Status QtForm::saveFile(const QString& path) {
  // A component that cannot save its properties leaves the file as it was.
  std::string json;
  if (const Status st = toJson(json); failed(st)) return st;
  // The one atomic replacement: a device node, a pipe or a file the user could not
  // write is refused, a link is followed, and a failed write keeps the original.
  if (!replaceRegularFile(path.toStdString(), json).empty()) return kFail;
  for (const auto& i : items_) {
    if (i->component) i->component->setDirty(false);
  }
  return kOk;
}

Status QtForm::loadFile(const QString& path) {
  // Opened without blocking and checked to be a regular file, so a pipe cannot hang
  // the load.
  std::vector<std::uint8_t> bytes;
  const std::string why =
      readRegularFile(path.toStdString(), static_cast<std::size_t>(kMaxFileBytes), bytes);
  if (!why.empty()) {
    QFileInfo info(path);
    return info.exists() && info.isFile() && info.size() > kMaxFileBytes ? kInvalidData : kFail;
  }
  return fromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qvocx6::qt
