// SPDX-License-Identifier: GPL-3.0-or-later
// termlynx: the keyword-research window.
#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "termlynx/app/termlynx_window.h"
#include "termlynx/cli/command_line.h"

namespace {

// Describes the command line to cli::parse: one --config option, the settings environment
// variables plus QT_QPA_PLATFORM, and the exit statuses 0 and 2.
termlynx::cli::Program program() {
  termlynx::cli::Program program;
  program.name = "termlynx";
  program.summary =
      "Opens the keyword-research window: harvest a site's pages, extract their keywords,\n"
      "titles and headings, measure keyword density and look up keyword suggestions.";
  program.options = {{"--config", "FILE", "read the settings from FILE"}};
  program.environment = termlynx::cli::settingsEnvironment();
  program.environment.emplace_back("QT_QPA_PLATFORM", "the Qt platform plugin, such as xcb or wayland");
  program.exitStatus = {{"0", "the window was closed"}, {"2", "the command line is wrong"}};
  return program;
}

// The theme's icon when installed, else the sizes built into the program.
QIcon applicationIcon() {
  // Every PNG under the resource folder, subfolders included, is added to one icon as its
  // available sizes. A theme icon named termlynx takes precedence.
  QIcon bundled;
  QDirIterator pngs(QStringLiteral(":/termlynx/icons"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
  while (pngs.hasNext()) bundled.addFile(pngs.next());
  return QIcon::fromTheme(QStringLiteral("termlynx"), bundled);
}

}  // namespace

int main(int argc, char** argv) {
  // Parsed before Qt starts, so that --help and --version need no display.
  termlynx::cli::Arguments arguments;
  // A status comes back when the program must stop without a window, for example 2 for a wrong
  // command line. main returns that status as is.
  if (const auto status = termlynx::cli::parse(program(), termlynx::cli::arguments(argc, argv),
                                               arguments, std::cout, std::cerr))
    return *status;

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("termlynx"));
  QApplication::setApplicationDisplayName(QStringLiteral("Termlynx"));
  QApplication::setDesktopFileName(QStringLiteral("termlynx"));
  QApplication::setWindowIcon(applicationIcon());

  const std::string config = arguments.value("--config");

  std::vector<std::string> problems;
  termlynx::app::TermlynxWindow::Options options;
  // Problems found while loading settings go to stderr, prefixed with the program name. They do
  // not stop the window from opening.
  options.settings = termlynx::Settings::load(config, problems);
  options.configPath = config;
  for (const std::string& problem : problems)
    std::fprintf(stderr, "termlynx: %s\n", problem.c_str());

  // The window takes the options by move. exec runs until the window is closed, and its result
  // becomes the exit status.
  termlynx::app::TermlynxWindow window(std::move(options));
  window.show();
  return QApplication::exec();
}
