// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/field_splitter.h"

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/awk/utf8_text.h"
#include "qvocx6/awk/window_split.h"

#include <cstring>

namespace qvocx6::awk {

namespace {

// The field primitives over raw pointers. `Ascii` is the fast case: no separator byte is
// above 0x7F, so no byte of a multi-byte character can match one and the walk may go a
// byte at a time.
template <bool Ascii>
class Walker {
 public:
  Walker(const SeparatorSet& seps, bool matchQuotes, SearchLevel level, const char* begin,
         const char* end)
      : seps_(seps),
        blank_(seps.blankCollapsing()),
        matchQuotes_(matchQuotes),
        onlyByte_(seps.onlyByte()),
        level_(level),
        begin_(begin),
        end_(end) {}

  const char* fieldEnd(const char* p) const {
    if (p == end_) return p;
    if (blank_) p = skipSpaces(p);
    if (Ascii && level_ != SearchLevel::plain) return matchQuotes_ ? quotedEnd(p) : plainEnd(p);
    if (!matchQuotes_) {
      while (p < end_ && !separatorAt(p)) p += step(p);
      return p;
    }
    bool inDouble = false;
    bool inSingle = false;
    while (p < end_) {
      if (!inDouble && !inSingle && separatorAt(p)) break;
      if (*p == '"' && !inSingle)
        inDouble = !inDouble;
      else if (*p == '\'' && !inDouble)
        inSingle = !inSingle;
      p += step(p);
    }
    return p;
  }

  const char* separatorSkip(const char* q) const {
    if (q == end_) return q;
    if (blank_) q = skipSpaces(q);
    if (q < end_) q += separatorAt(q);
    if (blank_) q = skipSpaces(q);
    return q;
  }

  const char* skipSpaces(const char* p) const {
    while (p < end_ && *p == ' ') ++p;
    return p;
  }

 private:
  // The vectorised forms of the byte walk below, for a set of single bytes only: the
  // first separator, searched block by block.
  const char* plainEnd(const char* p) const {
    if (onlyByte_ >= 0) {
      const void* sep = std::memchr(p, onlyByte_, static_cast<std::size_t>(end_ - p));
      return sep != nullptr ? static_cast<const char*>(sep) : end_;
    }
    return findFirstOf(begin_, p, end_, seps_.singleBytes(), level_);
  }

  // The first separator outside quotes: a search for a separator or a quote, then a
  // jump over a quoted stretch to the quote that closes it (inside quotes nothing but
  // that quote counts). A separator that is also a quote character acts as a separator
  // outside quotes, as in the byte walk.
  const char* quotedEnd(const char* p) const {
    for (;;) {
      p = findFirstOf(begin_, p, end_, seps_.singleBytesAndQuotes(), level_);
      if (p == end_ || seps_.isSingleByteSeparator(static_cast<unsigned char>(*p))) return p;
      const void* close = std::memchr(p + 1, *p, static_cast<std::size_t>(end_ - p - 1));
      if (close == nullptr) return end_;
      p = static_cast<const char*>(close) + 1;
    }
  }

  std::size_t separatorAt(const char* p) const {
    if constexpr (Ascii)
      return seps_.isSingleByteSeparator(static_cast<unsigned char>(*p)) ? 1 : 0;
    else
      return seps_.separatorAt(p, end_);
  }
  std::size_t step(const char* p) const {
    if constexpr (Ascii)
      return 1;
    else
      return charLength(p, end_);
  }

