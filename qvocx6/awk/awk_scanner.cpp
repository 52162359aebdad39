// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/awk_scanner.h"

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/awk/evaluator.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qvocx6::awk {

AwkScanner::AwkScanner(AwkEvents* events) : events_(events) {}

void AwkScanner::setLine(std::string_view text) {
  std::string copy(text);  // `text` may be a view into the current line
  ownedLine_.swap(copy);
  line_ = ownedLine_;
  lineChanged();
}

void AwkScanner::setSeparators(std::string_view set) {
  separators_.assign(set);
  splitter_.setSeparators(separators_);
  lineChanged();
}

void AwkScanner::setMatchQuotes(bool on) {
  splitter_.setMatchQuotes(on);
  lineChanged();
}

std::size_t AwkScanner::fieldCount() const {
  if (!fieldCount_) fieldCount_ = splitter_.count(line_);
  return *fieldCount_;
}

void AwkScanner::storeError(int code) {
  error_ = code;
  if (code != 0 && events_ != nullptr) events_->onError();
}

bool AwkScanner::open() {
  error_ = 0;
  if (reader_.isOpen()) {
    // Scanning an open file closes it and fires nothing, so the next scan starts over.
    reader_.close();
    return false;
  }
  recordNumber_ = -1;
  if (!reader_.open(fileName_)) {
    storeError(aerCantOpen);
    return false;
  }
  return true;
}

bool AwkScanner::readLine() {
  error_ = 0;
  if (!reader_.isOpen()) return false;
  currPos_ = reader_.offset();
  const std::span<char> raw = reader_.readRaw();
  if (raw.empty()) return false;
  // A view into the reader's buffer: no copy per line.
  line_ = finishLine(raw, fileType_, case_, splitter_.separators().trimsTrailingBlanks(),
                     reader_.lastPieceHasNul());
  ++recordNumber_;
  lineChanged();
  return true;
}

void AwkScanner::scan() {
  if (!open()) return;
  if (events_ != nullptr) events_->onBegin();
  while (readLine())
    if (events_ != nullptr) events_->onScan();
  reader_.close();
  if (events_ != nullptr) events_->onEnd();
}

void AwkScanner::nextLine() {
  if (!reader_.isOpen() && !open()) return;
  readLine();
}

void AwkScanner::close() {
  recordNumber_ = -1;
  reader_.close();
}

void AwkScanner::findLine(std::string_view text) {
  if (!reader_.isOpen() && !open()) return;
  // The reads below may overwrite the buffer the line is viewed in, and `text` may be a
  // view of that line; an Error handler still reads the line it had.
  const std::string wanted(text);
  if (line_.data() != ownedLine_.data()) setLine(line_);
  std::span<char> raw;
  bool found = false;
  while (!reader_.atEnd() && !found) {
    raw = {};
    currPos_ = reader_.offset();
    ++recordNumber_;
    raw = reader_.readRaw();
    convertCase(raw, case_);
    const std::string_view searched(raw.data(), lengthBeforeNul(raw));
    found = !searched.empty() && searched.find(wanted) != std::string_view::npos;
  }
  if (!found) raw = {};
  const std::string_view result =
      finishLine(raw, fileType_, csNone, splitter_.separators().trimsTrailingBlanks());
  if (result.size() >= kLineTooLongBytes) storeError(aerLineTooLong);
  line_ = result;
  lineChanged();
}

void AwkScanner::setCurrPos(std::int64_t offset) {
  if (reader_.isOpen() && reader_.seek(offset)) currPos_ = offset;
}

int AwkScanner::percentDone() const {
  if (!reader_.isOpen()) return 0;
  const std::int64_t offset = reader_.offset();
  const std::int64_t length = reader_.length().value_or(0);
  if (offset <= 0 || length <= 0) return 0;
  // An offset sought far past the end gives more than 100; beyond int it saturates.
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  if (offset > std::numeric_limits<std::int64_t>::max() / 100) return static_cast<int>(kMax);
  return static_cast<int>(std::min(offset * 100 / length, kMax));
}

void AwkScanner::setField(std::int64_t i, std::string_view value) {
  error_ = 0;
  if (i < 0 || static_cast<std::uint64_t>(i) > fieldCount()) {
    storeError(aerBadFieldGet);
    return;
  }
  if (i == 0) {
    setLine(value);
    return;
  }
  std::string rebuilt;
  if (!splitter_.replaceField(line_, static_cast<std::size_t>(i), value, rebuilt)) {
    storeError(aerFieldTooLong);
    return;
  }
  ownedLine_.swap(rebuilt);
  line_ = ownedLine_;
  lineChanged();
}

double AwkScanner::val() {
  if (line_.empty()) return 0;
  // The formula is a private copy: a Variable handler may rewrite the line meanwhile.
  const std::string formula(line_);
  error_ = 0;
  auto lookup = [this](std::string_view name, double& value) {
    return events_ != nullptr && events_->onVariable(name, value);
  };
  const Evaluation result = evaluate(formula, VariableLookup(lookup));
  // Error describes this evaluation when it returns, whatever a nested one left there.
  storeError(result.error);
  return result.error != 0 ? 0 : result.value;
}

}  // namespace qvocx6::awk
