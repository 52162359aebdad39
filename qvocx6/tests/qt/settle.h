// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QtTest>

/// Waits until `w` is shown and lets the components lay out: they do so when they paint.
inline void settle(QWidget& w) {
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    w.repaint();  // a component widget is its component's window
  }
}
