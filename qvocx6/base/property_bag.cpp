// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/property_bag.h"

#include <algorithm>

#include "qvocx6/base/ascii_case.h"

namespace qvocx6 {
namespace {

// Orders names as their lower-cased bytes do; -1, 0 or 1.
int compareIgnoringCase(std::string_view a, std::string_view b) {
  // Compares only up to the shorter length; a name that is a prefix of the other sorts first, so
  // "Ab" before "abc" gives -1.
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(asciiLower(a[i]));
    const auto y = static_cast<unsigned char>(asciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

void MemoryPropertyBag::clear() {
  entries_.clear();
  index_.clear();
}

void MemoryPropertyBag::updateIndex() {
  // The index already covers entries [0, sorted); only entries written since then still need to be
  // placed.
  const std::size_t sorted = index_.size();
  if (sorted == entries_.size()) return;
  const auto before = [this](std::uint32_t a, std::uint32_t b) {
    const int c = compareIgnoringCase(entries_[a].name, entries_[b].name);
    // Equal names are ordered by entry number, so lower_bound lands on the first entry written
    // under a name.
    return c != 0 ? c < 0 : a < b;
  };
  for (std::size_t i = sorted; i < entries_.size(); ++i) {
    index_.push_back(static_cast<std::uint32_t>(i));
  }
  const auto mid = index_.begin() + static_cast<std::ptrdiff_t>(sorted);
  // The new tail is sorted on its own and then merged, so a read after a few writes does not
  // re-sort the whole index.
  std::sort(mid, index_.end(), before);
  std::inplace_merge(index_.begin(), mid, index_.end(), before);
}

Status MemoryPropertyBag::read(std::string_view name, VarType type, Variant& out) {
  updateIndex();
  // Reset on every read, so lastReadComparisons reports only this lookup.
  comparisons_ = 0;
  const auto it = std::lower_bound(index_.begin(), index_.end(), name,
                                   [this](std::uint32_t e, std::string_view key) {
                                     ++comparisons_;
                                     return compareIgnoringCase(entries_[e].name, key) < 0;
                                   });
  // lower_bound yields the first name not below the key; it is a match only when it compares
  // equal.
  if (it == index_.end() || compareIgnoringCase(entries_[*it].name, name) != 0) {
    return kEntryNotFound;
  }
  const Variant& value = entries_[*it].value;
  // Asking for an object matches only a stored object; every other request is left to the value's
  // own conversion.
  if (type == VarType::Dispatch && value.type() != VarType::Dispatch) return kTypeMismatch;
  return value.changeType(type, out);
}

Status MemoryPropertyBag::write(std::string_view name, const Variant& value) {
  // Entry numbers are 32-bit in the index; a bag file's size limit keeps far below.
  if (entries_.size() >= UINT32_MAX) return kOutOfMemory;
  // Leaves the index alone; the next read sorts this entry in.
  entries_.push_back({std::string(name), value});
  return kOk;
}

}  // namespace qvocx6
