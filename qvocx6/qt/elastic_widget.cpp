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

QSize QvElasticWidget::contentSize(const QList<QSize>& sizes) const {
  // The even, uneven and elastic modes stack the children across or down, ChildSpacing
  // apart; the others place each child in room of its own size.
  enum {
    kEvenHorz = 1,
    kUnevenHorz = 2,
    kEvenVert = 3,
    kUnevenVert = 4,
    kElastHorz = 5,
    kElastVert = 6
  };
  const int mode = autoSizeChildren();
  const bool across = mode == kEvenHorz || mode == kUnevenHorz || mode == kElastHorz;
  const bool down = mode == kEvenVert || mode == kUnevenVert || mode == kElastVert;
  if ((!across && !down) || sizes.isEmpty()) return QvComponentWidget::contentSize(sizes);
  const int spacing = std::max(0, childSpacing()) * static_cast<int>(sizes.size() - 1);
  QSize out(across ? spacing : 0, down ? spacing : 0);
  for (const QSize& s : sizes) {
    out = across ? QSize(out.width() + s.width(), std::max(out.height(), s.height()))
                 : QSize(std::max(out.width(), s.width()), out.height() + s.height());
  }
  return out;
}
