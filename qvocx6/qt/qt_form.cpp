// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/qt_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/qt/item_objects.h"
#include "qvocx6/qt/qt_objects.h"

namespace qvocx6::qt {

// QtForm

QtForm::QtForm(bool design, QWidget* parent) : QWidget(parent), design_(design) {
  // Registering the form with the window system gives the handle that holderWindow returns for
  // items not placed in a container; auto-fill paints the background in the palette's window
  // colour.
  handle_ = QtWindowSystem::instance().adopt(this);
  setAutoFillBackground(true);
}

QtForm::~QtForm() {
  // Listeners may already be half destroyed (the form is often their child): say
  // nothing while going.
  blockSignals(true);
  // With signals blocked, the itemsChanged that clear emits reaches no one.
  clear();
}

Resolution QtForm::resolution() const {
  // Logical DPI is the resolution used for every HIMETRIC and pixel conversion of the form's
  // items.
  return {logicalDpiX(), logicalDpiY()};
}

FormItem* QtForm::insert(std::unique_ptr<FormItem> item) {
  // Callers check the name with item() first; emplace would not replace an existing key. Moving
  // the unique_ptr keeps the item's address, so the map pointer stays valid.
  byName_.emplace(formNameKey(item->name), item.get());
  items_.push_back(std::move(item));
  emit itemsChanged();
  return items_.back().get();
}

WindowHandle QtForm::holderWindow(const FormItem& item) const {
  if (item.container) {
    // A windowless container has no window, so its contents fall back to the form's handle.
    if (const WindowHandle w = itemWindow(*item.container)) return w;
  }
  return handle_;
}

FormItem* QtForm::addComponent(const std::string& name, const std::string& className,
                               const Rect* rect, Status* status, FormItem* container) {
  // An empty or taken name and an unknown class both fail before anything is added.
  if (name.empty() || item(name)) return nullptr;
  ComponentPtr component = ComponentRegistry::global().create(className);
  if (!component) return nullptr;
  auto item = std::make_unique<FormItem>();
  item->name = name;
  item->className = className;
  item->container = container;
  item->component = component;
  const Resolution res = resolution();
  // A given rectangle sets the component's extent from its pixels; without one the rectangle comes
  // from the component's extent, at 0,0.
  if (rect) {
    item->rect = *rect;
    component->setExtent(
        {himetricFromPixelsX(rect->width(), res), himetricFromPixelsY(rect->height(), res)});
  } else {
    const Extent e = component->extent();
    item->rect = {0, 0, pixelsFromHimetricX(e.cx, res), pixelsFromHimetricY(e.cy, res)};
  }
  // Site and extended object exist before setSite, so the component can reach its ambients and
  // extended control from then on.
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
  // A failed window creation is reported through status, yet the item is still added.
  if (status) *status = st;
  insert(std::move(item));
  applyMode(*raw);
  refreshShortcuts(*raw);
  return raw;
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
  // If no widget belongs to the holder's window, the plain control is parented to the form.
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
  // Adopting the widget registers it so that itemWindow can find its handle through handleOf.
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
  // Clearing the map too leaves no pointers to destroyed items.
  byName_.clear();
  update();
  emit itemsChanged();
}

WindowHandle QtForm::itemWindow(const FormItem& item) const {
  if (const Control* c = item.control()) return c->hwnd();
  if (item.isPlain()) return QtWindowSystem::instance().handleOf(item.widget.data());
  // A plain item reports its widget's handle and a component its control's window.
  return 0;  // a windowless component's icon is the host's drawing, not its window
}

Rect QtForm::itemRect(const FormItem& item) const {
  const WindowHandle w = itemWindow(item);
  // Items with a window report the window's rectangle; the rest report their stored rect.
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
  // The component's extent follows the new size in HIMETRIC.
  if (item.component)
    item.component->setExtent(
        {himetricFromPixelsX(r.width(), res), himetricFromPixelsY(r.height(), res)});
  // A control's window is moved by the control itself, a widget by its geometry; a windowless item
  // without a widget only gets its stored rect and a repaint.
  if (Control* c = item.control()) {
    c->setObjectRect(r);
  } else if (item.widget) {
    item.widget->setGeometry(r.left, r.top, r.width(), r.height());
  }
  update();
}

void QtForm::setItemVisible(FormItem& item, bool visible) {
  // Visibility is stored even for items without a window, and the mode is applied again
  // afterwards.
  item.visible = visible;
  if (const WindowHandle w = itemWindow(item)) QtWindowSystem::instance().showWindow(w, visible);
  applyMode(item);
}

std::string QtForm::itemText(const FormItem& item) const {
  return widgetText(item.widget.data());
}

void QtForm::setItemText(FormItem& item, const std::string& text) {
  setWidgetText(item.widget.data(), text);
}

void QtForm::focusItem(FormItem& item) {
  // Items without a window cannot take focus; nothing happens.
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
  // Old shortcuts go first; design mode and items without a control get none.
  item.shortcuts.clear();
  Control* c = item.control();
  if (!c || design_) return;
  FormItem* target = &item;
  // The lambda asks the item for its control when a shortcut fires, not when it is made.
  item.shortcuts = acceleratorShortcuts(this, *c, [target] { return target->control(); });
}

}  // namespace qvocx6::qt
