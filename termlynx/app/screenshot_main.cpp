// SPDX-License-Identifier: GPL-3.0-or-later
// termlynx-screenshot: pictures of every page of the window at its minimum, default
// and maximised sizes, empty and again after a crawl, a density measurement and a
// suggestion search of the demo site (served in-process on free loopback ports), and
// of the message boxes and the save dialog on the way. Usage: termlynx-screenshot
// OUTPUT-FOLDER
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

#include "termlynx/app/termlynx_window.h"
#include "termlynx/demo/demo_services.h"

namespace {

// Spins Qt's event loop until done() returns true, or returns false once more than the given
// milliseconds have passed. done() is tested before the clock, so a condition that already holds
// returns true at once even with a limit of zero. Each pass processes events for up to 20 ms and
// then sleeps 5 ms, so services, timers and repaints move on between checks.
bool waitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// Lets layouts, repaints and queued work run for about 150 ms. The condition never holds, so
// waitFor always runs to its limit.
void settle() {
  waitFor([] { return false; }, 150);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The argument count is checked only after QApplication is built, because QApplication takes the
  // arguments Qt recognises out of argc and argv.
  if (argc != 2) {
    std::fprintf(stderr, "usage: termlynx-screenshot OUTPUT-FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  // When set, TERMLYNX_DEMO_ROOT replaces the demo folder compiled into the program.
  const char* root = std::getenv("TERMLYNX_DEMO_ROOT");
  try {
    // The window's service hosts below are set from the ports these services report, so the window
    // talks only to the in-process demo.
    termlynx::demo::DemoServices services(root ? root : TERMLYNX_DEMO_DIR,
                                          termlynx::demo::DemoPorts{0, 0, 0});
    // Keyword files and other data go into a temporary folder, which is removed when this object
    // goes out of scope.
    QTemporaryDir data;
    termlynx::app::TermlynxWindow::Options options;
    options.settings.pageRankHost = "127.0.0.1:" + std::to_string(services.pageRankPort());
    options.settings.suggestHost = "127.0.0.1:" + std::to_string(services.suggestPort());
    options.settings.dataDir = data.path().toStdString();
    termlynx::app::TermlynxWindow window(std::move(options));
    window.show();
    // The window's page tabs, found by object name like every other widget this tool drives.
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    // The path is printed even when the write fails, and the failure has already gone to stderr.
    // The name becomes "<folder>/<name>.png".
    auto save = [&](QWidget& widget, const QString& name) {
      const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
      if (!widget.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      std::printf("%s\n", qPrintable(path));
    };
    // Selects the page and lets it lay out before the whole window, not only the page, is grabbed.
    auto shoot = [&](int page, const QString& name) {
      tabs->setCurrentIndex(page);
      settle();
      save(window, name);
    };
    // Every page at the three sizes a user meets: the smallest the window allows, the
    // size it opens at and the whole screen.
    auto shootSizes = [&](const QString& prefix) {
      // Each entry pairs a file-name part with the step that gives the window that size.
      struct Size {
        const char* name;
        std::function<void()> apply;
      };
      const Size sizes[] = {
          {"minimum",
           [&] { window.resize(window.minimumSizeHint().expandedTo(window.minimumSize())); }},
          {"default",
           [&] {
             window.resize(termlynx::app::TermlynxWindow::kDefaultWidth,
                           termlynx::app::TermlynxWindow::kDefaultHeight);
           }},
          {"maximised", [&] { window.showMaximized(); }},
      };
      // For each size, every page is shot under names such as "filled-default-page2" (prefix
      // "filled-", size "default", page 2). showNormal then undoes a maximise before the next size
      // is applied.
      for (const Size& size : sizes) {
        size.apply();
        settle();
        for (int page = 0; page < tabs->count(); ++page)
          shoot(page,
                QStringLiteral("%1%2-page%3").arg(prefix, QLatin1String(size.name)).arg(page));
        window.showNormal();
      }
      // Leaves the window at its default size, so the steps that follow start from the same
      // geometry.
      window.resize(termlynx::app::TermlynxWindow::kDefaultWidth,
                    termlynx::app::TermlynxWindow::kDefaultHeight);
      settle();
    };
    // Message boxes and file dialogs are photographed, then answered with their
    // default button (a dialog is cancelled).
    int messages = 0;
    QStringList answered;
    QTimer answer;
    // Runs every 100 ms, and also while a modal dialog's nested loop is spinning, so dialogs
    // opened by clicks below are caught. A file dialog is saved as "dialog-save" and rejected. A
    // message box is saved as message1, message2 and so on, its text is recorded for the waits
    // below, and it is closed with the standard button of its default button, or with Ok when it
    // has none.
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        save(*dialog, QStringLiteral("dialog-save"));
        dialog->reject();
        return;
      }
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      const QString path = folder + QStringLiteral("/message%1.png").arg(++messages);
      box->grab().save(path);
      std::printf("%s (%s)\n", qPrintable(path), qPrintable(box->text()));
      answered << box->text();
      box->done(box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::Ok);
    });
    answer.start(100);
    shootSizes(QString());

    // The demo site's address, on the site port that the services report.
    const QString site = QStringLiteral("www.demo.localhost:%1").arg(services.sitePort());
    // The crawl form is filled in and started by clicking its widgets, so the run goes through the
    // window's own handlers.
    tabs->setCurrentIndex(0);
    window.findChild<QLineEdit*>(QStringLiteral("txtURL"))->setText(site);
    window.findChild<QLineEdit*>(QStringLiteral("txtLength"))->setText(QStringLiteral("25"));
    window.findChild<QCheckBox*>(QStringLiteral("Check2"))->click();
    window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    auto* status = window.findChild<QLabel*>(QStringLiteral("lblStatus"));
    // The status label reading "Process done" marks the end of the harvest. After 60 s without it,
    // the tool reports the status and goes on shooting.
    if (!waitFor([&] { return status->text() == QLatin1String("Process done"); }, 60000))
      std::fprintf(stderr, "the harvest did not end: %s\n", qPrintable(status->text()));
    shoot(0, QStringLiteral("crawl-harvested"));
    window.findChild<QCheckBox*>(QStringLiteral("chkAll"))->click();
    window.findChild<QPushButton*>(QStringLiteral("cmdExKey"))->click();
    // The extraction counts as finished when the window switches itself to the results page.
    if (!waitFor([&] { return tabs->currentIndex() == 1; }, 120000))
      std::fprintf(stderr, "the extraction did not end: %s\n", qPrintable(status->text()));
    shoot(1, QStringLiteral("crawl-results"));

    tabs->setCurrentIndex(2);
    window.findChild<QLineEdit*>(QStringLiteral("txtUrl2"))
        ->setText(QStringLiteral("http://") + site + QStringLiteral("/products/p01.html"));
    window.findChild<QPushButton*>(QStringLiteral("cmdAnalyze"))->click();
    // browser(1) is the browser of the density page, so its no longer being busy marks the end of
    // the measurement.
    waitFor([&] { return !window.browser(1).Busy(); }, 30000);
    shoot(2, QStringLiteral("density"));

    const QString keywords = data.path() + QStringLiteral("/keywords.txt");
    {
      QFile file(keywords);
      // A keyword file of a header line and two keywords, each line ending in CRLF.
      if (file.open(QIODevice::WriteOnly)) file.write("KeyWords:\r\ngarden tools\r\nseeds\r\n");
    }
    tabs->setCurrentIndex(3);
    window.findChild<QLineEdit*>(QStringLiteral("txtKeyword"))->setText(keywords);
    window.findChild<QPushButton*>(QStringLiteral("cmdGo"))->click();
    // Completion is seen only through the message box that the answer timer records and closes.
    if (!waitFor([&] { return answered.contains(QStringLiteral("Process Completed")); }, 60000))
      std::fprintf(stderr, "the suggestion search did not end\n");
    shoot(3, QStringLiteral("suggestions"));
    // A second round at every size, now with the pages filled.
    shootSizes(QStringLiteral("filled-"));
    tabs->setCurrentIndex(1);
    // Any save dialog this click opens is photographed and cancelled by the answer timer.
    window.findChild<QPushButton*>(QStringLiteral("cmdExcel"))->click();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "termlynx-screenshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
