#include "background_worker.h"

#include <utility>

namespace termlynx {

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    waiting_ = nullptr;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::run(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  }
  wake_.notify_one();
}

void BackgroundWorker::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || waiting_; });
    if (quit_) return;
    std::function<void()> job = std::exchange(waiting_, nullptr);
    lock.unlock();
    job();
    job = nullptr;  // what the job holds goes on this thread, outside the lock
    lock.lock();
  }
}

}  // namespace termlynx
