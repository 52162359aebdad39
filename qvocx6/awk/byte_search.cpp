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

}  // namespace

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
