// termlynx: the keyword-research window.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "termlynx/app/termlynx_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("termlynx"));
  QApplication::setApplicationDisplayName(QStringLiteral("Termlynx"));
  QApplication::setDesktopFileName(QStringLiteral("termlynx"));

  std::string config;
  const QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--config") && i + 1 < args.size()) {
      config = args[++i].toStdString();
    } else {
      std::fprintf(stderr, "usage: termlynx [--config FILE]\n");
      return 2;
    }
  }

  std::vector<std::string> problems;
  termlynx::app::TermlynxWindow::Options options;
  options.settings = termlynx::Settings::load(config, problems);
  options.configPath = config;
  for (const std::string& problem : problems)
    std::fprintf(stderr, "termlynx: %s\n", problem.c_str());

  termlynx::app::TermlynxWindow window(std::move(options));
  window.show();
  return QApplication::exec();
}
