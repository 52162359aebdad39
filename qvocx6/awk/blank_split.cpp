// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/blank_split.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qvocx6::awk {

namespace {

// The bits of up to 64 bytes from `at`: bit k for the byte at + k.
struct Window {
  std::uint64_t separators;  // bytes of the set, spaces included
  std::uint64_t nonBlanks;   // bytes before the text's end that are no space
};

// Loads the window at `at` (at < end); may read any byte of [text, end), none outside.
using WindowLoader = Window (*)(const char* text, const char* at, const char* end,
                                const ByteSet& set);

// Walks the text by the window's bits: where the next blank run ends and where the next
// separator is, loading the next window only when a question goes past this one. The
// questions move forward only, never before the window.
class BlankWalk {
 public:
  BlankWalk(const char* text, const char* end, const ByteSet& set, WindowLoader load)
      : text_(text), end_(end), set_(set), load_(load), at_(text) {
    if (text < end) window_ = load_(text_, at_, end_, set_);
  }

  // The first byte from `x` that is no space, or end.
  const char* pastBlanks(const char* x) { return first<false>(x); }
  // The first separator byte from `x`, or end.
  const char* nextSeparator(const char* x) { return first<true>(x); }
  bool isSeparator(const char* x) const { return set_.contains(static_cast<unsigned char>(*x)); }

 private:
  template <bool Separator>
  const char* first(const char* x) {
    while (x < end_) {
      const auto offset = static_cast<std::size_t>(x - at_);
      if (offset >= 64) {
        at_ = x;
        window_ = load_(text_, at_, end_, set_);
        continue;
      }
      const std::uint64_t bits = (Separator ? window_.separators : window_.nonBlanks) >> offset;
      if (bits != 0) return x + __builtin_ctzll(bits);
      x = at_ + 64;
    }
    return end_;
  }

  const char* text_;
  const char* end_;
  const ByteSet& set_;
  WindowLoader load_;
  const char* at_;
  Window window_{};
};

// The window of `n` bytes (1..64) from its separator and blank bits.
Window makeWindow(std::uint64_t separators, std::uint64_t blanks, int n) {
  const std::uint64_t inText = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  return {separators, ~blanks & inText};
}

// The portable loader: the window's bytes one at a time.
Window windowPlain(const char*, const char* at, const char* end, const ByteSet& set) {
  const auto n = static_cast<int>(end - at < 64 ? end - at : 64);
  std::uint64_t separators = 0;
  std::uint64_t blanks = 0;
  for (int k = 0; k < n; ++k) {
    const auto c = static_cast<unsigned char>(at[k]);
    if (set.contains(c) || c == ' ') separators |= std::uint64_t{1} << k;
    if (c == ' ') blanks |= std::uint64_t{1} << k;
  }
  return makeWindow(separators, blanks, n);
}

#if defined(__x86_64__)

// The bytes of the set, and the space, as vectors to compare blocks with; built once per
// window.
struct NeedlesSse2 {
  explicit NeedlesSse2(const ByteSet& set) : count(set.size()) {
    for (std::size_t k = 0; k < count; ++k)
      bytes[k] = _mm_set1_epi8(static_cast<char>(set.byte(k)));
  }
  __m128i bytes[ByteSet::kMaxVectorBytes];
  std::size_t count;
  __m128i space = _mm_set1_epi8(' ');
};

struct NeedlesAvx2 {
  __attribute__((target("avx2"))) explicit NeedlesAvx2(const ByteSet& set) : count(set.size()) {
    for (std::size_t k = 0; k < count; ++k)
      bytes[k] = _mm256_set1_epi8(static_cast<char>(set.byte(k)));
    space = _mm256_set1_epi8(' ');
  }
  __m256i bytes[ByteSet::kMaxVectorBytes];
  std::size_t count;
  __m256i space;
};

// Adds the separator and blank bits of the block at `from` to a window, the block's bit j
// becoming the window's bit j + shift: a block may start before the window (its earlier
// bytes shifted out) or overlap the one before (shared bytes give the same bits twice).
struct WindowBits {
  std::uint64_t separators = 0;
  std::uint64_t blanks = 0;
  void add(unsigned separatorBits, unsigned blankBits, int shift) {
    if (shift >= 0) {
      separators |= std::uint64_t{separatorBits} << shift;
      blanks |= std::uint64_t{blankBits} << shift;
    } else {
      separators |= std::uint64_t{separatorBits} >> -shift;
      blanks |= std::uint64_t{blankBits} >> -shift;
    }
  }
};

void addSse2(WindowBits& w, const NeedlesSse2& needles, const char* from, int shift) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i blanks = _mm_cmpeq_epi8(block, needles.space);
  __m128i hits = blanks;
  for (std::size_t k = 0; k < needles.count; ++k)
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, needles.bytes[k]));
  w.add(static_cast<unsigned>(_mm_movemask_epi8(hits)),
        static_cast<unsigned>(_mm_movemask_epi8(blanks)), shift);
}

