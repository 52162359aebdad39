// SPDX-License-Identifier: LGPL-3.0-or-later
#include "design_gestures.h"

#include <algorithm>

#include <QApplication>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include "qvocx6/qt/component_widget.h"
#include "qvocx6/qt/qt_window_system.h"

namespace qvocx6::designer {

namespace {

// The component's own stored, writable properties (the ones a form saves) that a
// gesture can change. Pictures are left out: no gesture changes one, and two pixmaps
// never compare equal as QVariants, so each gesture would seem to change them.
std::vector<QMetaProperty> storedProperties(const QObject* w) {
  std::vector<QMetaProperty> out;
  const QMetaObject* mo = w->metaObject();
  for (int i = QvComponentWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    if (p.isStored() && p.isWritable() && p.metaType() != QMetaType::fromType<QPixmap>())
      out.push_back(p);
  }
  return out;
}

using Values = std::vector<std::pair<QByteArray, QVariant>>;

// What a gesture changed that the form's cursor cannot set: properties that are not
// designable (such as _GridInfo) and the places of the children it moved.
struct GestureState {
  Values hidden;
  std::vector<std::pair<QPointer<QWidget>, QRect>> children;
};

// Sets a GestureState as a step of the form's undo history, and marks the properties
// changed in the form's property sheet so that the form saves them. A gesture's step
// holds two: the first only puts the old state back on undo (so it is right once the
// designable properties, set between the two, are undone), the second sets the new
// state on redo and the old one on undo.
class GestureCommand : public QUndoCommand {
 public:
  GestureCommand(QDesignerFormWindowInterface* form, QWidget* widget, GestureState before,
                 GestureState after, bool setsOnRedo)
      : form_(form),
        widget_(widget),
        before_(std::move(before)),
        after_(std::move(after)),
        setsOnRedo_(setsOnRedo) {}

  void redo() override {
    if (setsOnRedo_) apply(after_);
  }
  void undo() override { apply(before_); }

 private:
  void apply(const GestureState& state) {
    if (!widget_ || !form_) return;
    auto* sheet =
        qt_extension<QDesignerPropertySheetExtension*>(form_->core()->extensionManager(), widget_);
    for (const auto& [name, value] : state.hidden) {
      widget_->setProperty(name.constData(), value);
      const int i = sheet ? sheet->indexOf(QString::fromLatin1(name)) : -1;
      if (i >= 0) sheet->setChanged(i, true);
    }
    for (const auto& [child, rect] : state.children) {
      if (child) child->setGeometry(rect);
    }
  }

  QPointer<QDesignerFormWindowInterface> form_;
  QPointer<QWidget> widget_;
  GestureState before_, after_;
  bool setsOnRedo_;
};

}  // namespace

DesignGestures& DesignGestures::instance() {
  static auto* gestures = new DesignGestures;  // lives as long as Designer
  return *gestures;
}

DesignGestures::DesignGestures() = default;

void DesignGestures::manage(QvComponentWidget* widget) {
  if (!widget || stateOf(widget)) return;
  if (!filterInstalled_ && qApp) {
    // Installed after Designer's own filter, so it sees the mouse first.
    qApp->installEventFilter(this);
    filterInstalled_ = true;
  }
  auto state = std::make_unique<State>();
  State* s = state.get();
  s->widget = widget;
  states_.push_back(std::move(state));
  connect(widget, &QObject::destroyed, this,
          [this, s] { std::erase_if(states_, [s](const auto& p) { return p.get() == s; }); });
  // A change reported while a gesture runs (or its events settle) is the gesture's.
  const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("notified()"));
  for (const QMetaProperty& p : storedProperties(widget)) {
    if (p.hasNotifySignal()) connect(widget, p.notifySignal(), this, slot);
  }
}

void DesignGestures::notified() {
  if (State* s = committing_ ? nullptr : stateOf(sender()); s && s->inGesture) scheduleCommit(*s);
}

DesignGestures::State* DesignGestures::stateOf(const QObject* widget) {
  for (const auto& s : states_) {
    if (s->widget == widget) return s.get();
  }
  return nullptr;
}

