#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine_settings.h"
#include "termlynx/components/browser.h"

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

/// Runs one browser's transfers on a thread of its own with libcurl. One easy handle
/// serves every request, so connections and cookies are kept from load to load.
/// Starting a request replaces the one in flight; cancel() drops it. Callbacks run on
/// the worker thread; the caller hands them on to its loop.
class TransferWorker {
 public:
  struct Callbacks {
    std::function<void(uint64_t id, int64_t received, int64_t announced)> progress;
    std::function<void(uint64_t id, TransferResult result)> done;
  };

  TransferWorker(EngineSettings settings, Callbacks callbacks);
  ~TransferWorker();
  TransferWorker(const TransferWorker&) = delete;
  TransferWorker& operator=(const TransferWorker&) = delete;

  void start(uint64_t id, NavigationRequest request);
  void cancel();

 private:
  struct Command {
    bool cancel = false;
    std::optional<std::pair<uint64_t, NavigationRequest>> start;
  };
  void run();

  const EngineSettings settings_;
  const Callbacks callbacks_;
  std::mutex mutex_;
  Command pending_;
  bool quit_ = false;
  void* multi_ = nullptr;  // CURLM, owned by the worker
  std::thread thread_;
};

}  // namespace termlynx