__attribute__((target("avx2"))) void addAvx2(WindowBits& w, const NeedlesAvx2& needles,
                                             const char* from, int shift) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  const __m256i blanks = _mm256_cmpeq_epi8(block, needles.space);
  __m256i hits = blanks;
  for (std::size_t k = 0; k < needles.count; ++k)
    hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(block, needles.bytes[k]));
  w.add(static_cast<unsigned>(_mm256_movemask_epi8(hits)),
        static_cast<unsigned>(_mm256_movemask_epi8(blanks)), shift);
}

// The window's bytes [at, at + n) in blocks of 16: whole blocks from `at`, then the block
// that ends at the window's end; a window shorter than a block is the block that ends at
// the text's end when the text is that long, else bytes one at a time.
Window windowSse2(const char* text, const char* at, const char* end, const ByteSet& set) {
  const auto n = static_cast<int>(end - at < 64 ? end - at : 64);
  if (n < 16 && end - text < 16) return windowPlain(text, at, end, set);
  const NeedlesSse2 needles(set);
  WindowBits w;
  if (n >= 16) {
    for (int k = 0; k + 16 <= n; k += 16) addSse2(w, needles, at + k, k);
    addSse2(w, needles, at + n - 16, n - 16);
  } else {
    addSse2(w, needles, end - 16, n - 16);
  }
  return makeWindow(w.separators, w.blanks, n);
}

// The same in blocks of 32: two at most, the second ending at the window's end; a window
// shorter than 32 bytes in a text shorter than 32 goes in blocks of 16.
__attribute__((target("avx2"))) Window windowAvx2(const char* text, const char* at, const char* end,
                                                  const ByteSet& set) {
  const auto n = static_cast<int>(end - at < 64 ? end - at : 64);
  if (n < 32 && end - text < 32) return windowSse2(text, at, end, set);
  const NeedlesAvx2 needles(set);
  WindowBits w;
  if (n >= 32) {
    addAvx2(w, needles, at, 0);
    addAvx2(w, needles, at + n - 32, n - 32);
  } else {
    addAvx2(w, needles, end - 32, n - 32);
  }
  return makeWindow(w.separators, w.blanks, n);
}

#endif

}  // namespace

FieldBounds nthBlankSplitField(const char* text, const char* end, const ByteSet& separators,
                               std::size_t i, SearchLevel level) {
  WindowLoader load = windowPlain;
#if defined(__x86_64__)
  if (level == SearchLevel::avx2) load = windowAvx2;
  if (level == SearchLevel::sse2) load = windowSse2;
#else
  (void)level;
#endif
  BlankWalk walk(text, end, separators, load);
  // The field walk's steps: a field ends at the first separator after its leading spaces;
  // the next one starts past the spaces, at most one other separator and the spaces after.
  const char* p = i == 1 ? walk.pastBlanks(text) : text;
  for (std::size_t k = 1; k < i; ++k) {
    const char* q = walk.nextSeparator(walk.pastBlanks(p));
    if (q == end) return {nullptr, nullptr};
    q = walk.pastBlanks(q);
    if (q < end && walk.isSeparator(q)) ++q;
    p = walk.pastBlanks(q);
  }
  return {p, walk.nextSeparator(p)};
}

}  // namespace qvocx6::awk
