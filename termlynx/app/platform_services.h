#pragma once

#include <QStringList>
#include <QWidget>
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
  /// The extension a name filter with one pattern "*.EXT" gives typed names: "EXT".
  static QString defaultSuffix(const QString& nameFilter);

 private:
  std::optional<std::string> run(const std::string& filter, bool save);
  QWidget* parent_;
  std::string fileName_;
};

/// Opens web addresses with the desktop's default browser.
class DesktopUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override;
};

/// Registers the fonts the window is designed with where the system has them
/// outside the font path, and names the nearest installed ones for those missing.
void installWindowFonts();

}  // namespace termlynx::app