void DesignGestures::takeValues(State& s) {
  s.stored.clear();
  s.children.clear();
  if (!s.widget) return;
  for (const QMetaProperty& p : storedProperties(s.widget))
    s.stored.emplace_back(p.name(), p.read(s.widget));
  for (QWidget* child : s.widget->hostedWidgets()) s.children.insert(child, child->geometry());
}

bool DesignGestures::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      break;
    default:
      return false;
  }
  State* s = committing_ ? nullptr : stateOf(watched);
  if (!s || !s->widget->designMode()) return false;
  if (event->type() == QEvent::MouseButtonPress && !s->commitPending) takeValues(*s);
  auto* w = static_cast<QWidget*>(watched);
  if (!qt::QtWindowSystem::instance().hookMouse(w, static_cast<QMouseEvent*>(event))) return false;
  s->inGesture = true;
  // A release a component takes ends a drag, whose children it may place only at its
  // next paint: the form is modified either way.
  if (event->type() == QEvent::MouseButtonRelease) s->released = true;
  scheduleCommit(*s);
  return true;
}

void DesignGestures::scheduleCommit(State& s) {
  if (s.commitPending) return;
  s.commitPending = true;
  QPointer<QvComponentWidget> widget = s.widget;
  QTimer::singleShot(0, this, [this, widget] {
    if (State* st = widget ? stateOf(widget) : nullptr) commit(*st);
  });
}

void DesignGestures::commit(State& s) {
  s.commitPending = false;
  QvComponentWidget* w = s.widget;
  if (w && QWidget::mouseGrabber() != w) s.inGesture = false;
  QDesignerFormWindowInterface* form =
      w ? QDesignerFormWindowInterface::findFormWindow(w) : nullptr;
  if (!form) return;
  std::vector<std::pair<QByteArray, QVariant>> changed;
  for (const auto& [name, before] : s.stored) {
    QVariant now = w->property(name.constData());
    if (now != before) changed.emplace_back(name, std::move(now));
  }
  bool moved = false;
  for (QWidget* child : w->hostedWidgets()) moved |= s.children.value(child) != child->geometry();
  auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(form->core()->extensionManager(), w);
  // The form's cursor sets designable properties only; the others (_GridInfo) and the
  // children's places are set by commands of their own in the same undoable step.
  Values designable;
  GestureState before, after;
  for (auto& c : changed) {
    const int i = sheet ? sheet->indexOf(QString::fromLatin1(c.first)) : -1;
    if (i < 0) continue;
    (sheet->isVisible(i) ? designable : after.hidden).push_back(std::move(c));
  }
  for (QWidget* child : w->hostedWidgets()) {
    const QRect old = s.children.value(child, child->geometry());
    if (old == child->geometry()) continue;
    before.children.emplace_back(child, old);
    after.children.emplace_back(child, child->geometry());
  }
  const bool own = !after.hidden.empty() || !after.children.empty();
  if (!designable.empty() || own) {
    committing_ = true;
    // The step goes from the state before the gesture to the one after it: the old
    // values are put back first (in save order), then the new ones set through the form.
    const auto in = [](const Values& v, const QByteArray& name) {
      return std::any_of(v.begin(), v.end(), [&name](const auto& c) { return c.first == name; });
    };
    for (const auto& [name, old] : s.stored) {
      if (in(after.hidden, name)) before.hidden.emplace_back(name, old);
      if (in(designable, name) || in(after.hidden, name)) w->setProperty(name.constData(), old);
    }
    form->beginCommand(tr("Design change of %1").arg(w->objectName()));
    QUndoStack* history = form->commandHistory();
    if (own) history->push(new GestureCommand(form, w, before, after, false));
    for (const auto& [name, now] : designable)
      form->cursor()->setWidgetProperty(w, QString::fromLatin1(name), now);
    if (own) history->push(new GestureCommand(form, w, before, after, true));
    form->endCommand();
    committing_ = false;
  }
  if (moved || s.released || !changed.empty()) form->setDirty(true);
  s.released = false;
  takeValues(s);
}

}  // namespace qvocx6::designer
