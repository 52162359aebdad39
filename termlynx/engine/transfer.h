// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "termlynx/components/engine_settings.h"
#include "termlynx/components/browser.h"
#include "termlynx/components/event_loop.h"

namespace termlynx {

/// What one finished transfer produced.
struct TransferResult {
  bool ok = false;           ///< a response arrived (any status)
  long status = 0;           ///< HTTP status of the final response
  std::string effectiveUrl;  ///< final address after redirects (or the one that failed)
  std::string contentType;   ///< the Content-Type header of the final response
  std::string body;          ///< decoded of transfer encodings, at most the size cap
  bool truncated = false;    ///< the body was cut at the size cap
  std::string error;         ///< why no response arrived
};

/// Runs one browser's transfers with libcurl's multi socket interface on the owner's
/// event loop: the loop watches curl's sockets and its timer, so a transfer needs no
/// thread of its own. One easy handle serves every request, so connections and
/// cookies are kept from load to load. Starting a request replaces the one in flight
/// and cancel() drops it, both at once. The callbacks run on the loop's thread, never
/// inside start() or cancel() nor inside a call into curl; every failure, of curl's
/// set-up calls too, ends in `done` with `ok` false.
class Transfer {
 public:
  struct Callbacks {
    std::function<void(uint64_t id, int64_t received, int64_t announced)> progress;
    std::function<void(uint64_t id, TransferResult result)> done;
  };

  Transfer(EventLoop& loop, EngineSettings settings, Callbacks callbacks);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  void start(uint64_t id, const NavigationRequest& request);
  void cancel();

 private:
  struct Handles;
  struct Active;

  void failLater(uint64_t id, std::string url, std::string error);
  void detach();
  void drive(int socket, int readiness);
  void watch(int socket, int what);
  void setTimer(long milliseconds);

  friend struct CurlCallbacks;

  EventLoop& loop_;
  const EngineSettings settings_;
  const Callbacks callbacks_;
  std::set<int> watched_;              // sockets the loop watches for curl
  EventLoop::TimerId timer_ = 0;       // curl's timer, 0 when none is set
  std::unique_ptr<Active> active_;     // the transfer in flight, reached by curl's callbacks
  std::unique_ptr<Handles> handles_;   // curl's handles and the set-up error, if any
  std::shared_ptr<Transfer*> self_;    // posted tasks hold it weakly
};

}  // namespace termlynx
