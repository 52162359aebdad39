// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace termlynx {

class HtmlDocument;

/// Handlers a browser's owner installs. Each runs on the owner's event loop, one at
/// a time, never inside the call that caused it.
struct BrowserEvents {
  /// A load has started to receive its response.
  std::function<void()> DownloadBegin;
  /// Bytes received so far against the announced length (0 when unknown).
  std::function<void(int32_t Progress, int32_t ProgressMax)> ProgressChange;
  /// The load has ended; LocationURL() and Document() describe its result.
  std::function<void()> DocumentComplete;
  /// The page asks for a second window; setting Cancel keeps the load from happening.
  std::function<void(bool& Cancel, const std::string& url)> NewWindow;
};

/// One request a browser can be sent with: a plain address, or a form submission.
struct NavigationRequest {
  std::string url;
  std::string method = "GET";  ///< "GET" or "POST"
  std::string body;            ///< POST body, already encoded
  std::string contentType;     ///< POST body's media type
};

/// An embedded web browser: loads one top-level document at a time.
class Browser {
 public:
  virtual ~Browser() = default;

  /// Starts loading and returns at once; DocumentComplete follows on the loop. A
  /// request still in flight is replaced: only the new one completes.
  virtual void Navigate(const std::string& url) = 0;
  virtual void Navigate2(const std::string& url) = 0;
  /// Cancels the load in progress; no DocumentComplete follows for it.
  virtual void Stop() = 0;

  virtual void setSilent(bool silent) = 0;
  virtual bool Silent() const = 0;
  /// True while a load is in progress.
  virtual bool Busy() const = 0;
  /// The current top-level address (after redirects); "about:blank" after a blank load.
  virtual std::string LocationURL() const = 0;
  /// The current top-level document; never null (empty before the first load).
  virtual HtmlDocument* Document() = 0;

  virtual void setEvents(BrowserEvents events) = 0;

  /// False when the robots.txt this browser has read for the address's host
  /// disallows the address; true while that file is unread or robots.txt is not
  /// respected. A disallowed load completes with a page titled kRobotsBlockedTitle.
  virtual bool robotsAllow(const std::string& url) const {
    (void)url;
    return true;
  }
};

}  // namespace termlynx
