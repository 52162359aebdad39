// SPDX-License-Identifier: LGPL-3.0-or-later
// The C library's allocation functions, counted: each passes to glibc's own and
// adds or takes off the usable size of the block it gives or frees.
#include "heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

#if defined(__SANITIZE_ADDRESS__)
#define QVOCX6_HEAP_UNCOUNTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVOCX6_HEAP_UNCOUNTED 1
#endif
#endif

namespace {

// Signed: blocks the loader gave out before these functions took over may be freed.
std::atomic<long long> live{0};
std::atomic<long long> peak{0};
std::atomic<std::size_t> blocks{0};

}  // namespace

namespace qvocx6::test {

bool HeapCounter::counting() {
#ifdef QVOCX6_HEAP_UNCOUNTED
  return false;
#else
  return true;
#endif
}

HeapCounter::HeapCounter()
    : start_(live.load(std::memory_order_relaxed)),
      startAllocations_(blocks.load(std::memory_order_relaxed)) {
  peak.store(start_, std::memory_order_relaxed);
}

std::size_t HeapCounter::peakAbove() const {
  const long long top = peak.load(std::memory_order_relaxed);
  return top > start_ ? static_cast<std::size_t>(top - start_) : 0;
}

std::size_t HeapCounter::allocations() const {
  return blocks.load(std::memory_order_relaxed) - startAllocations_;
}

}  // namespace qvocx6::test

#ifndef QVOCX6_HEAP_UNCOUNTED

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

long long usable(void* block) {
  return block ? static_cast<long long>(malloc_usable_size(block)) : 0;
}

void* gained(void* block) {
  if (!block) return block;
  const long long size = usable(block);
  const long long now = live.fetch_add(size, std::memory_order_relaxed) + size;
  blocks.fetch_add(1, std::memory_order_relaxed);
  long long top = peak.load(std::memory_order_relaxed);
  while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
  }
  return block;
}

void lost(void* block) {
  live.fetch_sub(usable(block), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  return gained(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
  return gained(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
  // Counted as a free of the old block and an allocation of the new one.
  const long long before = usable(block);
  void* moved = __libc_realloc(block, size);
  if (moved || size == 0) {
    live.fetch_sub(before, std::memory_order_relaxed);
    gained(moved);
  }
  return moved;
}

void free(void* block) {
  lost(block);
  __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return gained(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return gained(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = gained(__libc_memalign(alignment, size));
  if (!block && size != 0) return ENOMEM;
  *out = block;
  return 0;
}

}  // extern "C"

#endif
