// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "termlynx/components/event_loop.h"

namespace termlynx::app {

/// The program's event loop over Qt's: tasks posted from any thread run on the GUI
/// thread, one at a time.
///
/// Handlers never overlap: while one runs (a widget event or a posted task) and it
/// opens a modal dialog, Qt spins a nested loop; tasks that arrive then are held and
/// run, in order, once the outermost handler has returned.
///
/// Sockets are watched with QSocketNotifier and timers are single-shot QTimers; their
/// callbacks run at once, also inside a nested loop, since they only move transfers
/// along and post what the program must see.
class QtEventLoop : public EventLoop {
 public:
  QtEventLoop() = default;
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  void post(std::function<void()> task) override;
  void watchSocket(int socket, int wanted, std::function<void(int ready)> ready) override;
  TimerId startTimer(std::chrono::milliseconds delay, std::function<void()> fire) override;
  void cancelTimer(TimerId id) override;

  /// Runs a handler of a widget event under the same rule.
  void runHandler(const std::function<void()>& handler);

  /// True while a handler or task runs.
  bool inHandler() const { return depth_ > 0; }
  /// Tasks held back until the running handler returns.
  std::size_t held() const { return held_.size(); }

 private:
  void arrive(std::function<void()> task);
  void scheduleFlush();
  void flush();

  struct Watch {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
    std::function<void(int ready)> ready;
  };
  void socketReady(int socket, int readiness);

  QObject context_;  // lives on the GUI thread; queued calls are dropped with it
  std::map<int, std::shared_ptr<Watch>> watches_;
  std::map<TimerId, std::unique_ptr<QTimer>> timers_;
  TimerId lastTimer_ = 0;
  int depth_ = 0;
  bool flushScheduled_ = false;
  std::deque<std::function<void()>> held_;
};

}  // namespace termlynx::app
