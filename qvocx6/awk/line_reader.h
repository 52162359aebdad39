// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/base/file_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qvocx6::awk {

/// CaseSettings: case conversion applied to every line read.
enum CaseSettings : int16_t { csNone = 0, csUpper = 1, csLower = 2 };
/// FileTypeSettings: text lines lose their line end, binary lines keep it.
enum FileTypeSettings : int16_t { ftText = 0, ftBinary = 1 };

/// Reads a file in raw pieces of at most kReadLimitBytes, each ending after the first
/// line feed, through a read buffer of its own. Owns the file descriptor.
class LineReader {
 public:
  LineReader();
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
  std::span<char> readRaw();
  /// True when the piece `readRaw` returned last holds a NUL byte. The buffer's first NUL
  /// is found once per read block, so a file without any costs one compare per piece.
  bool lastPieceHasNul() const { return pieceHasNul_; }

 private:
  bool refill();
  void findNulFrom(std::size_t from);

  std::optional<FileDescriptor> fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t nul_ = 0;  // first NUL in buffer_[begin_, end_), or end_ when there is none
  bool pieceHasNul_ = false;
  std::int64_t offset_ = 0;
  bool atEnd_ = false;
};

/// Upper- or lower-cases ASCII letters in place up to the first NUL; multi-byte
/// characters are left as they are.
void convertCase(std::span<char> text, CaseSettings mode);

/// Shapes a raw piece as `readRaw` returns it (a line feed, if any, is its last byte)
/// into a line: cuts the line end (text type; a CR before the LF goes too), ends the text at its
/// first NUL, converts its case and, with `trimBlanks`, drops trailing spaces but never the first
/// byte. Works in place; returns the line.
/// `mayHoldNul` false (the reader found none in the piece) skips the search for a NUL.
std::string_view finishLine(std::span<char> raw, FileTypeSettings type, CaseSettings mode,
                            bool trimBlanks, bool mayHoldNul = true);

}  // namespace qvocx6::awk
