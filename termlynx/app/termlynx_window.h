// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "termlynx/app/browser_view.h"
#include "termlynx/app/grid_view.h"
#include "termlynx/app/platform_services.h"
#include "termlynx/app/qt_event_loop.h"
#include "termlynx/app/widget_controls.h"
#include "termlynx/core/main_window.h"
#include "termlynx/core/status_messages.h"

namespace termlynx::app {

struct WindowWidgets;

/// The keyword-research window: five pages of real widgets that implement the
/// controls the window logic drives, the three browsers with their views, the
/// window's own status bar, and the logic itself. Every widget carries its control's
/// name as its object name.
class TermlynxWindow : public QWidget, private FormHost {
 public:
  struct Options {
    Settings settings;
    /// The config file the Settings dialog edits; empty: the default one.
    std::string configPath;
    /// Opens web addresses; null: the desktop's default browser.
    UrlOpener* opener = nullptr;
  };

  explicit TermlynxWindow(Options options);
  ~TermlynxWindow() override;

  MainWindow& logic() { return *window_; }
  QtEventLoop& loop() { return loop_; }
  ViewedBrowser& browser(int index);
  /// Whether the logic had a handler for the last event a widget reported.
  std::optional<bool> lastEventHandled() const { return lastHandled_; }
  /// True once the window logic has ended the program.
  bool unloaded() const { return unloaded_; }

  static constexpr int kDefaultWidth = 980;
  static constexpr int kDefaultHeight = 680;
  /// Small enough for any desktop; large enough that every page stays usable.
  static constexpr int kMinimumWidth = 720;
  static constexpr int kMinimumHeight = 480;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void unloadForm() override;
  /// The widgets of every control, from the page builders; a control a builder left
  /// out gets a widget of its kind at the end of its page.
  void makeWidgets();
  /// One control over each widget, for the logic.
  void makeControls();
  /// Every widget's events into the logic's handlers, by control.
  void wireEvents();
  void fire(const std::function<bool()>& handler);
  void openSettings();
  /// Shows the status messages the logic has posted.
  void showStatus(const StatusMessage& message);
  /// Opens at the default size, or smaller to fit the screen's available area.
  void fitScreen();
  Options options_;
  QtEventLoop loop_;
  std::unique_ptr<WidgetMessageBoxes> messages_;
  std::unique_ptr<DesktopUrlOpener> desktopOpener_;
  std::unique_ptr<ViewedBrowser> browsers_[3];
  std::unique_ptr<WindowWidgets> widgets_;
  /// The controls over the widgets, and the objects that own them.
  MainWindowControls controls_;
  std::vector<std::shared_ptr<void>> owned_;
  StatusBoard statusBoard_;
  std::unique_ptr<MainWindow> window_;
  std::optional<bool> lastHandled_;
  bool unloaded_ = false;
};

}  // namespace termlynx::app
