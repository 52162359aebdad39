// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/qt_event_loop.h"

#include <QMetaObject>
#include <algorithm>

namespace termlynx::app {

// Every posted task passes through arrive, so it is held rather than run while a handler is still
// running.
void QtEventLoop::post(std::function<void()> task) {
  // Queued: runs on the context's (GUI) thread, never inside the caller.
  QMetaObject::invokeMethod(
      &context_, [this, task = std::move(task)]() mutable { arrive(std::move(task)); },
      Qt::QueuedConnection);
}

// Disabling first means no notifier can deliver a signal while the watches are torn down.
QtEventLoop::~QtEventLoop() {
  for (auto& entry : watches_) {
    // Notifiers go with their watch; none fires during destruction.
    if (entry.second->read) entry.second->read->setEnabled(false);
    if (entry.second->write) entry.second->write->setEnabled(false);
  }
}

// wanted is a mask of kSocketRead and kSocketWrite; 0 or an empty callback removes the watch.
// Calling again replaces the callback. A direction no longer wanted is disabled but kept, so a
// later call can enable it again.
void QtEventLoop::watchSocket(int socket, int wanted, std::function<void(int ready)> ready) {
  auto it = watches_.find(socket);
  if (wanted == 0 || !ready) {
    if (it == watches_.end()) return;
    // A notifier may be the one whose signal runs now: it is disabled at once and
    // deleted once control is back in the loop.
    for (auto* notifier : {it->second->read.release(), it->second->write.release()}) {
      if (!notifier) continue;
      notifier->setEnabled(false);
      notifier->deleteLater();
    }
    watches_.erase(it);
    return;
  }
  // Watches are held by shared_ptr so socketReady can keep one alive while its callback runs.
  if (it == watches_.end()) it = watches_.emplace(socket, std::make_shared<Watch>()).first;
  Watch& watch = *it->second;
  watch.ready = std::move(ready);
  auto arm = [&](std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type,
                 int flag) {
    if (!(wanted & flag)) {
      if (notifier) notifier->setEnabled(false);
      return;
    }
    if (!notifier) {
      // Each direction gets one notifier for the watch's life. Its lambda looks the socket up by
      // number, so a removed watch receives no further calls.
      notifier = std::make_unique<QSocketNotifier>(socket, type);
      QObject::connect(notifier.get(), &QSocketNotifier::activated, &context_,
                       [this, socket, flag] { socketReady(socket, flag); });
    }
    notifier->setEnabled(true);
  };
  arm(watch.read, QSocketNotifier::Read, kSocketRead);
  arm(watch.write, QSocketNotifier::Write, kSocketWrite);
}

void QtEventLoop::socketReady(int socket, int readiness) {
  auto it = watches_.find(socket);
  if (it == watches_.end()) return;
  std::shared_ptr<Watch> keep = it->second;  // the callback may end its own watch
  // The callback is copied, so a watchSocket call inside it that replaces or removes the watch
  // cannot destroy the function that is running.
  std::function<void(int)> ready = keep->ready;
  ready(readiness);
}

// Ids count up from 1 and are not reused. Negative delays become 0. The entry is erased before
// fire runs, so cancelling that id inside fire does nothing. The QTimer is deleted later because
// its own signal is still being delivered.
EventLoop::TimerId QtEventLoop::startTimer(std::chrono::milliseconds delay,
                                           std::function<void()> fire) {
  const TimerId id = ++lastTimer_;
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &QTimer::timeout, &context_, [this, id, fire = std::move(fire)] {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.release()->deleteLater();
    timers_.erase(it);
    fire();
  });
  timer->start(std::max(delay, std::chrono::milliseconds(0)));
  timers_.emplace(id, std::move(timer));
  return id;
}

// An unknown, cancelled or already fired id is ignored.
void QtEventLoop::cancelTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second.release()->deleteLater();
  timers_.erase(it);
}

// depth_ counts handlers running, nested ones included. Held tasks are scheduled only once the
// outermost handler returns.
void QtEventLoop::runHandler(const std::function<void()>& handler) {
  ++depth_;
  handler();
  --depth_;
  if (depth_ == 0 && !held_.empty()) scheduleFlush();
}

void QtEventLoop::arrive(std::function<void()> task) {
  if (depth_ > 0 || !held_.empty()) {
    // Inside a modal's nested loop, or behind tasks already held: keep the order.
    held_.push_back(std::move(task));
    if (depth_ == 0) scheduleFlush();
    return;
  }
  runHandler(task);
}

// flushScheduled_ keeps at most one flush queued at a time.
void QtEventLoop::scheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QMetaObject::invokeMethod(
      &context_, [this] { flush(); }, Qt::QueuedConnection);
}

// Tasks held while one of these tasks runs join the same queue. This loop picks them up after it
// returns, in arrival order.
void QtEventLoop::flush() {
  flushScheduled_ = false;
  while (depth_ == 0 && !held_.empty()) {
    std::function<void()> task = std::move(held_.front());
    held_.pop_front();
    runHandler(task);
  }
}

}  // namespace termlynx::app
