// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/awk/field_splitter.h"
#include "qvocx6/awk/line_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvocx6::awk {

/// Receives the scanner's events, synchronously, inside the operation that fires them.
/// Handlers may call back into the scanner freely.
class AwkEvents {
 public:
  virtual ~AwkEvents() = default;
  virtual void onBegin() {}
  virtual void onScan() {}
  virtual void onEnd() {}
  /// An error code (1..15) has just been stored; read it with `error()`.
  virtual void onError() {}
  /// A formula names a variable; return true and set `value` to accept it.
  virtual bool onVariable(std::string_view name, double& value) {
    (void)name;
    (void)value;
    return false;
  }
};

/// The line scanner's state and operations without any component machinery: a file
/// read line by line, the current line and its fields, searching, seeking and
/// evaluation. The component wraps one of these.
class AwkScanner {
 public:
  explicit AwkScanner(AwkEvents* events = nullptr);

  void setEvents(AwkEvents* events) { events_ = events; }

  const std::string& fileName() const { return fileName_; }
  /// Takes effect at the next open; an open file stays open.
  void setFileName(std::string_view name) { fileName_.assign(name); }

  /// The current line (empty when none).
  std::string_view line() const { return line_; }
  void setLine(std::string_view text);

  /// The separator set as stored; empty means none (acts as a single space).
  const std::string& separators() const { return separators_; }
  void setSeparators(std::string_view set);

  CaseSettings caseMode() const { return case_; }
  void setCaseMode(CaseSettings mode) { case_ = mode; }
  FileTypeSettings fileType() const { return fileType_; }
  void setFileType(FileTypeSettings type) { fileType_ = type; }
  bool matchQuotes() const { return splitter_.matchQuotes(); }
  void setMatchQuotes(bool on);
  /// The byte searches field splitting and line reading use (the fastest this processor
  /// runs unless set; every level gives the same lines and fields).
  void setSearchLevel(SearchLevel level) {
    splitter_.setSearchLevel(level);
    reader_.setSearchLevel(level);
  }
  bool filterQuotes() const { return filterQuotes_; }
  void setFilterQuotes(bool on) { filterQuotes_ = on; }

  int error() const { return error_; }
  /// RN: 0 for the first line of a file, -1 before a file is opened and after close.
  std::int64_t recordNumber() const { return recordNumber_; }
  /// NF, counted on demand and kept until the line or the splitting rules change.
  std::size_t fieldCount() const;
  /// Byte offset in the file where the current line starts.
  std::int64_t currPos() const { return currPos_; }
  /// Seeks the open file; ignored when no file is open or the seek fails.
  void setCurrPos(std::int64_t offset);
  /// Share of the open file read so far in 64-bit arithmetic: 0..100, more after a seek
  /// past the end (saturating at the int maximum).
  int percentDone() const;
  bool isOpen() const { return reader_.isOpen(); }

  /// Action 0: Begin, one Scan per line, End.
  void scan();
  /// Action 1: opens the file if needed, then reads one line (no event).
  void nextLine();
  /// Action 2.
  void close();
  /// Searches forward for a line containing `text`; see the README for its rules.
  void findLine(std::string_view text);

  /// F(i) read: the field (0 = the whole line); stores aerBadFieldSet for a bad index.
  /// The view stays valid until the line changes. Inline: a scan's handler reads a field
  /// per line.
  std::string_view field(std::int64_t i) {
    error_ = 0;
    if (i == 0) return line_;
    if (i > 0)
      if (const std::optional<std::string_view> f =
              splitter_.field(line_, static_cast<std::size_t>(i), filterQuotes_))
        return *f;
    storeError(aerBadFieldSet);
    return {};
  }
  /// F(i) write; stores aerBadFieldGet for a bad index, aerFieldTooLong when too long.
  void setField(std::int64_t i, std::string_view value);
  std::size_t fieldAt(std::int64_t pos) const { return splitter_.fieldAt(line_, pos); }
  std::size_t posAt(std::int64_t i) const { return splitter_.posAt(line_, i); }

  /// Val: the current line as a formula; 0 for an empty line (Error unchanged).
  double val();

 private:
  bool open();
  bool readLine();
  void lineChanged() { fieldCount_.reset(); }
  void storeError(int code);

  AwkEvents* events_;
  std::string fileName_;
  // The current line: a view into the reader's buffer for a line read (the reader moves
  // those bytes only when it reads the next line), or into ownedLine_ for a line set or
  // rewritten here.
  std::string_view line_;
  std::string ownedLine_;
  std::string separators_{SeparatorSet::kDefault};
  CaseSettings case_ = csNone;
  FileTypeSettings fileType_ = ftText;
  bool filterQuotes_ = false;
  int error_ = 0;
  std::int64_t recordNumber_ = 0;
  std::int64_t currPos_ = 0;
  FieldSplitter splitter_;
  mutable std::optional<std::size_t> fieldCount_;
  LineReader reader_;
};

}  // namespace qvocx6::awk
