#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <functional>

#include "termlynx/engine/web_browser.h"

namespace termlynx::app {

/// A read-only view of a browser's document: the body's markup, with no access to
/// anything outside it (images and style sheets are not loaded, least of all local
/// files). Links are reported, never followed by the view itself.
class BrowserView : public QTextBrowser {
 public:
  explicit BrowserView(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
  /// Runs when the view becomes visible.
  std::function<void()> shown;

 protected:
  void showEvent(QShowEvent* event) override;
};

/// The real browser engine with a view: the view follows each DocumentComplete,
/// after the handler the program installed has run. A link clicked in the view loads
/// in this browser; a link with target "_blank" asks for a new window first.
class ViewedBrowser : public WebBrowser {
 public:
  ViewedBrowser(EventLoop& loop, EngineSettings settings, BrowserView* view);
  ~ViewedBrowser() override;

  /// Wraps the program's handlers so that the view is refreshed after them.
  void setEvents(BrowserEvents events) override;

  BrowserView* view() const { return view_; }
  /// Shows the current document now (done lazily while the view is hidden).
  void refreshView();

 private:
  void linkClicked(const QUrl& link);
  BrowserView* view_;
  QMetaObject::Connection linkConnection_;
  bool stale_ = true;
};

}  // namespace termlynx::app
