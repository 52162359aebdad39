// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/control_accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWindow>
#include <vector>

#include "qvocx6/base/accessible_parts.h"
#include "qvocx6/base/control.h"
#include "qvocx6/base/dispatch.h"
#include "qvocx6/qt/qt_window_system.h"

namespace qvocx6::qt {

namespace {

// Yields null unless the widget is a ControlWidget whose proc() is a Control, so every caller
// below treats a null result as "not one of ours".
Control* controlOf(const QWidget* w) {
  const auto* cw = dynamic_cast<const ControlWidget*>(w);
  return cw ? dynamic_cast<Control*>(cw->proc()) : nullptr;
}

AccessibleParts* partsOf(const QWidget* w) {
  return dynamic_cast<AccessibleParts*>(controlOf(w));
}

// The parts a screen reader sees: every part but the hidden ones, in the control's
// order; `indices` maps each to the control's own index.
std::vector<AccessiblePart> listedParts(const QWidget* w, std::vector<int>* indices = nullptr) {
  std::vector<AccessiblePart> out;
  const AccessibleParts* parts = partsOf(w);
  if (!parts) return out;
  // The parts are fetched from the control on every call and nothing is cached, so the listing
  // always matches the control's current state.
  const std::vector<AccessiblePart> all = parts->accessibleParts();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].hidden) continue;
    out.push_back(all[i]);
    if (indices) indices->push_back(static_cast<int>(i));
  }
  return out;
}

// One part (a tab, a splitter bar) of a component window. Parts are not objects of
// their own, so each is its window and a position in the listed parts.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Only the window and a position are kept; the part itself is looked up again on each query. If
  // the parts change, the same object may then describe a different part.
  PartAccessible(QWidget* window, int position) : window_(window), position_(position) {}

  // Becomes invalid once the window is destroyed (the QPointer goes null) or once fewer parts are
  // listed than position_ needs.
  bool isValid() const override { return window_ && position_ < listedCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    // Reports the QWindow of the top-level widget, because a child widget usually has no native
    // window handle of its own.
    return window_ ? window_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    const AccessiblePart p = part();
    return QString::fromStdString(p.name);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const AccessiblePart p = part();
    // A part that is out of view gets an empty rectangle. Part coordinates are relative to the
    // window, so only the top-left corner is mapped to the screen.
    if (!window_ || !p.inView) return {};
    return {window_->mapToGlobal(QPoint(p.rect.left, p.rect.top)),
            QSize(p.rect.width(), p.rect.height())};
  }
  QAccessible::Role role() const override {
    // Any role other than Splitter is reported as a page tab.
    return part().role == AccessiblePart::Role::Splitter ? QAccessible::Splitter
                                                         : QAccessible::PageTab;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const AccessiblePart p = part();
    s.invisible = !p.inView;
    s.offscreen = !p.inView;
    s.disabled = !p.enabled;
    // Only page tabs can be selected or focused; a splitter bar reports just whether it is visible
    // and enabled.
    if (p.role == AccessiblePart::Role::PageTab) {
      s.selectable = p.enabled;
      s.selected = p.current;
      s.focusable = p.enabled;
    }
    return s;
  }
  // The action interface is the only extra interface offered, and it serves page tabs alone.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }

  QStringList actionNames() const override {
    return part().role == AccessiblePart::Role::PageTab ? QStringList{pressAction()}
                                                         : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name != pressAction() || !window_) return;
    std::vector<int> indices;
    // activatePart takes the control's own index, not the listed position. Hidden parts shift the
    // two apart. Example: parts A, hidden B, C give indices {0, 2}, so position 1 activates part 2
    // (C).
    listedParts(window_, &indices);
    if (AccessibleParts* parts = partsOf(window_); parts && position_ < int(indices.size()))
      parts->activatePart(indices[std::size_t(position_)]);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  int listedCount() const { return static_cast<int>(listedParts(window_).size()); }
  AccessiblePart part() const {
    const std::vector<AccessiblePart> all = listedParts(window_);
    return position_ < int(all.size()) ? all[std::size_t(position_)] : AccessiblePart{};
  }

  QPointer<QWidget> window_;
  int position_;
};

