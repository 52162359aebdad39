// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/engine/background_worker.h"

#include <utility>

namespace termlynx {

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  // If quit_ was seen while a job still waited, that job never runs; it and any unreleased objects
  // are destroyed here, on the destroying thread.
  waiting_ = nullptr;
  released_.clear();
}

void BackgroundWorker::run(std::function<void()> job) {
  std::function<void()> dropped;  // destroyed outside the lock
  {
    std::lock_guard lock(mutex_);
    // Only a job not yet taken is replaced; loop() moves a job out of waiting_ before running it,
    // so the running one continues.
    dropped = std::exchange(waiting_, std::move(job));
    // The thread starts lazily; doing this under the lock keeps concurrent run() and release()
    // calls from starting two threads.
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  }
  wake_.notify_one();
}

void BackgroundWorker::release(std::shared_ptr<void> object) {
  {
    std::lock_guard lock(mutex_);
    released_.push_back(std::move(object));
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  }
  wake_.notify_one();
}

void BackgroundWorker::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || waiting_ || !released_.empty(); });
    if (quit_) return;
    // Both are taken under the lock, then released and run without it, so run() and release()
    // never block on that work.
    std::vector<std::shared_ptr<void>> released = std::exchange(released_, {});
    std::function<void()> job = std::exchange(waiting_, nullptr);
    lock.unlock();
    released.clear();
    if (job) job();
    job = nullptr;  // what the job holds goes on this thread, outside the lock
    lock.lock();
  }
}

}  // namespace termlynx
