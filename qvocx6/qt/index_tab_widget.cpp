// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/index_tab_widget.h"

#include <QFontMetrics>

#include "qvocx6/base/units.h"

QvIndexTabWidget::QvIndexTabWidget(QWidget* parent)
    : QvComponentWidget("qvIndexTab.qvIndexTab.1", parent) {}

QvIndexTabWidget::~QvIndexTabWidget() = default;

QMargins QvIndexTabWidget::frameMargins() const {
  // The tab strip and border around the page area, once the index tab has laid itself
  // out (the client properties are read at run time only); until then a strip of one
  // text line.
  const qvocx6::Resolution res{logicalDpiX(), logicalDpiY()};
  const int w = qvocx6::pixelsFromTwipsX(clientWidth(), res);
  const int h = qvocx6::pixelsFromTwipsY(clientHeight(), res);
  if (w <= 0 || h <= 0) return {2, fontMetrics().height() + 8, 2, 2};
  const int left = qvocx6::pixelsFromTwipsX(clientLeft(), res);
  const int top = qvocx6::pixelsFromTwipsY(clientTop(), res);
  return {left, top, std::max(0, width() - left - w), std::max(0, height() - top - h)};
}
