// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>

namespace qvocx6::test {

/// Counts the heap the whole process holds, through every malloc, calloc, realloc,
/// aligned allocation and free (operator new included, and Qt's own containers), so a
/// test can bound the memory an operation takes by its input. The count replaces the
/// C library's allocation functions in the program that links it; under a sanitizer,
/// which replaces them itself, nothing is counted and `counting()` is false.
class HeapCounter {
 public:
  static bool counting();
  /// Starts a measure: the peak is set back to the bytes held now.
  HeapCounter();
  /// Bytes held at the highest point since the measure started, above what was held
  /// when it started.
  std::size_t peakAbove() const;
  /// Blocks allocated since the measure started.
  std::size_t allocations() const;

 private:
  long long start_;
  std::size_t startAllocations_;
};

}  // namespace qvocx6::test
