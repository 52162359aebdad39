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

// Both vector searches compare whole blocks against every byte of the set. The rest
// shorter than a block is loaded as the block that ends at `end` when the text from
// `begin` is that long, its bits for the bytes before `p` shifted out: no byte outside
// [begin, end) is read, and the search for the end of a line's next field (often shorter
// than a block) is one block compare instead of a byte loop.

unsigned setMaskSse2(const char* at, const __m128i* wanted, std::size_t n) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i hits = _mm_cmpeq_epi8(block, wanted[0]);
  for (std::size_t i = 1; i < n; ++i) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wanted[i]));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

__attribute__((target("avx2"))) unsigned setMaskAvx2(const char* at, const __m256i* wanted,
                                                     std::size_t n) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  __m256i hits = _mm256_cmpeq_epi8(block, wanted[0]);
  for (std::size_t i = 1; i < n; ++i)
    hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(block, wanted[i]));
  return static_cast<unsigned>(_mm256_movemask_epi8(hits));
}

const char* findSse2(const char* begin, const char* p, const char* end, const ByteSet& set) {
  __m128i wanted[ByteSet::kMaxVectorBytes];
  const std::size_t n = set.size();
  for (std::size_t i = 0; i < n; ++i) wanted[i] = _mm_set1_epi8(static_cast<char>(set.byte(i)));
  for (; end - p >= 16; p += 16)
    if (const unsigned mask = setMaskSse2(p, wanted, n); mask != 0) return p + __builtin_ctz(mask);
  if (p < end && end - begin >= 16) {
    const unsigned mask = setMaskSse2(end - 16, wanted, n) >> (16 - (end - p));
    return mask != 0 ? p + __builtin_ctz(mask) : end;
  }
  return findPlain(p, end, set);
}

__attribute__((target("avx2"))) const char* findAvx2(const char* begin, const char* p,
                                                     const char* end, const ByteSet& set) {
  __m256i wanted[ByteSet::kMaxVectorBytes];
  const std::size_t n = set.size();
  for (std::size_t i = 0; i < n; ++i) wanted[i] = _mm256_set1_epi8(static_cast<char>(set.byte(i)));
  for (; end - p >= 32; p += 32)
    if (const unsigned mask = setMaskAvx2(p, wanted, n); mask != 0) return p + __builtin_ctz(mask);
  if (p < end && end - begin >= 32) {
    const unsigned mask = setMaskAvx2(end - 32, wanted, n) >> (32 - (end - p));
    return mask != 0 ? p + __builtin_ctz(mask) : end;
  }
  return findSse2(begin, p, end, set);
}

#endif

// Finds field `i` from the separators of consecutive stretches of the text: passes
// i - 1 of them, then the next one ends the field.
class FieldCounter {
 public:
  FieldCounter(const char* text, std::size_t i) : skip_(i - 1), begin_(i == 1 ? text : nullptr) {}
  // Takes the separators flagged in `mask`, bit k for the byte at block + k; true once the
  // field's end is known.
  bool takeMask(const char* block, std::uint64_t mask) {
    if (begin_ == nullptr) {
      for (; mask != 0; mask &= mask - 1) {
        if (--skip_ == 0) {
          begin_ = block + __builtin_ctzll(mask) + 1;
          mask &= mask - 1;
          break;
        }
      }
      if (begin_ == nullptr) return false;
    }
    if (mask == 0) return false;
    end_ = block + __builtin_ctzll(mask);
    return true;
  }
  // The plain loop over the rest of the text.
  FieldBounds finish(const char* p, const char* end, char sep) {
    for (; p < end; ++p)
      if (*p == sep && takeMask(p, 1)) return bounds();
    if (begin_ == nullptr) return {nullptr, nullptr};
    return {begin_, end};
  }
  FieldBounds bounds() const { return {begin_, end_}; }

 private:
  std::size_t skip_;  // separators still to pass before the field begins
  const char* begin_;
  const char* end_ = nullptr;
};

#if defined(__x86_64__)

