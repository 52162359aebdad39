// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/window_split.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qvocx6::awk {

namespace {

// The bits of up to 64 bytes from `at`: bit k for the byte at + k.
struct Window {
  std::uint64_t separators;    // bytes of the set
  std::uint64_t nonBlanks;     // bytes before the text's end that are no space
  std::uint64_t doubleQuotes;  // the quote bits are loaded only for quote matching
  std::uint64_t singleQuotes;
};

// The bits a loader gathers, block by block.
struct WindowBits {
  std::uint64_t separators = 0;
  std::uint64_t blanks = 0;
  std::uint64_t doubleQuotes = 0;
  std::uint64_t singleQuotes = 0;

  // Adds one block's bits, its bit j becoming bit j + shift: a block may start before the
  // window (its earlier bytes shifted out) or overlap the one before (shared bytes give
  // the same bits twice).
  static void add(std::uint64_t& to, unsigned bits, int shift) {
    to |= shift >= 0 ? std::uint64_t{bits} << shift : std::uint64_t{bits} >> -shift;
  }
  // The window of `n` bytes (1..64).
  Window window(int n) const {
    const std::uint64_t inText = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    return {separators, ~blanks & inText, doubleQuotes, singleQuotes};
  }
};

// Loads the window at `at` (at < end); may read any byte of [text, end), none outside.
using WindowLoader = Window (*)(const char* text, const char* at, const char* end,
                                const ByteSet& set, bool quotes);

// Walks the text by the window's bits, loading the next window only when a question goes
// past this one. The questions move forward only, never before the window.
class WindowWalk {
 public:
  enum Kind { kSeparator, kNonBlank, kSeparatorOrQuote, kDoubleQuote, kSingleQuote };

  WindowWalk(const char* text, const char* end, const ByteSet& set, bool quotes, WindowLoader load)
      : text_(text), end_(end), set_(set), quotes_(quotes), load_(load), at_(text) {
    if (text < end) window_ = load_(text_, at_, end_, set_, quotes_);
  }

  // The first byte from `x` of the kind, or end.
  template <Kind K>
  const char* next(const char* x) {
    while (x < end_) {
      const auto offset = static_cast<std::size_t>(x - at_);
      if (offset >= 64) {
        at_ = x;
        window_ = load_(text_, at_, end_, set_, quotes_);
        continue;
      }
      if (const std::uint64_t found = bits<K>() >> offset; found != 0)
        return x + __builtin_ctzll(found);
      x = at_ + 64;
    }
    return end_;
  }
  bool isSeparator(const char* x) const { return set_.contains(static_cast<unsigned char>(*x)); }

 private:
  template <Kind K>
  std::uint64_t bits() const {
    if constexpr (K == kSeparator) return window_.separators;
    if constexpr (K == kNonBlank) return window_.nonBlanks;
    if constexpr (K == kSeparatorOrQuote)
      return window_.separators | window_.doubleQuotes | window_.singleQuotes;
    if constexpr (K == kDoubleQuote) return window_.doubleQuotes;
    return window_.singleQuotes;
  }

  const char* text_;
  const char* end_;
  const ByteSet& set_;
  bool quotes_;
  WindowLoader load_;
  const char* at_;
  Window window_{};
};

int windowLength(const char* at, const char* end) {
  return static_cast<int>(end - at < 64 ? end - at : 64);
}

// The portable loader: the window's bytes one at a time.
Window windowPlain(const char*, const char* at, const char* end, const ByteSet& set, bool) {
  const int n = windowLength(at, end);
  WindowBits w;
  for (int k = 0; k < n; ++k) {
    const auto c = static_cast<unsigned char>(at[k]);
    const std::uint64_t bit = std::uint64_t{1} << k;
    if (set.contains(c)) w.separators |= bit;
    if (c == ' ') w.blanks |= bit;
    if (c == '"') w.doubleQuotes |= bit;
    if (c == '\'') w.singleQuotes |= bit;
  }
  return w.window(n);
}

#if defined(__x86_64__)

// The bytes compared with: those of the set, the space and the quotes, as vectors built
// once per window.
struct NeedlesSse2 {
  NeedlesSse2(const ByteSet& set, bool quotes) : count(set.size()), quotes(quotes) {
    // The set holds one byte at least (the callers' condition).
    bytes[0] = _mm_set1_epi8(static_cast<char>(set.byte(0)));
    for (std::size_t k = 1; k < count; ++k)
      bytes[k] = _mm_set1_epi8(static_cast<char>(set.byte(k)));
  }
  __m128i bytes[ByteSet::kMaxVectorBytes];
  std::size_t count;
  bool quotes;
};

[[gnu::always_inline]] inline void addSse2(WindowBits& w, const NeedlesSse2& needles,
                                           const char* from, int shift) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  __m128i hits = _mm_cmpeq_epi8(block, needles.bytes[0]);
  for (std::size_t k = 1; k < needles.count; ++k)
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, needles.bytes[k]));
  const auto mask = [&](__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); };
  WindowBits::add(w.separators, mask(hits), shift);
  WindowBits::add(w.blanks, mask(_mm_cmpeq_epi8(block, _mm_set1_epi8(' '))), shift);
  if (needles.quotes) {
    WindowBits::add(w.doubleQuotes, mask(_mm_cmpeq_epi8(block, _mm_set1_epi8('"'))), shift);
    WindowBits::add(w.singleQuotes, mask(_mm_cmpeq_epi8(block, _mm_set1_epi8('\''))), shift);
  }
}

