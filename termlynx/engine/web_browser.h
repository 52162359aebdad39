// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "termlynx/components/browser.h"
#include "termlynx/components/engine_settings.h"
#include "termlynx/components/event_loop.h"
#include "termlynx/document/html_document.h"
#include "termlynx/engine/background_worker.h"
#include "termlynx/engine/host_manners.h"
#include "termlynx/engine/transfer.h"

namespace termlynx {

/// The browser engine: loads pages over HTTP(S) on the owner's event loop and
/// delivers every event as a task on that loop. Lives on the loop's thread; only a
/// body larger than kParseOnLoopBytes is parsed on a thread of its own.
class WebBrowser : public Browser {
 public:
  /// Bodies up to this size are parsed on the loop's thread.
  static constexpr std::size_t kParseOnLoopBytes = 1u << 20;

  WebBrowser(EventLoop& loop, EngineSettings settings = {});
  ~WebBrowser() override;

  void Navigate(const std::string& url) override;
  void Navigate2(const std::string& url) override;
  void Stop() override;
  void setSilent(bool silent) override { silent_ = silent; }
  bool Silent() const override { return silent_; }
  bool Busy() const override { return busy_; }
  std::string LocationURL() const override { return location_; }
  HtmlDocument* Document() override { return document_.get(); }
  void setEvents(BrowserEvents events) override { events_ = std::move(events); }
  bool robotsAllow(const std::string& url) const override;

  /// Loads a request as a form submission does.
  void navigateRequest(NavigationRequest request);
  /// A page asks to open `url` in a second window: NewWindow is fired on the loop
  /// and, unless the handler cancels, the address loads in this browser instead.
  void openNewWindow(const std::string& url);

  /// The address a typed text stands for: trimmed, with "http://" before an address
  /// that names no scheme.
  static std::string normalizeAddress(const std::string& typed);
  /// The document a finished transfer shows: the page, or an error page whose title
  /// is "Cannot find server" or "HTTP <status> <reason>". A `lazy` HTML page is parsed
  /// when it is first read (see HtmlDocument::parseLazily).
  static std::unique_ptr<HtmlDocument> documentFor(const TransferResult& result,
                                                   bool lazy = false);

 private:
  struct Shared;
  struct Progress {
    uint64_t id = 0;
    int64_t received = 0;
    int64_t announced = 0;
  };
  /// A load on its way to the network: it may first read the host's robots.txt and
  /// wait for the host's delay.
  struct Pending {
    uint64_t id = 0;
    NavigationRequest request;
    std::string origin;
    bool readingRobots = false;
    EventLoop::TimerId timer = 0;
  };
  /// Moves the pending load on: robots.txt, the host's delay, then the request.
  void proceed();
  void dropPending();
  void progressed(uint64_t id, int64_t received, int64_t announced);
  void arrived(uint64_t id, TransferResult result);
  void complete(uint64_t id, std::shared_ptr<HtmlDocument> document, std::string location,
                bool large = false);
  /// `large`: the document was built on the worker, and is freed there when replaced.
  void installDocument(std::shared_ptr<HtmlDocument> document, bool large = false);

  EventLoop& loop_;
  BrowserEvents events_;
  bool silent_ = false;
  bool busy_ = false;
  std::string location_;
  std::shared_ptr<HtmlDocument> document_;
  bool documentIsLarge_ = false;
  uint64_t current_ = 0;  // id of the load whose events still count
  Progress progress_;           // the latest figures, for the posted progress task
  bool progressPosted_ = false;  // a progress task waits on the loop
  std::shared_ptr<Shared> shared_;
  HostManners manners_;
  std::optional<Pending> pending_;
  std::unique_ptr<Transfer> transfer_;
  std::unique_ptr<BackgroundWorker> parser_;  // started by the first large page
};

}  // namespace termlynx
