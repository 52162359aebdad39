#include "plain_event_loop.h"

#include <utility>

namespace termlynx {

void PlainEventLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

std::size_t PlainEventLoop::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

// Takes the front task and runs it outside the lock, so that it may post more.
bool PlainEventLoop::runOne(std::unique_lock<std::mutex>& lock) {
  if (tasks_.empty()) return false;
  auto task = std::move(tasks_.front());
  tasks_.pop_front();
  lock.unlock();
  task();
  lock.lock();
  return true;
}

void PlainEventLoop::drain() {
  std::unique_lock lock(mutex_);
  while (runOne(lock)) {
  }
}

bool PlainEventLoop::runUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(mutex_);
  for (;;) {
    while (runOne(lock)) {
    }
    lock.unlock();
    const bool finished = done();
    lock.lock();
    if (finished && tasks_.empty()) return true;
    if (!tasks_.empty()) continue;
    // Wake at least every 50 ms to ask `done` again: its state may change without a post.
    const auto wakeAt =
        std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
    wake_.wait_until(lock, wakeAt, [this] { return !tasks_.empty(); });
    if (tasks_.empty() && std::chrono::steady_clock::now() >= deadline) return false;
  }
}

}  // namespace termlynx
