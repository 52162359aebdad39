// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <vector>

#include "termlynx/app/form_field_view.h"
#include "termlynx/core/controls.h"
#include "termlynx/engine/web_browser.h"

namespace termlynx::app {

/// A read-only view of a browser's document: the body's markup, with no access to
/// anything outside it (images and style sheets are not loaded, least of all local
/// files). Links are reported, never followed by the view itself.
class BrowserView : public QTextBrowser {
 public:
  explicit BrowserView(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
  /// Shows a body's markup (`markup`, its serialisation), its form fields drawn as
  /// read-only controls.
  void showPage(const Element& body, const std::string& markup);
  /// The form fields of the page on show.
  const std::vector<FieldLook>& fields() const { return fields_; }
  /// Runs when the view becomes visible.
  std::function<void()> shown;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<FieldLook> fields_;
  unsigned page_ = 0;  // names the fields' images of each page apart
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
  void Navigate(const std::string& url) override;

  /// The bar that shows this browser's loads: emptied when a load starts (before the
  /// program's DownloadBegin handler) and when one fails (after its DocumentComplete
  /// handler), so that it never shows an earlier load as the current one.
  void setProgressBar(ProgressBar* bar) { bar_ = bar; }
  /// Empties the bar now.
  void resetProgress();
  /// Runs with the page's address after a link followed in the view has loaded.
  std::function<void(const std::string& address)> followed;

  BrowserView* view() const { return view_; }
  /// Shows the current document now (done lazily while the view is hidden).
  void refreshView();

 private:
  void linkClicked(const QUrl& link);
  BrowserView* view_;
  ProgressBar* bar_ = nullptr;
  QMetaObject::Connection linkConnection_;
  bool stale_ = true;
  bool fromView_ = false;  // the load in progress is a link followed in the view
};

}  // namespace termlynx::app
