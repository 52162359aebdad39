// SPDX-License-Identifier: LGPL-3.0-or-later
// A Qt program built against the installed Qt module, with a form made in Qt Designer
// (form.ui, compiled by uic): an elastic lays out two line edits and a button, and an
// index tab pages three labels. The program widens the window (the elastic and its
// children follow), switches the index tab by program and asks it through a Switch
// handler, printing what it sees; it exits with 1 when the components did not do
// their work or refused a value.
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>

#include "ui_form.h"

namespace {

bool shown(const QWidget* page) {
  return page->isEnabled() && page->parentWidget()->rect().contains(page->geometry());
}

// Runs the event loop until the window is on the screen and has taken its size (under
// a window manager both come later than show() and resize() return), then once more so
// the components lay out and paint.
void settle(QWidget& window, QSize size) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000 &&
         (!window.windowHandle() || !window.windowHandle()->isExposed() || window.size() != size)) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  Ui::ContactForm ui;
  ui.setupUi(&window);

  int refusals = 0;
  for (QvComponentWidget* w :
       {static_cast<QvComponentWidget*>(ui.entry), static_cast<QvComponentWidget*>(ui.pages)}) {
    QObject::connect(w, &QvComponentWidget::propertyRefused, [&](const QString& name, int status) {
      std::fprintf(stderr, "%s refused: %d\n", qPrintable(name), status);
      ++refusals;
    });
  }
  // The Switch signal's last argument cancels the switch when set (a direct connection).
  int switches = 0;
  QObject::connect(ui.pages, &QvIndexTabWidget::Switch, [&](int* from, int* to, int* cancel) {
    std::printf("switch from tab %d to tab %d\n", *from, *to);
    ++switches;
    *cancel = 0;
  });

  window.show();
  window.resize(720, 320);
  settle(window, QSize(720, 320));
  ui.entry->repaint();
  QApplication::processEvents();
  std::printf("elastic %d wide: name %d..%d, send %d..%d\n", ui.entry->width(), ui.name->x(),
              ui.name->x() + ui.name->width(), ui.send->x(), ui.send->x() + ui.send->width());
  bool ok = ui.entry->width() == 720 && ui.send->x() + ui.send->width() > 480;

  ui.pages->setCurrTab(2);
  ui.pages->repaint();
  QApplication::processEvents();
  std::printf("index tab: tab %d, page \"%s\" %s\n", ui.pages->currTab(),
              qPrintable(ui.about->text()), shown(ui.about) ? "shown" : "NOT shown");
  ok = ok && ui.pages->currTab() == 2 && shown(ui.about) && !shown(ui.general) && switches == 1;
  return ok && refusals == 0 ? 0 : 1;
}
