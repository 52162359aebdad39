// SPDX-License-Identifier: LGPL-3.0-or-later
#include "widget_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "qvocx6/qt/awk_widget.h"

namespace qvocx6::designer {

namespace {

// Draws `paint` into a transparent pixmap of `size` on a 32-unit square.
template <typename Paint>
QPixmap drawn(int size, Paint paint) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  paint(p);
  return pixmap;
}

template <typename Paint>
QIcon iconOf(Paint paint) {
  QIcon icon;
  for (const int size : {16, 22, 32, 48}) icon.addPixmap(drawn(size, paint));
  return icon;
}

const QColor kFace(0xD4, 0xD0, 0xC8);
const QColor kDark(0x40, 0x40, 0x40);
const QColor kPane(0xFF, 0xFF, 0xFF);
const QColor kAccent(0x2A, 0x62, 0xB8);

}  // namespace

QIcon elasticIcon() {
  return iconOf([](QPainter& p) {
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(kFace);
    p.drawRect(QRectF(2.5, 3.5, 27, 25));
    // Caption bar, then two panes split by a bar with arrows both ways.
    p.fillRect(QRectF(3.5, 4.5, 25, 5), kAccent);
    p.setBrush(kPane);
    p.setPen(QPen(kDark, 1));
    p.drawRect(QRectF(5.5, 12.5, 21, 6));
    p.drawRect(QRectF(5.5, 21.5, 21, 5));
    p.setPen(QPen(kAccent, 1.5));
    p.drawLine(QPointF(16, 17.5), QPointF(16, 23.5));
    p.drawLine(QPointF(14, 19.5), QPointF(16, 17.5));
    p.drawLine(QPointF(18, 19.5), QPointF(16, 17.5));
    p.drawLine(QPointF(14, 21.5), QPointF(16, 23.5));
    p.drawLine(QPointF(18, 21.5), QPointF(16, 23.5));
  });
}

QIcon indexTabIcon() {
  return iconOf([](QPainter& p) {
    p.setPen(QPen(kDark, 1.5));
    // Two tabs behind, the current one in front joined to the page.
    p.setBrush(kFace.darker(115));
    p.drawRect(QRectF(12.5, 5.5, 8, 6));
    p.drawRect(QRectF(20.5, 5.5, 8, 6));
    p.setBrush(kFace);
    QPainterPath page;
    page.moveTo(2.5, 28.5);
    page.lineTo(2.5, 3.5);
    page.lineTo(12.5, 3.5);
    page.lineTo(12.5, 11.5);
    page.lineTo(29.5, 11.5);
    page.lineTo(29.5, 28.5);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(QPen(kAccent, 2));
    p.drawLine(QPointF(6, 17), QPointF(24, 17));
    p.drawLine(QPointF(6, 22), QPointF(18, 22));
  });
}

QIcon awkIcon() {
  // The scanner's own design icon, as it shows on a form while designing.
  QvAwkWidget scanner;
  scanner.setDesignMode(true);
  scanner.resize(scanner.sizeHint());
  QPixmap pixmap(scanner.size());
  pixmap.fill(Qt::transparent);
  scanner.render(&pixmap, {}, {}, QWidget::DrawChildren);
  return QIcon(pixmap);
}

}  // namespace qvocx6::designer
