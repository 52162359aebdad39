#include "qt_event_loop.h"

#include <QMetaObject>

namespace termlynx::app {

void QtEventLoop::post(std::function<void()> task) {
  // Queued: runs on the context's (GUI) thread, never inside the caller.
  QMetaObject::invokeMethod(
      &context_, [this, task = std::move(task)]() mutable { arrive(std::move(task)); },
      Qt::QueuedConnection);
}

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

void QtEventLoop::scheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QMetaObject::invokeMethod(
      &context_, [this] { flush(); }, Qt::QueuedConnection);
}

void QtEventLoop::flush() {
  flushScheduled_ = false;
  while (depth_ == 0 && !held_.empty()) {
    std::function<void()> task = std::move(held_.front());
    held_.pop_front();
    runHandler(task);
  }
}

}  // namespace termlynx::app
