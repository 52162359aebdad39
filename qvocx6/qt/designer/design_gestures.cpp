// SPDX-License-Identifier: LGPL-3.0-or-later
#include "design_gestures.h"

#include <QApplication>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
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
  // The form's cursor sets designable properties only; the others (_GridInfo) are
  // marked changed in the property sheet, which saves their live values.
  std::vector<std::pair<QByteArray, QVariant>> designable;
  for (auto& c : changed) {
    const int i = sheet ? sheet->indexOf(QString::fromLatin1(c.first)) : -1;
    if (i >= 0 && sheet->isVisible(i))
      designable.push_back(std::move(c));
    else if (i >= 0)
      sheet->setChanged(i, true);
  }
  if (!designable.empty()) {
    committing_ = true;
    // The form's command records the values before the gesture, so undo restores them:
    // they are put back first (in save order), then the new ones set through the form.
    for (const auto& [name, before] : s.stored) {
      for (const auto& c : designable) {
        if (c.first == name) w->setProperty(name.constData(), before);
      }
    }
    form->beginCommand(tr("Design change of %1").arg(w->objectName()));
    for (const auto& [name, now] : designable)
      form->cursor()->setWidgetProperty(w, QString::fromLatin1(name), now);
    form->endCommand();
    committing_ = false;
  }
  if (moved || s.released || !changed.empty()) form->setDirty(true);
  s.released = false;
  takeValues(s);
}

}  // namespace qvocx6::designer