// The separator bits of the 16 or 32 bytes at `at`.
unsigned maskSse2(const char* at, char c) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
}

__attribute__((target("avx2"))) unsigned maskAvx2(const char* at, char c) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8(c))));
}

// The separator bits of the `n` bytes at `p`, one to two blocks long, from two block loads,
// the second ending where the n bytes end: bytes the two share give the same bit twice, so
// no byte outside [p, p + n) is read and none is left out. A line of up to two blocks is
// then one mask, and where its field lies does not decide a branch per block.
std::uint64_t twoBlockMaskSse2(const char* p, std::size_t n, char c) {
  return maskSse2(p, c) | (std::uint64_t{maskSse2(p + n - 16, c)} << (n - 16));
}

__attribute__((target("avx2"))) std::uint64_t twoBlockMaskAvx2(const char* p, std::size_t n,
                                                               char c) {
  return maskAvx2(p, c) | (std::uint64_t{maskAvx2(p + n - 32, c)} << (n - 32));
}

// The rest of [text, end) from `p`, less than 32 bytes: two 16-byte blocks as above, or
// one loaded as the 16 bytes that end at `end` (the text is that long) with the bits for
// the bytes before `p` shifted out; only texts shorter than 16 bytes end in the byte loop.
// Inlined so the counter stays in registers.
[[gnu::always_inline]] inline FieldBounds nthFieldTailSse2(FieldCounter& counter, const char* text,
                                                           const char* p, const char* end,
                                                           char sep) {
  const auto rest = static_cast<std::size_t>(end - p);
  if (rest >= 16) {
    if (counter.takeMask(p, twoBlockMaskSse2(p, rest, sep))) return counter.bounds();
    p = end;
  } else if (rest > 0 && end - text >= 16) {
    if (counter.takeMask(p, maskSse2(end - 16, sep) >> (16 - rest))) return counter.bounds();
    p = end;
  }
  return counter.finish(p, end, sep);
}

FieldBounds nthFieldSse2(const char* text, const char* end, char sep, std::size_t i) {
  FieldCounter counter(text, i);
  const char* p = text;
  for (; end - p >= 32; p += 32)
    if (counter.takeMask(p, twoBlockMaskSse2(p, 32, sep))) return counter.bounds();
  return nthFieldTailSse2(counter, text, p, end, sep);
}

// The same in stretches of two 32-byte blocks; a rest shorter than one is loaded to end
// at `end` likewise, and a text shorter than 32 bytes goes in 16-byte blocks.
__attribute__((target("avx2"))) FieldBounds nthFieldAvx2(const char* text, const char* end,
                                                         char sep, std::size_t i) {
  FieldCounter counter(text, i);
  const char* p = text;
  for (; end - p >= 64; p += 64)
    if (counter.takeMask(p, twoBlockMaskAvx2(p, 64, sep))) return counter.bounds();
  const auto rest = static_cast<std::size_t>(end - p);
  if (rest >= 32) {
    if (counter.takeMask(p, twoBlockMaskAvx2(p, rest, sep))) return counter.bounds();
    return counter.finish(end, end, sep);
  }
  if (rest > 0 && end - text >= 32) {
    if (counter.takeMask(p, maskAvx2(end - 32, sep) >> (32 - rest))) return counter.bounds();
    return counter.finish(end, end, sep);
  }
  return nthFieldTailSse2(counter, text, p, end, sep);
}

#endif

// The plain index over [p, end): stops at the first `c` byte that no longer fits.
ByteIndex indexPlain(const char* p, const char* end, char c, const char* base, std::uint32_t* out,
                     std::size_t count, std::size_t capacity) {
  for (; p < end; ++p) {
    if (*p != c) continue;
    if (count == capacity) return {count, p};
    out[count++] = static_cast<std::uint32_t>(p - base);
  }
  return {count, end};
}

