// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace termlynx {

/// What a watched socket waits for, and what it is ready for (bit flags).
enum SocketReadiness : int {
  kSocketRead = 1,
  kSocketWrite = 2,
};

/// The loop that runs every handler of the program, one at a time, on one thread.
/// The logic sees it only through this interface; the window uses Qt's loop, the
/// headless runner and the tests a plain loop (PlainEventLoop).
///
/// Besides tasks, the loop watches sockets and runs one-shot timers, so that network
/// transfers run on the loop's thread without a thread of their own. Socket and
/// timer callbacks are the engine's plumbing: they may run while a handler waits in
/// a nested loop (a modal dialog), so they must not run program handlers themselves;
/// they post tasks for that.
class EventLoop {
 public:
  using TimerId = uint64_t;

  virtual ~EventLoop() = default;

  /// Queues a task to run later on the loop's thread. Safe to call from any thread.
  virtual void post(std::function<void()> task) = 0;

  /// Watches `socket` for `wanted` (kSocketRead | kSocketWrite) and calls `ready`
  /// with what it is ready for, on the loop's thread, as often as it stays ready. A
  /// later call for the same socket replaces the watch; `wanted` 0 ends it. The
  /// callback may change any watch, its own included. Loop thread only.
  virtual void watchSocket(int socket, int wanted, std::function<void(int ready)> ready) = 0;

  /// Calls `fire` once on the loop's thread after `delay` (0: at the next turn).
  /// Loop thread only.
  virtual TimerId startTimer(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
  /// Cancels a timer that has not fired; unknown ids are ignored.
  virtual void cancelTimer(TimerId id) = 0;
};

}  // namespace termlynx
