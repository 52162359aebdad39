// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/byte_search.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qvocx6::awk {

void ByteSet::add(unsigned char c) {
  if (table_[c]) return;
  table_[c] = true;
  if (count_ < kMaxVectorBytes) bytes_[count_] = c;
  ++count_;
}

namespace {

const char* findPlain(const char* p, const char* end, const ByteSet& set) {
  while (p < end && !set.contains(static_cast<unsigned char>(*p))) ++p;
  return p;
}

#if defined(__x86_64__)

// Both vector searches compare whole blocks against every byte of the set and finish
// the tail shorter than a block with the plain loop, so they never read past `end`.

const char* findSse2(const char* p, const char* end, const ByteSet& set) {
  __m128i wanted[ByteSet::kMaxVectorBytes];
  const std::size_t n = set.size();
  for (std::size_t i = 0; i < n; ++i) wanted[i] = _mm_set1_epi8(static_cast<char>(set.byte(i)));
  while (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_cmpeq_epi8(block, wanted[0]);
    for (std::size_t i = 1; i < n; ++i) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wanted[i]));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
  return findPlain(p, end, set);
}

__attribute__((target("avx2"))) const char* findAvx2(const char* p, const char* end,
                                                      const ByteSet& set) {
  __m256i wanted[ByteSet::kMaxVectorBytes];
  const std::size_t n = set.size();
  for (std::size_t i = 0; i < n; ++i)
    wanted[i] = _mm256_set1_epi8(static_cast<char>(set.byte(i)));
  while (end - p >= 32) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i hits = _mm256_cmpeq_epi8(block, wanted[0]);
    for (std::size_t i = 1; i < n; ++i)
      hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(block, wanted[i]));
    const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(hits));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 32;
  }
  return findSse2(p, end, set);
}

#endif

// Counts separators towards field `i` while a search runs: `seen` separators so far;
// field i begins after separator i - 1 and ends at separator i.
class FieldCounter {
 public:
  FieldCounter(const char* p, std::size_t i) : want_(i - 1), bounds_{want_ == 0 ? p : nullptr, nullptr} {}
  // Takes the separator at `at`; true once the field's end is known.
  bool take(const char* at) {
    if (seen_ == want_) {
      bounds_.end = at;
      return true;
    }
    if (++seen_ == want_) bounds_.begin = at + 1;
    return false;
  }
  // Takes every separator flagged in `mask` for the block at `block`.
  bool takeMask(const char* block, unsigned mask) {
    for (; mask != 0; mask &= mask - 1)
      if (take(block + __builtin_ctz(mask))) return true;
    return false;
  }
  // The plain loop over the rest of the text.
  FieldBounds finish(const char* p, const char* end, char sep) {
    for (; p < end; ++p)
      if (*p == sep && take(p)) return bounds_;
    if (bounds_.begin == nullptr) return {nullptr, nullptr};
    return {bounds_.begin, end};
  }
  const FieldBounds& bounds() const { return bounds_; }

 private:
  std::size_t want_;
  std::size_t seen_ = 0;
  FieldBounds bounds_;
};

#if defined(__x86_64__)

FieldBounds nthFieldSse2(const char* p, const char* end, char sep, std::size_t i) {
  FieldCounter counter(p, i);
  const __m128i wanted = _mm_set1_epi8(sep);
  for (; end - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
    if (counter.takeMask(p, mask)) return counter.bounds();
  }
  return counter.finish(p, end, sep);
}

__attribute__((target("avx2"))) FieldBounds nthFieldAvx2(const char* p, const char* end,
                                                           char sep, std::size_t i) {
  FieldCounter counter(p, i);
  const __m256i wanted = _mm256_set1_epi8(sep);
  for (; end - p >= 32; p += 32) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const auto mask =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, wanted)));
    if (counter.takeMask(p, mask)) return counter.bounds();
  }
  // The tail in one SSE2 block if it is that long, then bytes.
  if (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(sep))));
    if (counter.takeMask(p, mask)) return counter.bounds();
    p += 16;
  }
  return counter.finish(p, end, sep);
}

#endif

}  // namespace

FieldBounds nthField(const char* p, const char* end, char sep, std::size_t i, SearchLevel level) {
#if defined(__x86_64__)
  if (level == SearchLevel::avx2) return nthFieldAvx2(p, end, sep, i);
  if (level == SearchLevel::sse2) return nthFieldSse2(p, end, sep, i);
#else
  (void)level;
#endif
  return FieldCounter(p, i).finish(p, end, sep);
}

SearchLevel bestSearchLevel() {
#if defined(__x86_64__)
  static const SearchLevel best =
      __builtin_cpu_supports("avx2") ? SearchLevel::avx2 : SearchLevel::sse2;
  return best;
#else
  return SearchLevel::plain;
#endif
}

const char* findFirstOf(const char* p, const char* end, const ByteSet& set, SearchLevel level) {
#if defined(__x86_64__)
  if (set.size() > 0 && set.vectorisable()) {
    if (level == SearchLevel::avx2) return findAvx2(p, end, set);
    if (level == SearchLevel::sse2) return findSse2(p, end, set);
  }
#else
  (void)level;
#endif
  return findPlain(p, end, set);
}

}  // namespace qvocx6::awk
