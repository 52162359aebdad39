// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <memory>
#include <vector>

class QvComponentWidget;

namespace qvocx6::designer {

/// The components' design-time gestures on Qt Designer's forms, and what they change
/// written through the form.
///
/// Designer handles the mouse on its forms itself (selecting, moving widgets), ahead
/// of the widgets. An application event filter installed after Designer's own sees
/// the mouse first: it shows the events of a managed component widget to the
/// components' message hooks, and a gesture a component takes (a Shift-Ctrl drag of a
/// splitter or grid boundary, the grid menu, a click on a tab) is kept from Designer.
/// Every other event (a plain click that selects) goes on to Designer.
///
/// The stored properties a gesture changed (and a notify signal during one reports)
/// are then set through the form window's cursor, in one undoable command that goes
/// from the values before the gesture to the values after it, so the form is marked
/// modified, saves them and can undo them (the cursor refuses properties that are not
/// designable, such as _GridInfo: those are set by commands of their own inside the
/// same step and marked changed in the form's property sheet, which saves them); the
/// end of a drag (whose children the component may place only when it next paints)
/// marks the form modified too.
class DesignGestures : public QObject {
  Q_OBJECT

 public:
  static DesignGestures& instance();
  /// Takes `widget` (in design mode on a Designer form) into the gestures' care.
  void manage(QvComponentWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private Q_SLOTS:
  void notified();

 private:
  DesignGestures();

  struct State {
    QPointer<QvComponentWidget> widget;
    std::vector<std::pair<QByteArray, QVariant>> stored;  // in declaration (save) order
    QHash<QWidget*, QRect> children;
    bool commitPending = false;
    bool released = false;   // a release was taken since the last commit
    bool inGesture = false;  // from a press a component took to the end of its drag
  };
  State* stateOf(const QObject* widget);
  static void takeValues(State& s);
  void scheduleCommit(State& s);
  void commit(State& s);

  std::vector<std::unique_ptr<State>> states_;
  bool committing_ = false;
  bool filterInstalled_ = false;
};

}  // namespace qvocx6::designer