// Appends the positions of the bits of `mask`, for the block at `block`.
inline std::size_t appendBits(unsigned mask, const char* block, const char* base,
                              std::uint32_t* out, std::size_t count) {
  for (; mask != 0; mask &= mask - 1)
    out[count++] = static_cast<std::uint32_t>(block - base + __builtin_ctz(mask));
  return count;
}

#if defined(__x86_64__)

// The vector indexes take a whole block only while the room left holds a block's worth of
// hits, so a block is never half listed; the tail shorter than a block goes to the plain
// loop, which stops exactly where the room ends.

ByteIndex indexSse2(const char* p, const char* end, char c, const char* base, std::uint32_t* out,
                    std::size_t capacity) {
  const __m128i wanted = _mm_set1_epi8(c);
  std::size_t count = 0;
  for (; end - p >= 16; p += 16) {
    if (capacity - count < 16) return {count, p};
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    count = appendBits(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted))), p,
                       base, out, count);
  }
  return indexPlain(p, end, c, base, out, count, capacity);
}

// In stretches of two 32-byte blocks, each listed without a branch on how many line feeds
// it holds (their number varies from line to line, and a mispredicted branch costs more
// than a line's other work): the first four positions are written whatever the count,
// tzcnt giving 64 for a mask run empty, and the count then moves on by the popcount; the
// slots written past it are overwritten later. Only a stretch with more than four goes
// round a loop. Runs only where the processor has BMI1 and POPCNT beside AVX2.
__attribute__((target("avx2,bmi,popcnt"))) ByteIndex indexAvx2(const char* p, const char* end,
                                                               char c, const char* base,
                                                               std::uint32_t* out,
                                                               std::size_t capacity) {
  std::size_t count = 0;
  for (; end - p >= 64; p += 64) {
    if (capacity - count < 64) break;  // the single blocks below fill the room left
    std::uint64_t mask = twoBlockMaskAvx2(p, 64, c);
    const auto hits = static_cast<std::size_t>(_mm_popcnt_u64(mask));
    const auto at = static_cast<std::uint32_t>(p - base);
    std::uint32_t* slot = out + count;
    for (int k = 0; k < 4; ++k) {
      slot[k] = at + static_cast<std::uint32_t>(_tzcnt_u64(mask));
      mask = _blsr_u64(mask);
    }
    for (slot += 4; mask != 0; ++slot) {
      *slot = at + static_cast<std::uint32_t>(_tzcnt_u64(mask));
      mask = _blsr_u64(mask);
    }
    count += hits;
  }
  for (; end - p >= 32; p += 32) {
    if (capacity - count < 32) return {count, p};
    count = appendBits(maskAvx2(p, c), p, base, out, count);
  }
  return indexPlain(p, end, c, base, out, count, capacity);
}

#endif

}  // namespace

ByteIndex indexByte(const char* p, const char* end, char c, const char* base, std::uint32_t* out,
                    std::size_t capacity, SearchLevel level) {
#if defined(__x86_64__)
  if (level == SearchLevel::avx2) return indexAvx2(p, end, c, base, out, capacity);
  if (level == SearchLevel::sse2) return indexSse2(p, end, c, base, out, capacity);
#else
  (void)level;
#endif
  return indexPlain(p, end, c, base, out, 0, capacity);
}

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
  // Every processor with AVX2 has had BMI1 and POPCNT so far, but the AVX2 code uses them
  // too, so all three are asked for.
  static const SearchLevel best = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                                          __builtin_cpu_supports("popcnt")
                                      ? SearchLevel::avx2
                                      : SearchLevel::sse2;
  return best;
#else
  return SearchLevel::plain;
#endif
}

const char* findFirstOf(const char* begin, const char* p, const char* end, const ByteSet& set,
                        SearchLevel level) {
#if defined(__x86_64__)
  if (set.size() > 0 && set.vectorisable()) {
    if (level == SearchLevel::avx2) return findAvx2(begin, p, end, set);
    if (level == SearchLevel::sse2) return findSse2(begin, p, end, set);
  }
#else
  (void)level;
#endif
  return findPlain(p, end, set);
}

}  // namespace qvocx6::awk
