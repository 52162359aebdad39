// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/qt/qt_export.h"
#include "qvocx6/base/dispatch.h"

namespace qvocx6::qt {

class QtForm;
struct FormItem;

/// The extended control of a component: Name, Left, Top, Width, Height (twips, as
/// singles), Visible, hWnd, Tag, TabStop, Move and SetFocus, then every other name
/// reaches the component itself.
QVOCX6_QT_EXPORT DispatchPtr makeExtendedControl(QtForm& form, FormItem& item);
/// A plain host control's object: the extended members plus Align, FontName,
/// FontSize, Enabled, Caption and Text (the widget's text), Value (a check box's state
/// or a progress bar's position).
QVOCX6_QT_EXPORT DispatchPtr makePlainControl(QtForm& form, FormItem& item);

}  // namespace qvocx6::qt
