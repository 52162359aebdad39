// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/components/plain_event_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace termlynx {

PlainEventLoop::PlainEventLoop() {
  int fds[2] = {-1, -1};
  // Without the pipe, posts from other threads are still seen within 50 ms.
  if (pipe(fds) == 0) {
    for (const int fd : fds) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
}

PlainEventLoop::~PlainEventLoop() {
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

void PlainEventLoop::post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  // Only a loop asleep in poll() needs the pipe; a post from a running handler is
  // seen before the loop sleeps again, without a system call.
  if (sleeping_ && !wakeWritten_ && wakeWrite_ >= 0) {
    const char byte = 1;
    wakeWritten_ = write(wakeWrite_, &byte, 1) == 1;
  }
}

std::size_t PlainEventLoop::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

void PlainEventLoop::watchSocket(int socket, int wanted, std::function<void(int ready)> ready) {
  if (wanted == 0 || !ready) {
    watches_.erase(socket);
    return;
  }
  watches_[socket] = Watch{wanted, std::move(ready)};
}

EventLoop::TimerId PlainEventLoop::startTimer(std::chrono::milliseconds delay,
                                              std::function<void()> fire) {
  const TimerId id = ++lastTimer_;
  timers_.emplace(id, Timer{Clock::now() + std::max(delay, std::chrono::milliseconds(0)),
                            std::move(fire)});
  return id;
}

void PlainEventLoop::cancelTimer(TimerId id) {
  timers_.erase(id);
}

// Takes the front task and runs it outside the lock, so that it may post more.
bool PlainEventLoop::runOne() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  task();
  return true;
}

void PlainEventLoop::drain() {
  while (runOne()) {
  }
}

// Timers due now fire in the order of their deadlines; one may cancel another.
void PlainEventLoop::fireDueTimers() {
  const auto now = Clock::now();
  std::vector<std::pair<Clock::time_point, TimerId>> due;
  for (const auto& [id, timer] : timers_)
    if (timer.deadline <= now) due.emplace_back(timer.deadline, id);
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    auto it = timers_.find(entry.second);
    if (it == timers_.end()) continue;
    std::function<void()> fire = std::move(it->second.fire);
    timers_.erase(it);
    fire();
  }
}

void PlainEventLoop::waitForEvents(Clock::time_point until) {
  for (const auto& entry : timers_) until = std::min(until, entry.second.deadline);
  std::vector<pollfd> fds;
  fds.reserve(watches_.size() + 1);
  if (wakeRead_ >= 0) fds.push_back({wakeRead_, POLLIN, 0});
  for (const auto& [socket, watch] : watches_) {
    const short events = static_cast<short>(((watch.wanted & kSocketRead) ? POLLIN : 0) |
                                            ((watch.wanted & kSocketWrite) ? POLLOUT : 0));
    fds.push_back({socket, events, 0});
  }
  {
    std::lock_guard lock(mutex_);
    if (!tasks_.empty()) return;
    sleeping_ = true;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  const int ready = poll(fds.data(), fds.size(),
                         static_cast<int>(std::clamp<long long>(left, 0, 60000)));
  {
    std::lock_guard lock(mutex_);
    sleeping_ = false;
    if (wakeWritten_) {
      char sink[16];
      while (read(wakeRead_, sink, sizeof sink) > 0) {
      }
      wakeWritten_ = false;
    }
  }
  if (ready <= 0) return;
  // A callback may change any watch: each socket's current watch is looked up again.
  for (const pollfd& fd : fds) {
    if (fd.fd == wakeRead_ || fd.revents == 0) continue;
    auto it = watches_.find(fd.fd);
    if (it == watches_.end()) continue;
    if (fd.revents & POLLNVAL) {  // closed while watched: nothing more will come
      watches_.erase(it);
      continue;
    }
    const bool failed = fd.revents & (POLLERR | POLLHUP);
    const int readiness = (((fd.revents & POLLIN) || failed) ? kSocketRead : 0) |
                          (((fd.revents & POLLOUT) || failed) ? kSocketWrite : 0);
    const int reported = readiness & it->second.wanted;
    if (reported == 0) continue;
    std::function<void(int)> callback = it->second.ready;  // may erase its own watch
    callback(reported);
  }
}

bool PlainEventLoop::runUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    while (runOne()) {
    }
    fireDueTimers();
    if (pending() > 0) continue;
    if (done() && pending() == 0) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    waitForEvents(std::min(deadline, now + std::chrono::milliseconds(50)));
  }
}

}  // namespace termlynx
