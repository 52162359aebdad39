// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qvocx6::awk {

/// The instructions the byte searches use. `plain` is the portable byte loop; the wider
/// levels must find exactly what it finds.
enum class SearchLevel : std::uint8_t { plain, sse2, avx2 };

/// The widest level this processor runs, found once at run time: AVX2 (used with BMI1 and
/// POPCNT) only where the processor and the system support them, SSE2 on every other amd64
/// machine, plain elsewhere.
SearchLevel bestSearchLevel();

/// A small set of bytes searched for together: a table for the plain loop and the list
/// of bytes for the vector compares.
class ByteSet {
 public:
  /// The most bytes the vector searches compare against; larger sets use the plain loop.
  static constexpr std::size_t kMaxVectorBytes = 8;

  ByteSet() = default;
  void add(unsigned char c);
  bool contains(unsigned char c) const { return table_[c]; }
  /// True when the vector searches can take this set.
  bool vectorisable() const { return count_ <= kMaxVectorBytes; }
  std::size_t size() const { return count_; }
  unsigned char byte(std::size_t i) const { return bytes_[i]; }

 private:
  std::array<bool, 256> table_{};
  std::array<unsigned char, kMaxVectorBytes> bytes_{};
  std::size_t count_ = 0;
};

/// First byte of [p, end) that belongs to `set`, or `end`. The bytes of [begin, p) may be
/// read too (none outside [begin, end) is), so a short rest of a text is one block.
const char* findFirstOf(const char* begin, const char* p, const char* end, const ByteSet& set,
                        SearchLevel level);

/// Where a field of [p, end) split at every `sep` byte begins and ends.
struct FieldBounds {
  const char* begin;  // nullptr when the text has fewer fields
  const char* end;
};

/// Field `i` (1-based) of [p, end) split at every `sep` byte: after the (i - 1)th `sep`,
/// up to the next one or `end`. Found with one pass of block compares whose bit masks
/// are counted, instead of a search per separator.
FieldBounds nthField(const char* p, const char* end, char sep, std::size_t i, SearchLevel level);

/// Where `indexByte` stopped: it wrote `count` positions, those of every `c` byte of
/// [p, stop).
struct ByteIndex {
  std::size_t count;
  const char* stop;
};

/// Writes to `out` the offsets from `base` of the `c` bytes of [p, end), in order, at most
/// `capacity` of them, and stops early rather than leave one out: every `c` byte before
/// `stop` is listed. Reading a file's line ends a block at a time this way costs a few
/// instructions per line instead of a search call per line.
ByteIndex indexByte(const char* p, const char* end, char c, const char* base, std::uint32_t* out,
                    std::size_t capacity, SearchLevel level);

}  // namespace qvocx6::awk
