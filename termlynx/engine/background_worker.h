// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace termlynx {

/// A thread for heavy work that must not hold up the event loop (parsing a very
/// large page). It starts with the first job and runs one job at a time; a job that
/// still waits when a newer one arrives is dropped, since only the newest result is
/// wanted. A job hands its result back by posting to the loop. Objects handed to
/// release() are destroyed there, in order, none dropped (freeing a large tree takes
/// long too). The destructor waits for the running job and releases what is left.
class BackgroundWorker {
 public:
  BackgroundWorker() = default;
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  void run(std::function<void()> job);
  void release(std::shared_ptr<void> object);

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::function<void()> waiting_;
  std::vector<std::shared_ptr<void>> released_;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace termlynx