struct NeedlesAvx2 {
  __attribute__((target("avx2"))) NeedlesAvx2(const ByteSet& set, bool quotes)
      : count(set.size()), quotes(quotes) {
    bytes[0] = _mm256_set1_epi8(static_cast<char>(set.byte(0)));
    for (std::size_t k = 1; k < count; ++k)
      bytes[k] = _mm256_set1_epi8(static_cast<char>(set.byte(k)));
  }
  __m256i bytes[ByteSet::kMaxVectorBytes];
  std::size_t count;
  bool quotes;
};

__attribute__((target("avx2"))) unsigned maskAvx2(__m256i v) {
  return static_cast<unsigned>(_mm256_movemask_epi8(v));
}

[[gnu::always_inline]] inline __attribute__((target("avx2"))) void addAvx2(
    WindowBits& w, const NeedlesAvx2& needles, const char* from, int shift) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  __m256i hits = _mm256_cmpeq_epi8(block, needles.bytes[0]);
  for (std::size_t k = 1; k < needles.count; ++k)
    hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(block, needles.bytes[k]));
  WindowBits::add(w.separators, maskAvx2(hits), shift);
  WindowBits::add(w.blanks, maskAvx2(_mm256_cmpeq_epi8(block, _mm256_set1_epi8(' '))), shift);
  if (needles.quotes) {
    WindowBits::add(w.doubleQuotes, maskAvx2(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('"'))),
                    shift);
    WindowBits::add(w.singleQuotes, maskAvx2(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('\''))),
                    shift);
  }
}

// The window's bytes [at, at + n) in blocks of 16: whole blocks from `at`, then the block
// that ends at the window's end; a window shorter than a block is the block that ends at
// the text's end when the text is that long, else bytes one at a time.
Window windowSse2(const char* text, const char* at, const char* end, const ByteSet& set,
                  bool quotes) {
  const int n = windowLength(at, end);
  if (n < 16 && end - text < 16) return windowPlain(text, at, end, set, quotes);
  const NeedlesSse2 needles(set, quotes);
  WindowBits w;
  if (n >= 16) {
    for (int k = 0; k + 16 <= n; k += 16) addSse2(w, needles, at + k, k);
    addSse2(w, needles, at + n - 16, n - 16);
  } else {
    addSse2(w, needles, end - 16, n - 16);
  }
  return w.window(n);
}

// The same in blocks of 32: two at most, the second ending at the window's end; a window
// shorter than 32 bytes in a text shorter than 32 goes in blocks of 16.
__attribute__((target("avx2"))) Window windowAvx2(const char* text, const char* at, const char* end,
                                                  const ByteSet& set, bool quotes) {
  const int n = windowLength(at, end);
  if (n < 32 && end - text < 32) return windowSse2(text, at, end, set, quotes);
  const NeedlesAvx2 needles(set, quotes);
  WindowBits w;
  if (n >= 32) {
    addAvx2(w, needles, at, 0);
    addAvx2(w, needles, at + n - 32, n - 32);
  } else {
    addAvx2(w, needles, end - 32, n - 32);
  }
  return w.window(n);
}

#endif

WindowLoader loaderFor(SearchLevel level) {
#if defined(__x86_64__)
  if (level == SearchLevel::avx2) return windowAvx2;
  if (level == SearchLevel::sse2) return windowSse2;
#else
  (void)level;
#endif
  return windowPlain;
}

}  // namespace

FieldBounds nthBlankSplitField(const char* text, const char* end, const ByteSet& separators,
                               std::size_t i, SearchLevel level) {
  using W = WindowWalk;
  W walk(text, end, separators, false, loaderFor(level));
  // The field walk's steps: a field ends at the first separator after its leading spaces;
  // the next one starts past the spaces, at most one other separator and the spaces after.
  const char* p = i == 1 ? walk.next<W::kNonBlank>(text) : text;
  for (std::size_t k = 1; k < i; ++k) {
    const char* q = walk.next<W::kSeparator>(walk.next<W::kNonBlank>(p));
    if (q == end) return {nullptr, nullptr};
    q = walk.next<W::kNonBlank>(q);
    if (q < end && walk.isSeparator(q)) ++q;
    p = walk.next<W::kNonBlank>(q);
  }
  return {p, walk.next<W::kSeparator>(p)};
}

FieldBounds nthQuotedSplitField(const char* text, const char* end, const ByteSet& separators,
                                std::size_t i, SearchLevel level) {
  using W = WindowWalk;
  W walk(text, end, separators, true, loaderFor(level));
  // A field ends at the first separator outside quotes: a quote found first is jumped to
  // the same quote that closes it, or ends the text when none does.
  const auto fieldEnd = [&](const char* p) {
    for (;;) {
      p = walk.next<W::kSeparatorOrQuote>(p);
      if (p == end || walk.isSeparator(p)) return p;
      const char* close =
          *p == '"' ? walk.next<W::kDoubleQuote>(p + 1) : walk.next<W::kSingleQuote>(p + 1);
      if (close == end) return end;
      p = close + 1;
    }
  };
  const char* p = text;
  for (std::size_t k = 1; k < i; ++k) {
    const char* q = fieldEnd(p);
    if (q == end) return {nullptr, nullptr};
    p = q + 1;  // past the one separator
  }
  return {p, fieldEnd(p)};
}

}  // namespace qvocx6::awk
