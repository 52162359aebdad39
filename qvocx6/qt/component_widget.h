// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>
#include <span>
#include <vector>

#include "qvocx6/base/component.h"
#include "qvocx6/qt/qt_export.h"
#include "qvocx6/qt/qt_window_system.h"

/// Base of the component widgets: a QWidget that owns one component and is its site
/// and container.
///
/// The widget itself is the component's window: the component paints it and takes its
/// input. Every QWidget made a child of the widget (`new QLineEdit(elastic)`, or by a
/// form loaded from a .ui file or built in Qt Designer) stays its direct child and
/// becomes one of the component's host controls, with the extended
/// properties Name (the object name), Left, Top, Width, Height, Visible, hWnd, Tag,
/// TabStop, Move and SetFocus; a child that is itself a component widget is reached
/// through its component too. A child's Tag is its `Tag` property when it has one.
/// Children are taken in when the widget is shown or resized, when the event loop next
/// runs after they arrive, and by adoptChildren(); a child deleted or taken away leaves.
///
/// Component properties are Qt properties of the derived widgets (generated from the
/// component's class table). A value the component refuses is not applied and makes
/// the widget emit propertyRefused() with the property's name and the refusal: the
/// control error number (380 invalid value, 381 invalid index, 383 read-only, 394
/// not available in this mode) or else the failing status.
class QVOCX6_QT_EXPORT QvComponentWidget : public qvocx6::qt::ControlWidget {
  Q_OBJECT

 public:
  ~QvComponentWidget() override;

  /// The component the widget owns.
  qvocx6::Component& component() const;
  qvocx6::ComponentPtr componentPtr() const;
  /// The component's window: the widget itself (nullptr for a windowless component).
  QWidget* componentWindow() const;
  /// The host controls in the order the component sees them (their order of arrival,
  /// changed by moveHostedWidget).
  QList<QWidget*> hostedWidgets() const;
  /// Takes in the children that arrived since the last time, now.
  void adoptChildren();
  /// Moves host control `from` to place `to` in the order the component lists them,
  /// and has the component lay them out again; false when either is out of range.
  /// Where a component orders its children by place (an index tab's pages by their
  /// left edges, a stack by top edges), this order settles ties.
  bool moveHostedWidget(int from, int to);

  /// Design mode: the component hears UserMode False, and its window is made again.
  bool designMode() const;
  void setDesignMode(bool design);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  /// The component refused a property value (or a method call) from this widget; see
  /// the class comment for `status`.
  void propertyRefused(const QString& name, int status);

 protected:
  /// Creates the component `progId` from the registry (which must know it).
  QvComponentWidget(const char* progId, QWidget* parent);

  /// What the component draws around its host controls (border, caption, tab strip);
  /// the size hints add it to the host controls' own hints.
  virtual QMargins frameMargins() const;
  /// The room the host controls take at `sizes` (their hints, in order) without the
  /// frame: by default the largest of them, as pages are.
  virtual QSize contentSize(const QList<QSize>& sizes) const;
  /// A property changed inside the component (kDispIdUnknown: several), by a write or
  /// by use (a tab clicked, a grid line dragged): the derived widget emits its notify
  /// signals.
  virtual void componentPropertyChanged(qvocx6::DispId id);
  /// The component fired event `id`: the derived widget emits the signal.
  virtual void componentEvent(qvocx6::DispId id, std::span<qvocx6::Variant> args);

  // The generated members reach the component through these.
  int readInt(qvocx6::DispId id) const;
  bool readBool(qvocx6::DispId id) const;
  QString readString(qvocx6::DispId id) const;
  double readDouble(qvocx6::DispId id) const;
  uint readColor(qvocx6::DispId id) const;
  /// A colour as shown: a system colour resolved through the widget's palette.
  QColor readQColor(qvocx6::DispId id) const;
  /// Makes the colour plain RGB (an invalid colour is refused).
  void writeQColor(qvocx6::DispId id, const char* name, const QColor& color);
  /// The system colour index the colour names, or -1 for a plain RGB colour.
  int readSystemColor(qvocx6::DispId id) const;
  /// Index 0..255 makes the colour that system colour; -1 keeps the colour as shown,
  /// as RGB.
  void writeSystemColor(qvocx6::DispId id, const char* name, int index);
  /// A picture property as a pixmap (null for none).
  QPixmap readPixmap(qvocx6::DispId id) const;
  static QPixmap variantPixmap(const qvocx6::Variant& v);
  /// A pixmap as a picture object at the widget's resolution (none for a null pixmap).
  qvocx6::Variant pictureVariant(const QPixmap& pixmap) const;
  qvocx6::Variant readIndexed(qvocx6::DispId id, int index) const;
  void writeProperty(qvocx6::DispId id, const char* name, const qvocx6::Variant& value);
  void writeIndexed(qvocx6::DispId id, const char* name, int index, const qvocx6::Variant& value);
  qvocx6::Variant callMember(qvocx6::DispId id, const char* name,
                             std::vector<qvocx6::Variant>& args);
  static int variantInt(const qvocx6::Variant& v);
  static bool variantBool(const qvocx6::Variant& v);
  /// Component text as a QString and back. Control characters other than tab and line
  /// breaks (the elastic's _GridInfo holds some) cannot be written to XML, so a .ui
  /// file would drop them: the Qt side shows them as their Unicode control pictures
  /// (U+2401...U+241F) and gives those back as the characters.
  static QString variantString(const qvocx6::Variant& v);
  static std::string componentString(const QString& text);
  static double variantDouble(const qvocx6::Variant& v);

  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  struct Private;
  friend struct Private;
  std::unique_ptr<Private> d_;
};
