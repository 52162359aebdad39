#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "termlynx/app/browser_view.h"
#include "termlynx/app/grid_view.h"
#include "termlynx/app/platform_services.h"
#include "termlynx/app/qt_event_loop.h"
#include "termlynx/app/widget_controls.h"
#include "termlynx/core/main_window.h"

class QTabWidget;

namespace termlynx::app {

/// The keyword-research window: five pages of real widgets that implement the
/// controls the window logic drives, the three browsers with their views, and the
/// logic itself. Every widget carries its control's name as its object name.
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
  void buildPages(QTabWidget* tabs);
  void wireEvents();
  void fire(const std::function<bool()>& handler);
  void openSettings();
  /// Notes a control's widget under its object name (the control's name).
  template <class W>
  W* place(W* widget) {
    placeWidget(widget);
    return widget;
  }
  void placeWidget(QWidget* widget);
  /// The widget of the control `name` (null when none has been placed).
  QWidget* widgetNamed(std::string_view name) const;
  /// The widget of the control `name` as a W; the program stops on a wrong name.
  template <class W>
  W* widget(std::string_view name) const;
  /// A control the pages do not place themselves: `widget` goes to the end of its page.
  QWidget* placeAtEnd(QWidget* widget, std::string_view name, int page);

  Options options_;
  QtEventLoop loop_;
  std::unique_ptr<WidgetMessageBoxes> messages_;
  std::unique_ptr<DesktopUrlOpener> desktopOpener_;
  std::unique_ptr<ViewedBrowser> browsers_[3];
  struct Controls;
  std::unique_ptr<Controls> controls_;
  std::unique_ptr<MainWindow> window_;
  std::optional<bool> lastHandled_;
  bool unloaded_ = false;
};

}  // namespace termlynx::app
