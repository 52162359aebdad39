// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/awk/byte_search.h"
#include "qvocx6/base/file_descriptor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qvocx6::awk {

/// CaseSettings: case conversion applied to every line read.
#define QV_CASE_SETTINGS(X) X(csNone, 0) X(csUpper, 1) X(csLower, 2)
QV_ENUM(CaseSettings, int16_t, QV_CASE_SETTINGS)
/// FileTypeSettings: text lines lose their line end, binary lines keep it.
#define QV_FILE_TYPE_SETTINGS(X) X(ftText, 0) X(ftBinary, 1)
QV_ENUM(FileTypeSettings, int16_t, QV_FILE_TYPE_SETTINGS)

/// Reads a file in raw pieces of at most kReadLimitBytes, each ending after the first
/// line feed, through a read buffer of its own. Owns the file descriptor.
///
/// The line feeds of the buffer are listed a stretch at a time (`indexByte`), so the
/// piece of an ordinary line is taken from that list in a few instructions; the rest
/// (a piece at the read limit, a refill, the end of the file) goes the slow way.
class LineReader {
 public:
  explicit LineReader(SearchLevel level = bestSearchLevel());
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Opens `path` for reading; false when it cannot be opened or is a directory. The
  /// open never waits: a pipe without a writer reads as an empty file.
  [[nodiscard]] bool open(const std::string& path);
  void close();
  bool isOpen() const { return fd_.has_value(); }

  /// Offset in the file of the next byte a read will return.
  std::int64_t offset() const { return offset_; }
  /// Set once a read has met the end of the file; cleared by `seek`.
  bool atEnd() const { return atEnd_; }
  /// Current length of the open file, if it can be found.
  std::optional<std::int64_t> length() const;
  /// Moves to absolute offset `n`; false (nothing changed) when that is impossible.
  bool seek(std::int64_t n);

  /// The next raw piece: up to kReadLimitBytes bytes, through the first line feed, or
  /// to the end of the file. Empty when nothing could be read. The bytes stay valid and
  /// writable until the next call that moves the reader.
  std::span<char> readRaw() {
    if (nextEnd_ < endCount_) {
      const std::size_t lf = lineEnds_[nextEnd_];
      if (lf - begin_ < kReadLimitBytes) {
        ++nextEnd_;
        return take(lf - begin_ + 1);
      }
    }
    return readRawSlow();
  }
  /// True when the piece `readRaw` returned last holds a NUL byte. The buffer's first NUL
  /// is found once per read block, so a file without any costs one compare per piece.
  bool lastPieceHasNul() const { return pieceHasNul_; }
  /// The searches that list line feeds; every level cuts the same pieces.
  void setSearchLevel(SearchLevel level) { level_ = level; }

 private:
  // The piece of `n` bytes at begin_.
  std::span<char> take(std::size_t n) {
    char* start = buffer_.get() + begin_;
    begin_ += n;
    offset_ += static_cast<std::int64_t>(n);
    pieceHasNul_ = nul_ < begin_;
    if (pieceHasNul_) findNulFrom(begin_);
    return {start, n};
  }
  std::span<char> readRawSlow();
  bool refill();
  void findNulFrom(std::size_t from);
  bool indexMore();
  void forgetBuffer();

  // Room for the line feeds of a stretch of the buffer: enough that listing them costs
  // little per line, small enough to stay in the first-level cache.
  static constexpr std::size_t kLineEndSlots = 512;

  std::optional<FileDescriptor> fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t nul_ = 0;  // first NUL in buffer_[begin_, end_), or end_ when there is none
  bool pieceHasNul_ = false;
  // Every line feed of buffer_[begin_, indexed_) is in lineEnds_[nextEnd_, endCount_), in
  // order, as an offset in buffer_.
  std::array<std::uint32_t, kLineEndSlots> lineEnds_{};
  std::size_t nextEnd_ = 0;
  std::size_t endCount_ = 0;
  std::size_t indexed_ = 0;
  SearchLevel level_;
  std::int64_t offset_ = 0;
  bool atEnd_ = false;
};

/// Upper- or lower-cases ASCII letters in place up to the first NUL; multi-byte
/// characters are left as they are.
void convertCase(std::span<char> text, CaseSettings mode);

/// The length of `text` up to its first NUL (all of it when it holds none).
std::size_t lengthBeforeNul(std::span<const char> text);

/// Shapes a raw piece as `readRaw` returns it (a line feed, if any, is its last byte)
/// into a line: cuts the line end (text type; a CR before the LF goes too), ends the text at its
/// first NUL, converts its case and, with `trimBlanks`, drops trailing spaces but never the first
/// byte. Works in place; returns the line.
/// `mayHoldNul` false (the reader found none in the piece) skips the search for a NUL.
/// Inline: it runs once per line read, mostly to cut the line end alone.
inline std::string_view finishLine(std::span<char> raw, FileTypeSettings type, CaseSettings mode,
                                   bool trimBlanks, bool mayHoldNul = true) {
  std::size_t n = raw.size();
  // A piece holds at most one line feed, as its last byte.
  if (type == ftText && n > 0 && raw[n - 1] == '\n') {
    --n;
    if (n > 0 && raw[n - 1] == '\r') --n;
  }
  if (mayHoldNul) n = lengthBeforeNul(raw.first(n));
  if (mode != csNone) convertCase(raw.first(n), mode);
  if (trimBlanks)
    while (n > 1 && raw[n - 1] == ' ') --n;
  return {raw.data(), n};
}

}  // namespace qvocx6::awk
