// SPDX-License-Identifier: LGPL-3.0-or-later
// qvocx6-gallery-screenshot OUTPUT-FOLDER [WIDTHxHEIGHT | min]: photographs every page of the
// gallery in user and design mode, the scanner page after a scan, and a selected control; the About
// box and the question about unsaved changes. A size given takes the pictures with the window at
// that size (min: its minimum size) instead of the size it opens at.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/design_icon.h"
#include "qvocx6/hosts/qt/gallery/gallery_window.h"
#include "qvocx6/qt/qpainter_canvas.h"

namespace {

void settle() {
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: qvocx6-gallery-screenshot OUTPUT-FOLDER [WIDTHxHEIGHT | min]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  qvocx6::qt::gallery::GalleryWindow window;
  window.show();
  if (argc == 3) {
    const QString size = QString::fromLocal8Bit(argv[2]);
    const QStringList wh = size.split(QLatin1Char('x'));
    if (size == QLatin1String("min"))
      window.resize(window.minimumSize());
    else if (wh.size() == 2)
      window.resize(wh[0].toInt(), wh[1].toInt());
  }
  int failures = 0;
  auto shoot = [&](const QString& name) {
    settle();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!window.grab().save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures;
    }
    std::printf("%s\n", qPrintable(path));
  };
  for (int i = 0; i < window.pageCount(); ++i) {
    window.showPage(i);
    const QString stem = QStringLiteral("page%1").arg(i + 1);
    window.setDesignMode(false);
    shoot(stem + QStringLiteral("-user"));
    window.setDesignMode(true);
    const QList<QWidget*> controls = window.page(i).controls();
    if (controls.size() > 1) window.page(i).select(controls[1]);
    shoot(stem + QStringLiteral("-design"));
  }
  window.setDesignMode(false);
  window.showPage(0);
  if (auto* scan = window.page(0).form().findChild<QPushButton*>(QStringLiteral("cmdScan"))) {
    scan->click();
    shoot(QStringLiteral("page1-scanned"));
  }
  // A splitter drag under way on the elastic page: the drag bar over the row.
  window.showPage(1);
  if (QWidget* row = window.page(1).control(QStringLiteral("Elastic2"))) {
    QWidget* middle = window.page(1).control(QStringLiteral("txtMiddle"));
    QWidget* right = window.page(1).control(QStringLiteral("cmdRight"));
    if (middle && right) {
      const QPoint gap((middle->geometry().right() + right->geometry().left()) / 2,
                       row->height() / 2);
      auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(row->mapToGlobal(at)), Qt::LeftButton, held, {});
        QApplication::sendEvent(row, &e);
      };
      send(QEvent::MouseButtonPress, gap, Qt::LeftButton);
      send(QEvent::MouseMove, gap - QPoint(40, 0), Qt::LeftButton);
      shoot(QStringLiteral("page2-splitter-drag"));
      send(QEvent::MouseButtonRelease, gap - QPoint(40, 0), Qt::NoButton);
      shoot(QStringLiteral("page2-splitter-dropped"));
    }
  }
  // The index tabs with the focus, three times their size, to judge the focus mark
  // and the strips on the left and the right.
  window.showPage(2);
  for (const char* name : {"Tab1", "Tab3", "Tab4"}) {
    QWidget* tab = window.page(2).control(QString::fromLatin1(name));
    if (!tab) continue;
    tab->setFocus();
    settle();
    const QPixmap shot = tab->grab();
    const QString path = folder + QStringLiteral("/focus-%1-x3.png").arg(QLatin1String(name));
    if (!shot.scaled(shot.size() * 3).save(path)) ++failures;
    std::printf("%s\n", qPrintable(path));
  }
  // The dialogs: each is photographed once it is up, then closed.
  auto shootDialog = [&](const QString& name, const std::function<void()>& open) {
    bool shot = false;
    QTimer::singleShot(300, [&, name] {
      shot = true;
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) {
        std::fprintf(stderr, "no dialog for %s\n", qPrintable(name));
        ++failures;
        return;
      }
      const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
      if (!dialog->grab().save(path)) ++failures;
      std::printf("%s\n", qPrintable(path));
      if (auto* box = qobject_cast<QMessageBox*>(dialog); box && box->button(QMessageBox::Cancel))
        box->button(QMessageBox::Cancel)->click();
      else
        dialog->close();
    });
    open();
    if (!shot) {
      std::fprintf(stderr, "%s did not open a dialog\n", qPrintable(name));
      ++failures;
    }
  };
  for (QAction* about : window.findChildren<QAction*>())
    if (about->menuRole() == QAction::AboutRole)
      shootDialog(QStringLiteral("about"), [about] { about->trigger(); });
  if (auto* scan = window.page(0).control<QPushButton>(QStringLiteral("cmdScan"))) {
    // An unsaved change: an edit in the panel (using a control is none).
    window.page(0).properties().showWidget(scan);
    window.page(0).properties().edit(QStringLiteral("text"), QStringLiteral("Scan now"));
    shootDialog(QStringLiteral("unsaved-changes"), [&] { window.close(); });
  }
  // The scanner's icon at eight times its size, to judge its pixels.
  {
    const qvocx6::ComponentClass* awkClass =
        qvocx6::ComponentRegistry::global().find("qvAwk.qvAwk.1");
    const qvocx6::ComponentPtr awk = awkClass ? awkClass->create() : nullptr;
    const auto* designIcon = dynamic_cast<const qvocx6::DesignIcon*>(awk.get());
    if (!designIcon) return 1;
    const qvocx6::Size size = designIcon->designIconSize();
    QImage icon(size.cx, size.cy, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    const QPalette pal = window.palette();
    qvocx6::qt::QPainterCanvas canvas(painter, {96, 96}, &pal);
    designIcon->paintDesignIcon(canvas, {0, 0, icon.width(), icon.height()});
    painter.end();
    const QString path = folder + QStringLiteral("/awk-icon-x8.png");
    if (!icon.scaled(icon.size() * 8).save(path)) ++failures;
    std::printf("%s\n", qPrintable(path));
  }
  return failures == 0 ? 0 : 1;
}
