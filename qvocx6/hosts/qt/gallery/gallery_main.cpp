// SPDX-License-Identifier: LGPL-3.0-or-later
// qvocx6-gallery: the components and the Qt host at work on real forms.
#include <QApplication>
#include <iostream>

#include "qvocx6/hosts/cli/command_line.h"
#include "qvocx6/hosts/qt/gallery/gallery_window.h"

namespace {

qvocx6::cli::Program program() {
  qvocx6::cli::Program program;
  program.name = "qvocx6-gallery";
  program.summary =
      "Shows the qvOcx6 components on Qt forms: elastics with tag labels, splitters and a\n"
      "grid, index tabs in several styles and the line scanner scanning a file.";
  program.environment = {{"QT_QPA_PLATFORM", "the Qt platform plugin, such as xcb or wayland"}};
  program.exitStatus = {{"0", "the window was closed"}, {"2", "the command line is wrong"}};
  return program;
}

}  // namespace

int main(int argc, char** argv) {
  // Parsed before Qt starts, so that --help and --version need no display.
  qvocx6::cli::Arguments arguments;
  if (const auto status = qvocx6::cli::parse(program(), qvocx6::cli::arguments(argc, argv),
                                             arguments, std::cout, std::cerr))
    return *status;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qvOcx6 Gallery"));
  // The version the --version text names, for the About box: "NAME (qvOcx6) VERSION".
  const std::string version = qvocx6::cli::versionText(program());
  const std::string first = version.substr(0, version.find('\n'));
  QApplication::setApplicationVersion(QString::fromStdString(first.substr(first.rfind(' ') + 1)));
  qvocx6::qt::gallery::GalleryWindow window;
  window.show();
  return QApplication::exec();
}
