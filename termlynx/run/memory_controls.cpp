// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/run/memory_controls.h"

#include <algorithm>

namespace termlynx::run {
namespace {

// Byte offset of character `index` in UTF-8 text (the end when past it).
std::size_t byteOffset(const std::string& text, int index) {
  // Counts lead bytes, meaning those not of the form 10xxxxxx, and returns the byte position of
  // the index-th one. In "héllo", 'é' takes two bytes, so index 2 gives byte 3.
  std::size_t i = 0;
  for (int n = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == index) return i;
  }
  return text.size();
}

int characters(const std::string& text) {
  int n = 0;
  // Counts only non-continuation bytes: "héllo" has 6 bytes and 5 characters.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

void MemoryOption::setValue(bool selected) {
  if (selected) {
    // Selecting clears every button in the group, this one included, and then sets this one.
    // Deselecting touches only this button.
    for (MemoryOption* other : group_) other->value_ = false;
  }
  value_ = selected;
}

void MemoryTextBox::setText(const std::string& text) {
  // The caret is placed after the last character, with nothing selected.
  text_ = text;
  selStart_ = characters(text_);
  selLength_ = 0;
}

void MemoryTextBox::setSelection(int start, int length) {
  const int total = characters(text_);
  // For a 5-character text, (3, 10) becomes start 3 and length 2, and (-1, 2) becomes start 0 and
  // length 2.
  selStart_ = std::clamp(start, 0, total);
  selLength_ = std::clamp(length, 0, total - selStart_);
}

void MemoryTextBox::type(const std::string& character) {
  int start = selStart_;
  int length = selLength_;
  if (character.empty()) {  // backspace: the selection, else the character before the caret
    // A backspace with a selection deletes the selection. Without one, it deletes the character
    // before the caret, and at position 0 it does nothing.
    if (length == 0) {
      if (start == 0) return;
      --start;
      length = 1;
    }
  }
  const std::size_t from = byteOffset(text_, start);
  const std::size_t to = byteOffset(text_, start + length);
  // Tracing "abc" with the caret at 3 and an empty character: start becomes 2 and length 1, bytes
  // 2..3 are removed, the text becomes "ab", and the caret is left at 2.
  text_.replace(from, to - from, character);
  selStart_ = start + characters(character);
  selLength_ = 0;
}

bool MemoryListView::Add(const std::string& key, const std::string& text,
                         const std::string& depth) {
  // A key already added is rejected and the list is unchanged. New items start unchecked.
  if (!keys_.insert(key).second) return false;
  items_.push_back(Item{text, depth, false});
  return true;
}

void MemoryListView::Clear() {
  items_.clear();
  keys_.clear();
  // Indices start at 1, so a selected_ of 0 means no item is selected.
  selected_ = 0;
}

bool MemoryListView::select(int index) {
  if (!valid(index)) return false;
  selected_ = index;
  return true;
}

bool MemoryProgressBar::setValue(double value) {
  // A value outside 0..max is rejected rather than clamped.
  if (value < 0 || value > max_) return false;
  value_ = value;
  return true;
}

bool MemoryProgressBar::setMax(double max) {
  // Lowering the maximum below the current value pulls the value down to the new maximum.
  if (max <= 0) return false;
  max_ = max;
  if (value_ > max_) value_ = max_;
  return true;
}

MessageAnswer RecordingMessageBoxes::show(const std::string& title, const std::string& text,
                                          MessageIcon icon, MessageButtons buttons) {
  // For example, "Save|question|YesNo|Save changes?". Any icon other than Question is recorded as
  // "information".
  shown.push_back(title + "|" + (icon == MessageIcon::Question ? "question" : "information") + "|" +
                  (buttons == MessageButtons::YesNo ? "YesNo" : "OK") + "|" + text);
  // OK boxes answer OK without consuming a queued answer.
  if (buttons == MessageButtons::OK) return MessageAnswer::OK;
  if (answers.empty()) return MessageAnswer::No;
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedFileDialog::next() {
  if (answers_.empty()) return std::nullopt;
  std::optional<std::string> answer = answers_.front();
  answers_.pop_front();
  // A nullopt entry stands for a cancelled dialog and leaves FileName() as it was.
  if (answer) fileName_ = *answer;
  return answer;
}

std::optional<std::string> ScriptedFileDialog::showOpen(const std::string&) {
  return next();
}

std::optional<std::string> ScriptedFileDialog::showSave(const std::string&) {
  return next();
}

}  // namespace termlynx::run
