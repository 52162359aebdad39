// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/awk/byte_search.h"
#include "qvocx6/awk/separator_set.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qvocx6::awk {

/// Splits a line into fields by a separator set, with or without quote matching.
/// Every function works on a plain line; positions are byte offsets into it, and a
/// multi-byte UTF-8 character steps as one unit. Nothing here allocates except
/// `replaceField`, which builds the new line into the caller's string.
class FieldSplitter {
 public:
  explicit FieldSplitter(std::string_view storedSeparators = SeparatorSet::kDefault,
                         bool matchQuotes = false, SearchLevel level = bestSearchLevel());

  /// `stored` empty means "none" (acts as a single space).
  void setSeparators(std::string_view stored) {
    separators_ = SeparatorSet(stored);
    chooseDirectSearch();
  }
  void setMatchQuotes(bool on) {
    matchQuotes_ = on;
    chooseDirectSearch();
  }
  const SeparatorSet& separators() const { return separators_; }
  bool matchQuotes() const { return matchQuotes_; }
  /// The byte searches used; every level splits alike, `plain` walks byte by byte.
  void setSearchLevel(SearchLevel level) {
    level_ = level;
    chooseDirectSearch();
  }

  /// Offset just past the field that starts at `p` (at a separator or the line end).
  std::size_t fieldEnd(std::string_view line, std::size_t p) const;
  /// Offset of the next field's start, from the end `q` of a field.
  std::size_t separatorSkip(std::string_view line, std::size_t q) const;

  /// Number of fields; 0 for an empty line.
  std::size_t count(std::string_view line) const;

  /// Field `i` (1-based) as a view into `line`, cut to kMaxLineBytes; with `filterQuotes`
  /// a field enclosed in a matching pair of ' or " loses them. nullopt when `i` is 0 or
  /// above `count(line)`.
  /// Inline for the commonest case, read once per line by a scan's handler: a line split
  /// at one byte, too short for a field to need the cut, without quote filtering.
  std::optional<std::string_view> field(std::string_view line, std::size_t i,
                                        bool filterQuotes) const {
    if (splitByte_ >= 0 && !filterQuotes && i != 0 && !line.empty() &&
        line.size() <= kMaxLineBytes) {
      const FieldBounds f = nthField(line.data(), line.data() + line.size(),
                                     static_cast<char>(splitByte_), i, level_);
      if (f.begin == nullptr) return std::nullopt;
      return std::string_view(f.begin, static_cast<std::size_t>(f.end - f.begin));
    }
    return fieldAnyCase(line, i, filterQuotes);
  }

  /// Builds into `out` the line with field `i` (1 <= i <= count) replaced by `value`.
  /// Returns false, leaving `out` untouched, when the result would exceed kMaxLineBytes.
  bool replaceField(std::string_view line, std::size_t i, std::string_view value,
                    std::string& out) const;

  /// Number of the field that a 1-based byte position belongs to; 0 for positions
  /// below 1 or past the line end.
  std::size_t fieldAt(std::string_view line, std::int64_t pos) const;
  /// 1-based byte position where field `i` starts; 0 for i below 1, line length + 1 for
  /// a field number above the count.
  std::size_t posAt(std::string_view line, std::int64_t i) const;

 private:
  void chooseDirectSearch();
  std::optional<std::string_view> fieldAnyCase(std::string_view line, std::size_t i,
                                               bool filterQuotes) const;
  // Bounds of field i found by walking the fields before it; nullopt past the last.
  std::optional<std::pair<const char*, const char*>> walkToField(std::string_view line,
                                                                 std::size_t i) const;

  SeparatorSet separators_;
  bool matchQuotes_;
  SearchLevel level_;
  // The one separator byte of a line split at every such byte and nothing else (no
  // quotes, no blank runs), searched for directly by `field`; -1 for any other splitting.
  int splitByte_ = -1;
  // A set of a few single ASCII bytes, holding a space without quote matching or none
  // with it: `field` finds a field from windows of separator, blank and quote bits
  // instead of walking field by field.
  bool blankSplit_ = false;
  bool quotedSplit_ = false;
};

}  // namespace qvocx6::awk
