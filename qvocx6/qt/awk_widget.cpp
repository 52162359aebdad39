// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/awk_widget.h"

// The base creates the component registered under this name and stops the program if none exists.
QvAwkWidget::QvAwkWidget(QWidget* parent) : QvComponentWidget("qvAwk.qvAwk.1", parent) {}

QvAwkWidget::~QvAwkWidget() = default;
