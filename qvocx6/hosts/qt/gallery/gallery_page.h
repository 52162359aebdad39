// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "qvocx6/hosts/qt/gallery/property_panel.h"
#include "qvocx6/hosts/qt/gallery/widget_form.h"
#include "qvocx6/qt/elastic_widget.h"

namespace qvocx6::qt::gallery {

class SelectionOverlay;

/// One page of the gallery: a form (an elastic holding the page's controls, following
/// the page's size) with a property panel beside it and room below for what the page
/// shows of its component at work. A window may move the panel out of the page (into
/// a splitter beside it) so that it does not scroll with the page.
///
/// In design mode the component widgets are in design mode too, a click selects the
/// control under it (a plain control takes no input then; a component still gets the
/// click, for its own design gestures), and the selected control shows handles that
/// size it; a drag moves a plain control, and a selected component from the band
/// along its frame.
class GalleryPage : public QWidget {
  Q_OBJECT

 public:
  /// `formStretch` and `belowStretch` share the page's height between the form and
  /// the area below it (0: its own height).
  GalleryPage(const QString& title, const QString& summary, int formStretch, int belowStretch,
              QWidget* parent = nullptr);
  QString title() const { return title_; }
  /// The form: the top elastic every control of the page lies in.
  QvElasticWidget& form() { return *form_; }
  /// The form's controls, the top elastic first.
  QList<QWidget*> controls() const { return formControls(form_); }
  /// The control of that name, or null.
  template <class W = QWidget>
  W* control(const QString& name) const {
    if (form_->objectName() == name) return qobject_cast<W*>(form_);
    return form_->findChild<W*>(name);
  }
  PropertyPanel& properties() { return *properties_; }
  /// The area below the form, for the page's own widgets.
  QWidget* below() const { return below_; }
  /// The form was loaded from a file, changed mode or had a property edited: the page
  /// finds its controls again and shows their values in its own widgets.
  virtual void formReloaded() {}
  /// The form was loaded from a file: what formReloaded does, and a page that keeps
  /// its controls' places takes the loaded ones.
  virtual void formLoaded() { formReloaded(); }

  void setDesignMode(bool design);
  bool designMode() const { return design_; }
  QWidget* selected() const { return selected_; }
  /// Selects a control of the form (null: none); the panel shows it.
  void select(QWidget* control);
  /// The handles' rectangles around the selected control, in the page's pixels: the
  /// corners and the middles of the sides, clockwise from the top left.
  QList<QRect> handleRects() const;

 signals:
  void message(const QString& text);
  /// The person edited the form (in the panel, or through a page control that sets
  /// a property of it); what using the controls changes is no edit.
  void formEdited();
  void selectionChanged(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* controlAt(QWidget* w) const;
  void finishDrag();

  QString title_;
  QvElasticWidget* form_;
  PropertyPanel* properties_;
  QWidget* below_;
  SelectionOverlay* overlay_;
  bool design_ = false;
  QPointer<QWidget> selected_;
  // A drag of the selected control: -1 none, 8 a move, else the handle's index.
  int drag_ = -1;
  QPoint dragFrom_;
  QRect dragStart_;
};

/// Makes a page; the gallery lists pages in the order of galleryPages().
using PageFactory = std::function<GalleryPage*()>;
/// Every page of the gallery. A component's page is one file with its factory and one
/// line in this list.
std::vector<PageFactory> galleryPages();

GalleryPage* makeScannerPage();
GalleryPage* makeHostControlsPage();
GalleryPage* makeIndexTabPage();
GalleryPage* makeElasticPage();

/// Names a control, places it in its parent's pixels and gives it a Tag (the elastic
/// draws a tag as the control's label); returns it.
template <class W>
W* place(W* w, const char* name, QRect r, const QString& tag = {}) {
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(r);
  if (!tag.isEmpty()) w->setProperty("Tag", tag);
  return w;
}

/// Calls a function each time a property's notify signal fires: a page follows a
/// component's properties by name, as the meta-object declares them.
class PropertyRelay : public QObject {
  Q_OBJECT

 public:
  /// False when the object has no such property or it has no notify signal.
  static bool watch(QObject* object, const char* property, QObject* context,
                    std::function<void()> then);

 public slots:
  void fire() { then_(); }

 private:
  PropertyRelay(QObject* parent, std::function<void()> then)
      : QObject(parent), then_(std::move(then)) {}
  std::function<void()> then_;
};

/// Sets a colour property whichever way the widget holds it: a QColor, or the host's
/// colour value (0x00BBGGRR).
void setColour(QWidget* w, const char* name, QColor colour);
/// Sets the flags of a grid's divisions (2 splitter, 4 fixed) in the elastic's _GridInfo
/// text, each axis from its first division; divisions past a list keep their flags.
void setGridFlags(QWidget* elastic, const QList<int>& rowFlags, const QList<int>& colFlags);

}  // namespace qvocx6::qt::gallery
