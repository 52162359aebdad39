// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/qt/elastic_widget.h"

#include <algorithm>

#include "qvocx6/base/units.h"

QvElasticWidget::QvElasticWidget(QWidget* parent)
    : QvComponentWidget("qvElastic.qvElastic.1", parent) {}

QvElasticWidget::~QvElasticWidget() = default;

QMargins QvElasticWidget::frameMargins() const {
  // BorderWidth pixels on each side of the laid-out controls.
  const int border = std::max(0, borderWidth());
  return {border, border, border, border};
}
