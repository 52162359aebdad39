// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/qt/qt_export.h"

class QWidget;

namespace qvocx6 {
class Control;
}

namespace qvocx6::qt {

/// Makes component windows known to assistive technology (once per process; the window
/// system calls it): an index tab is a page tab list with one page tab per tab not
/// hidden, named by its shown text, the current one selected and those scrolled out
/// of view reported off-screen; an elastic is a grouping named by its caption, with a
/// splitter per splitter bar it reports. The parts come from the component's
/// AccessibleParts; the page widgets are the list's other children.
QVOCX6_QT_EXPORT void installControlAccessibility();

/// Gives an index tab's window the keys that step through its tabs while the focus is
/// anywhere inside it, as Qt's tab widgets do: Ctrl+Tab and Ctrl+PgDown to the next tab
/// that can become current, Ctrl+Shift+Tab and Ctrl+PgUp to the previous one, wrapping
/// at the ends; each step goes through the control's cancellable switch.
QVOCX6_QT_EXPORT void addTabStepKeys(QWidget* window, Control& control);

}  // namespace qvocx6::qt
