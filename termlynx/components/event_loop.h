#pragma once

#include <functional>

namespace termlynx {

/// The loop that runs every handler of the program, one at a time, on one thread.
/// The logic sees it only through this interface; the window uses Qt's loop, the
/// headless runner and the tests a plain loop (PlainEventLoop).
class EventLoop {
 public:
  virtual ~EventLoop() = default;

  /// Queues a task to run later on the loop's thread. Safe to call from any thread.
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace termlynx
