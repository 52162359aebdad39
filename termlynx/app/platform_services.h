// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "termlynx/core/controls.h"

namespace termlynx::app {

/// Modal message boxes over the window, titled as the program asks.
class WidgetMessageBoxes : public MessageBoxes {
 public:
  explicit WidgetMessageBoxes(QWidget* parent) : parent_(parent) {}
  MessageAnswer show(const std::string& title, const std::string& text, MessageIcon icon,
                     MessageButtons buttons) override;

 private:
  QWidget* parent_;
};

/// The desktop's file dialog (Qt's own where the platform has none).
class WidgetFileDialog : public FileDialog {
 public:
  explicit WidgetFileDialog(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> showOpen(const std::string& filter) override;
  std::optional<std::string> showSave(const std::string& filter) override;
  std::string FileName() const override { return fileName_; }

  /// "Text Files (*.txt)|*.txt|All Files(*.*)|*.*" as Qt's name filters:
  /// {"Text Files (*.txt)", "All Files (*)"}. FilterIndex picks the one preselected.
  static QStringList nameFilters(const std::string& filter);

 private:
  std::optional<std::string> run(const std::string& filter, bool save);
  /// A first size at which the detail view's columns show whole.
  static QSize readableSize(const QWidget& dialog);
  QWidget* parent_;
  std::string fileName_;
  /// The size the user left the dialog at; it opens so again.
  QSize size_;
};

/// Opens web addresses with the desktop's default browser; tells the user in a
/// message box when there is none to open them.
class DesktopUrlOpener : public UrlOpener {
 public:
  /// Hands an address to the desktop; false when nothing could open it.
  using Launcher = std::function<bool(const QUrl&)>;
  DesktopUrlOpener(MessageBoxes& messages, std::string title, Launcher launch = {});
  void open(const std::string& url) override;

 private:
  MessageBoxes& messages_;
  std::string title_;
  Launcher launch_;
};

/// Registers the fonts the window is designed with where the system has them
/// outside the font path, and names the nearest installed ones for those missing.
void installWindowFonts();

}  // namespace termlynx::app