  const SeparatorSet& seps_;
  bool blank_;
  bool matchQuotes_;
  int onlyByte_;  // a one-byte set is searched with memchr
  SearchLevel level_;
  const char* begin_;  // the line's first byte: the searches may read back to it
  const char* end_;
};

// Runs `body` with the walker that suits the separator set.
template <class Body>
auto withWalker(const SeparatorSet& seps, bool matchQuotes, SearchLevel level,
                std::string_view line, Body body) {
  const char* end = line.data() + line.size();
  if (seps.asciiOnly()) return body(Walker<true>(seps, matchQuotes, level, line.data(), end));
  return body(Walker<false>(seps, matchQuotes, level, line.data(), end));
}

}  // namespace

FieldSplitter::FieldSplitter(std::string_view storedSeparators, bool matchQuotes, SearchLevel level)
    : separators_(storedSeparators), matchQuotes_(matchQuotes), level_(level) {
  chooseDirectSearch();
}

void FieldSplitter::chooseDirectSearch() {
  const bool direct = level_ != SearchLevel::plain && !matchQuotes_ &&
                      separators_.onlyByte() >= 0 && !separators_.blankCollapsing();
  splitByte_ = direct ? separators_.onlyByte() : -1;
  const bool windows = level_ != SearchLevel::plain && separators_.asciiOnly() &&
                       separators_.singleBytes().size() > 0 &&
                       separators_.singleBytes().vectorisable();
  blankSplit_ = windows && !matchQuotes_ && separators_.blankCollapsing();
  quotedSplit_ = windows && matchQuotes_ && !separators_.blankCollapsing();
}

std::size_t FieldSplitter::fieldEnd(std::string_view line, std::size_t p) const {
  return withWalker(separators_, matchQuotes_, level_, line, [&](const auto& w) {
    return static_cast<std::size_t>(w.fieldEnd(line.data() + p) - line.data());
  });
}

std::size_t FieldSplitter::separatorSkip(std::string_view line, std::size_t q) const {
  return withWalker(separators_, matchQuotes_, level_, line, [&](const auto& w) {
    return static_cast<std::size_t>(w.separatorSkip(line.data() + q) - line.data());
  });
}

std::size_t FieldSplitter::count(std::string_view line) const {
  if (line.empty()) return 0;
  return withWalker(separators_, matchQuotes_, level_, line, [&](const auto& w) {
    const char* end = line.data() + line.size();
    const char* p = line.data();
    std::size_t n = 0;
    for (;;) {
      const char* q = w.fieldEnd(p);
      ++n;
      if (q == end) return n;
      p = w.separatorSkip(q);
    }
  });
}

std::optional<std::pair<const char*, const char*>> FieldSplitter::walkToField(std::string_view line,
                                                                              std::size_t i) const {
  // Field i exists exactly when the first i - 1 fields all end before the line does,
  // so the walk checks the index on the way instead of counting the line first.
  return withWalker(separators_, matchQuotes_, level_, line,
                    [&](const auto& w) -> std::optional<std::pair<const char*, const char*>> {
                      const char* end = line.data() + line.size();
                      const char* p = line.data();
                      if (i == 1 && separators_.blankCollapsing()) p = w.skipSpaces(p);
                      for (std::size_t k = 1; k < i; ++k) {
                        const char* q = w.fieldEnd(p);
                        if (q == end) return std::nullopt;
                        p = w.separatorSkip(q);
                      }
                      return std::make_pair(p, w.fieldEnd(p));
                    });
}

std::optional<std::string_view> FieldSplitter::fieldAnyCase(std::string_view line, std::size_t i,
                                                            bool filterQuotes) const {
  if (i == 0 || line.empty()) return std::nullopt;
  // A line split at one byte (the commonest splitting) is searched in one vectorised
  // pass, blank and quoted splittings by a few ASCII bytes by windows of bits; other
  // splittings walk field by field.
  std::optional<std::pair<const char*, const char*>> span;
  if (splitByte_ >= 0) {
    const FieldBounds f =
        nthField(line.data(), line.data() + line.size(), static_cast<char>(splitByte_), i, level_);
    if (f.begin != nullptr) span.emplace(f.begin, f.end);
  } else if (blankSplit_ || quotedSplit_) {
    const char* end = line.data() + line.size();
    const FieldBounds f =
        blankSplit_ ? nthBlankSplitField(line.data(), end, separators_.singleBytes(), i, level_)
                    : nthQuotedSplitField(line.data(), end, separators_.singleBytes(), i, level_);
    if (f.begin != nullptr) span.emplace(f.begin, f.end);
  } else {
    span = walkToField(line, i);
  }
  if (!span) return std::nullopt;
  std::size_t len = static_cast<std::size_t>(span->second - span->first);
  if (len > kMaxLineBytes) {
    len = kMaxLineBytes;
    // Never leave half a character at the cut.
    while (len > 0 && (static_cast<unsigned char>(span->first[len]) & 0xC0) == 0x80) --len;
  }
  std::string_view f(span->first, len);
  if (filterQuotes && f.size() >= 2 && (f.front() == '\'' || f.front() == '"') &&
      f.back() == f.front())
    f = f.substr(1, f.size() - 2);
  return f;
}

bool FieldSplitter::replaceField(std::string_view line, std::size_t i, std::string_view value,
                                 std::string& out) const {
  const auto [q, e] = withWalker(separators_, matchQuotes_, level_, line, [&](const auto& w) {
    const char* end = line.data() + line.size();
    const char* start = line.data();
    for (std::size_t k = 1; k < i; ++k) {
      start = w.fieldEnd(start);
      if (start == end) break;
      start = w.separatorSkip(start);
    }
    return std::make_pair(static_cast<std::size_t>(start - line.data()),
                          static_cast<std::size_t>(w.fieldEnd(start) - line.data()));
  });
  const std::size_t newLength = line.size() + value.size() - (e - q);
  if (newLength > kMaxLineBytes) return false;
  std::string built;
  built.reserve(newLength);
  built.append(line.substr(0, q)).append(value).append(line.substr(e));
  out = std::move(built);
  return true;
}

std::size_t FieldSplitter::fieldAt(std::string_view line, std::int64_t pos) const {
  if (pos <= 0) return 0;
  const auto target = static_cast<std::uint64_t>(pos);
  return withWalker(separators_, matchQuotes_, level_, line, [&](const auto& w) -> std::size_t {
    const char* end = line.data() + line.size();
    const char* p = line.data();
    std::size_t c = 1;
    for (;;) {
      const char* q = w.fieldEnd(p);
      const auto offset = static_cast<std::uint64_t>(q - line.data());
      if (offset >= target) return c;
      if (q == end) return 0;
      p = w.separatorSkip(q);
      ++c;
    }
  });
}

std::size_t FieldSplitter::posAt(std::string_view line, std::int64_t i) const {
  if (i <= 0) return 0;
  return withWalker(separators_, matchQuotes_, level_, line, [&](const auto& w) -> std::size_t {
    const char* end = line.data() + line.size();
    const char* p = line.data();
    for (std::int64_t k = 1; k < i; ++k) {
      const char* q = w.fieldEnd(p);
      if (q == end) {
        p = q;
        break;
      }
      p = w.separatorSkip(q);
    }
    return static_cast<std::size_t>(p - line.data()) + 1;
  });
}

}  // namespace qvocx6::awk
