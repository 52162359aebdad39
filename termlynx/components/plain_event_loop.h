// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "termlynx/components/event_loop.h"

namespace termlynx {

/// An event loop without a window system, for the headless runner and the tests.
/// Tasks posted from any thread run on the thread that calls runUntil(); sockets are
/// watched with poll() and timers kept in order of their deadlines.
class PlainEventLoop : public EventLoop {
 public:
  PlainEventLoop();
  ~PlainEventLoop() override;
  PlainEventLoop(const PlainEventLoop&) = delete;
  PlainEventLoop& operator=(const PlainEventLoop&) = delete;

  void post(std::function<void()> task) override;
  void watchSocket(int socket, int wanted, std::function<void(int ready)> ready) override;
  TimerId startTimer(std::chrono::milliseconds delay, std::function<void()> fire) override;
  void cancelTimer(TimerId id) override;

  /// Runs tasks, timers and socket callbacks until `done()` holds with no task
  /// queued, or until `timeout` has passed. Returns false on the time bound. `done`
  /// is asked on the loop's thread whenever the queue is empty, and at least every
  /// 50 ms, since its state may change without a post.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  /// Runs the tasks queued now and those they queue, without waiting for more.
  void drain();
  /// Tasks waiting to run.
  std::size_t pending() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    Clock::time_point deadline;
    std::function<void()> fire;
  };
  struct Watch {
    int wanted = 0;
    std::function<void(int ready)> ready;
  };

  bool runOne();
  void fireDueTimers();
  /// Waits in poll() until a socket is ready, a task is posted or `until` comes.
  void waitForEvents(Clock::time_point until);

  mutable std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool sleeping_ = false;     // the loop waits in poll(): a post must wake it
  bool wakeWritten_ = false;  // a byte waits in the wake pipe
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  // Loop thread only.
  std::map<int, Watch> watches_;
  std::map<TimerId, Timer> timers_;
  TimerId lastTimer_ = 0;
};

}  // namespace termlynx
