// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/qt/component_widget.h"
#include "qvocx6/qt/index_tab_widget_members.h"

/// The index tab as a Qt widget. Widgets made its children are its pages, in the
/// order they were added: the current tab's page fills the client area, the others
/// are moved out of sight and disabled at run time.
///
/// Every plain property is a Qt property of the same name (`Caption`, `CurrTab`,
/// `Style`...), declared in the index tab's save order (Caption before CurrTab), with
/// a lower-camel getter (`currTab()`; `getStyle()` and `getTemplate()` where the plain
/// name meets a QWidget member or a keyword), a setter `set<Name>` and a notify signal
/// `<lowerName>Changed`; the per-tab properties are invokable methods
/// (`tabCaption(i)`, `setTabCaption(i, text)`, `tabEnabled(i)`...). Run-time-only
/// properties (NumTabs, ClientTop...) and Template and Version are neither designable
/// nor stored. A refused value emits propertyRefused().
///
/// Enumerated properties take the enumerations declared in the class
/// (`setPosition(QvIndexTabWidget::tpBottom)`); each colour is a QColor (`FrontTabColor`)
/// with its system colour beside it (`FrontTabColorSystem`, a SystemColor) and its host
/// value as `frontTabColorHost()`; Picture (the current tab's), MouseIcon and
/// `tabPicture(i)` are QPixmaps.
///
/// Every event is a signal of the same name. `Switch(int* oldTab, int* newTab,
/// int* cancel)` fires before the current tab changes: a receiver connected directly
/// may set `*cancel` non-zero to keep the current tab.
class QVOCX6_QT_EXPORT QvIndexTabWidget : public QvComponentWidget {
  Q_OBJECT
  QV_INDEX_TAB_WIDGET_MEMBERS()

 public:
  explicit QvIndexTabWidget(QWidget* parent = nullptr);
  ~QvIndexTabWidget() override;

 protected:
  QMargins frameMargins() const override;
};
