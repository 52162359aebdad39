// SPDX-License-Identifier: LGPL-3.0-or-later
// A form's two modes: switching between them, and design mode's look and selection
// (the dot grid, the selection frame, windowless components' icons).
#include <QMouseEvent>
#include <QPainter>

#include "qvocx6/qt/qpainter_canvas.h"
#include "qvocx6/qt/qt_form.h"

namespace qvocx6::qt {

namespace {

// Shows a windowless component's design-time icon.
class DesignIconWidget : public QWidget {
 public:
  DesignIconWidget(const DesignIcon& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPalette pal = palette();
    QPainterCanvas canvas(painter, {logicalDpiX(), logicalDpiY()}, &pal);
    icon_.paintDesignIcon(canvas, {0, 0, width(), height()});
  }

 private:
  const DesignIcon& icon_;
};

}  // namespace

void QtForm::makeIconWidget(FormItem& item) {
  QWidget* holder = QtWindowSystem::instance().widget(holderWindow(item));
  auto* w = new DesignIconWidget(*item.designIcon(), holder ? holder : this);
  w->setGeometry(item.rect.left, item.rect.top, item.rect.width(), item.rect.height());
  item.widget = w;
}


void QtForm::applyMode(FormItem& item) {
  if (item.isPlain()) {
    if (!item.widget) return;
    item.widget->setAttribute(Qt::WA_TransparentForMouseEvents, design_);
    item.widget->setFocusPolicy(design_        ? Qt::NoFocus
                                : item.tabStop ? Qt::StrongFocus
                                               : Qt::ClickFocus);
    item.widget->setVisible(item.visible);
  } else if (item.designIcon() && item.widget) {
    item.widget->setVisible(design_ && item.visible);
  }
}

void QtForm::setDesignMode(bool design) {
  if (design == design_) return;
  design_ = design;
  if (!design_) select(nullptr);
  QtWindowSystem& ws = QtWindowSystem::instance();
  for (const auto& i : items_) {
    if (i->component) i->component->ambientChanged(dispid::kAmbientUserMode);
    Control* c = i->control();
    if (!c) continue;
    // The controls inside keep their widgets: they wait on the form while the
    // container's window is made again, then move into the new one.
    std::vector<std::pair<FormItem*, QWidget*>> inside;
    for (const auto& k : items_) {
      QWidget* w = k->container == i.get() ? ws.widget(itemWindow(*k)) : nullptr;
      if (!w && k->container == i.get()) w = k->widget.data();
      if (w) {
        w->setParent(this);
        inside.emplace_back(k.get(), w);
      }
    }
    c->destroyControlWindow();
    // Should the window system refuse the new window, the controls stay on the form.
    const bool made = succeeded(c->createControlWindow());
    QWidget* holder = made ? ws.widget(itemWindow(*i)) : nullptr;
    for (auto& [k, w] : inside) {
      w->setParent(holder ? holder : this);
      w->setVisible(k->visible);
    }
  }
  for (const auto& i : items_) {
    applyMode(*i);
    refreshShortcuts(*i);
  }
  update();
}

void QtForm::select(FormItem* item) {
  if (item == selected_) return;
  selected_ = item;
  update();
  emit selectionChanged(item ? QString::fromStdString(item->name) : QString());
}

void QtForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  if (!design_) return;
  // The designer's dot grid, every 8 pixels.
  p.setPen(palette().color(QPalette::Dark));
  for (int y = 0; y < height(); y += 8)
    for (int x = 0; x < width(); x += 8) p.drawPoint(x, y);
  if (selected_) {
    const Rect r = itemRect(*selected_);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    p.drawRect(r.left - 3, r.top - 3, r.width() + 5, r.height() + 5);
  }
}

void QtForm::mousePressEvent(QMouseEvent* e) {
  if (!design_) return QWidget::mousePressEvent(e);
  const Point at{e->position().toPoint().x(), e->position().toPoint().y()};
  FormItem* hit = nullptr;
  for (const auto& i : items_) {
    if (!i->container && itemRect(*i).contains(at)) hit = i.get();  // the last one is on top
  }
  select(hit);
}

}  // namespace qvocx6::qt
