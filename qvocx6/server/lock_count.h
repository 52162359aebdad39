#pragma once

#include <atomic>

namespace qvocx6 {

/// The library's lock count: live objects plus explicit server locks. The only
/// module state changed from any thread, hence atomic.
class LockCount {
 public:
  void add() { count_.fetch_add(1, std::memory_order_relaxed); }
  void remove() { count_.fetch_sub(1, std::memory_order_acq_rel); }
  long value() const { return count_.load(std::memory_order_acquire); }

 private:
  std::atomic<long> count_{0};
};

}  // namespace qvocx6
