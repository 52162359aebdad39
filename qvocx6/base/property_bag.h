// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/export.h"
#include "qvocx6/base/status.h"
#include "qvocx6/base/variant.h"

namespace qvocx6 {

/// Named values a component saves itself into, as a host's form file holds them.
class QVOCX6_EXPORT PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  /// Reads the entry `name` converted to `type` (VarType::Variant: as stored).
  /// kEntryNotFound when the bag has no such entry.
  [[nodiscard]] virtual Status read(std::string_view name, VarType type, Variant& out) = 0;
  [[nodiscard]] virtual Status write(std::string_view name, const Variant& value) = 0;
};

/// A property bag in memory, keeping entries in the order written. Names compare
/// without regard to case; a name written twice is listed twice and read from its
/// first entry. Objects are kept as objects. A read finds its entry in logarithmic
/// time through an index of entry numbers sorted by name, brought up to date by the
/// first read after writes.
class QVOCX6_EXPORT MemoryPropertyBag : public PropertyBag {
 public:
  struct Entry {
    std::string name;
    Variant value;
  };

  [[nodiscard]] Status read(std::string_view name, VarType type, Variant& out) override;
  [[nodiscard]] Status write(std::string_view name, const Variant& value) override;

  const std::vector<Entry>& entries() const { return entries_; }
  void clear();
  /// Makes room for `count` entries in all, so a reader that knows how many follow
  /// holds no more than they take.
  void reserve(std::size_t count) { entries_.reserve(count); }

  /// Names the last read compared, so growth can be checked by count.
  std::size_t lastReadComparisons() const { return comparisons_; }

 private:
  // Sorts the entries written since the last read into the index.
  void updateIndex();

  std::vector<Entry> entries_;
  // Entry numbers ordered by lower-cased name, then by number (the first entry of a
  // name comes first); covers entries_[0, index_.size()).
  std::vector<std::uint32_t> index_;
  std::size_t comparisons_ = 0;
};

}  // namespace qvocx6
