// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/qt/component_widget.h"
#include "qvocx6/qt/elastic_widget_members.h"

/// The elastic container as a Qt widget. Widgets made its children are its host
/// controls: it lays them out as AutoSizeChildren says (tags from each child's `Tag`
/// property), with its grid, splitters and caption.
///
/// Every property of the elastic is a Qt property of the same name (`Caption`,
/// `AutoSizeChildren`, `GridRows`...) with a lower-camel getter (`caption()`; get<Name>
/// where that would meet a QWidget member or a keyword: `getStyle()`, `getTemplate()`),
/// a setter `set<Name>` and a notify signal `<lowerName>Changed`. They are declared in
/// the elastic's save order, so a form replays them in that order. Font and Enabled
/// are the widget's own font and enabled; Left, Top, Width, Height, Visible, TabStop
/// are its geometry, visibility and focus policy. Template, FreezeElastics and Version
/// are neither designable nor stored; _GridInfo is stored (the form keeps its grid)
/// but not designable. A refused value emits propertyRefused().
///
/// Enumerated properties take the enumerations declared in the class
/// (`setAutoSizeChildren(QvElasticWidget::azGrid)`); each colour is a QColor
/// (`BackColor`) with its system colour beside it (`BackColorSystem`, a SystemColor)
/// and its host value as `backColorHost()`; Picture and MouseIcon are QPixmaps.
///
/// Every event is a signal of the same name (`Click()`, `ResizeChildren()`,
/// `KeyDown(int* keyCode, int shift)`...). A by-reference argument is a pointer the
/// receiver may write through; it works only for direct connections (the component
/// reads it back when the signal returns).
class QVOCX6_QT_EXPORT QvElasticWidget : public QvComponentWidget {
  Q_OBJECT
  QV_ELASTIC_WIDGET_MEMBERS()

 public:
  explicit QvElasticWidget(QWidget* parent = nullptr);
  ~QvElasticWidget() override;

 protected:
  QMargins frameMargins() const override;
  QSize contentSize(const QList<QSize>& sizes) const override;
};