// A component window: its parts first, then its child widgets (an index tab's pages,
// an elastic's children).
class ControlAccessible : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
  ~ControlAccessible() override {
    // Part interfaces are registered with Qt's accessibility cache when they are created, so they
    // must be deleted here along with the widget's interface.
    for (const QAccessible::Id id : std::as_const(partIds_)) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    // A name set on the widget itself always wins over the control's caption.
    QString s = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !s.isEmpty()) return s;
    // An elastic is named by its caption; an index tab by the widget's own name only.
    if (Control* c = controlOf(widget()); c && c->kind() == ControlKind::Elastic) {
      Variant caption;
      if (succeeded(getByName(*c, "Caption", caption)))
        s = QString::fromStdString(caption.strValue()).remove(QLatin1Char('&'));
    }
    return s;
  }
  int childCount() const override { return partCount() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    const int parts = partCount();
    if (index < 0) return nullptr;
    // Children are numbered with the parts first. With 3 parts, index 4 is the base class's child
    // 1.
    if (index >= parts) return QAccessibleWidget::child(index - parts);
    auto it = partIds_.constFind(index);
    if (it != partIds_.constEnd()) return QAccessible::accessibleInterface(*it);
    // Each part interface is created on first request and registered once. Its id is kept under
    // the position so that later calls return the same interface.
    auto* part = new PartAccessible(widget(), index);
    partIds_.insert(index, QAccessible::registerAccessibleInterface(part));
    return part;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Cached part interfaces are searched first. Any other child is a widget child and is shifted
    // past the parts.
    for (auto it = partIds_.constBegin(); it != partIds_.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    const int i = QAccessibleWidget::indexOfChild(child);
    return i < 0 ? -1 : i + partCount();
  }
  // Parts are tested before child widgets, in listed order, so a part that overlaps a child widget
  // is the one reported.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const std::vector<AccessiblePart> parts = listedParts(widget());
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i].inView && parts[i].rect.contains({local.x(), local.y()}))
        return child(static_cast<int>(i));
    return QAccessibleWidget::childAt(x, y);
  }

 private:
  int partCount() const { return static_cast<int>(listedParts(widget()).size()); }
  mutable QHash<int, QAccessible::Id> partIds_;
};

QAccessibleInterface* controlFactory(const QString&, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  const Control* c = w ? controlOf(w) : nullptr;
  // Returning null leaves widgets that are not controls to Qt's other factories.
  if (!c) return nullptr;
  switch (c->kind()) {
    case ControlKind::IndexTab:
      return new ControlAccessible(w, QAccessible::PageTabList);
    case ControlKind::Elastic:
      return new ControlAccessible(w, QAccessible::Grouping);
    default:
      return new ControlAccessible(w, QAccessible::Client);
  }
}

// The next tab after `from` (or before it) that can become current, wrapping; -1 when
// there is none.
int stepTarget(const std::vector<AccessiblePart>& all, int from, int step) {
  const int n = static_cast<int>(all.size());
  for (int k = 1; k <= n; ++k) {
    // C++ '%' keeps the sign of the dividend, so n is added before a second '%'. Example: n=4,
    // from=1, step=-1: k=1 gives 0, and k=2 gives (-1%4+4)%4 = 3.
    const int i = ((from + step * k) % n + n) % n;
    // Stops once the scan has come back to the starting tab. The starting tab is therefore never
    // returned, so a single selectable tab leads to -1.
    if (i == from) break;
    if (!all[std::size_t(i)].hidden && all[std::size_t(i)].enabled) return i;
  }
  return -1;
}

}  // namespace

void installControlAccessibility() {
  static bool installed = false;
  // A static flag keeps the factory from being installed more than once.
  if (installed) return;
  installed = true;
  QAccessible::installFactory(controlFactory);
}

void addTabStepKeys(QWidget* window, Control& control) {
  auto* parts = dynamic_cast<AccessibleParts*>(&control);
  if (!parts) return;
  auto add = [&](QKeySequence keys, int step) {
    auto* shortcut = new QShortcut(keys, window);
    // The shortcut fires while focus is on the window or any of its children, such as a page's
    // controls.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QPointer<QWidget> guard(window);
    // The parts are looked up again through the guarded window on each key press, rather than
    // using the `control` reference captured when the shortcut was set up.
    QObject::connect(shortcut, &QShortcut::activated, window, [guard, step] {
      AccessibleParts* p = guard ? partsOf(guard) : nullptr;
      if (!p) return;
      const std::vector<AccessiblePart> all = p->accessibleParts();
      int current = -1;
      for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].current) current = static_cast<int>(i);
      // With no current tab, stepping forward starts from -1 so that tab 0 is tried first.
      // Stepping back starts from 0, so the last tab is tried first.
      const int target = stepTarget(all, current < 0 ? (step > 0 ? -1 : 0) : current, step);
      // Unlike the listed parts, indices here count every part including hidden ones, which is
      // what activatePart expects.
      if (target >= 0) p->activatePart(target);
    });
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
  // Both the Tab and the Backtab forms are bound, because Qt usually reports Shift+Tab as
  // Key_Backtab.
  add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
  add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
  add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

}  // namespace qvocx6::qt
