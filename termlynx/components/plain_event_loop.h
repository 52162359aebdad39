#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "event_loop.h"

namespace termlynx {

/// An event loop without a window system, for the headless runner and the tests.
/// Tasks posted from any thread run on the thread that calls run().
class PlainEventLoop : public EventLoop {
 public:
  void post(std::function<void()> task) override;

  /// Runs tasks until `done()` holds with no task queued, or until `timeout` has
  /// passed. Returns false on the time bound. `done` is asked on the loop's thread
  /// whenever the queue is empty; work running elsewhere wakes the loop by posting.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  /// Runs the tasks queued now and those they queue, without waiting for more.
  void drain();
  /// Tasks waiting to run.
  std::size_t pending() const;

 private:
  bool runOne(std::unique_lock<std::mutex>& lock);
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace termlynx
