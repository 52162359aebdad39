// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <atomic>

namespace qvocx6 {

/// The library's lock count: live objects plus explicit server locks, counted apart
/// so that a host's unmatched unlock can never cancel a live object. The only module
/// state changed from any thread, hence atomic.
class LockCount {
 public:
  void addObject() { objects_.fetch_add(1, std::memory_order_relaxed); }
  void removeObject() { objects_.fetch_sub(1, std::memory_order_acq_rel); }
  void lockServer() { serverLocks_.fetch_add(1, std::memory_order_relaxed); }
  /// Removes one server lock; false, changing nothing, when none is held.
  bool unlockServer() {
    long held = serverLocks_.load(std::memory_order_relaxed);
    while (held > 0) {
      if (serverLocks_.compare_exchange_weak(held, held - 1, std::memory_order_acq_rel)) {
        return true;
      }
    }
    return false;
  }
  long value() const {
    return objects_.load(std::memory_order_acquire) + serverLocks_.load(std::memory_order_acquire);
  }

 private:
  std::atomic<long> objects_{0};
  std::atomic<long> serverLocks_{0};
};

}  // namespace qvocx6
