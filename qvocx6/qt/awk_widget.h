// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/qt/awk_widget_members.h"
#include "qvocx6/qt/component_widget.h"

/// The line scanner as a Qt widget: it shows its icon in design mode and nothing at
/// run time.
///
/// Every plain property is a Qt property of the same name (`FileName`, `FS`,
/// `Case`...), in the scanner's save order, with a lower-camel getter (`fileName()`,
/// `fs()`; `getCase()` since `case` is a keyword), a setter `set<Name>` and a notify
/// signal `<lowerName>Changed`. `Action` starts a scan when written and is neither
/// designable nor stored, so loading a form never starts one; the run-time values
/// (L, RN, NF, Val...) are neither. The field array is the invokable pair `f(i)` and
/// `setF(i, text)`, `FindLine` the invokable `setFindLine(text)`. A refused value
/// emits propertyRefused().
///
/// Every event is a signal of the same name: `Begin()`, `Scan()`, `End()`, `Error()`
/// (beside the `Error` property, read by `error()`) and `Variable(QString* variable,
/// double* value, int* accept)`, whose pointers a directly connected receiver may
/// write through.
class QVOCX6_QT_EXPORT QvAwkWidget : public QvComponentWidget {
  Q_OBJECT
  QV_AWK_WIDGET_MEMBERS()

 public:
  explicit QvAwkWidget(QWidget* parent = nullptr);
  ~QvAwkWidget() override;
};
