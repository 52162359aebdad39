// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "termlynx/core/controls.h"

namespace termlynx::run {

/// Shared by the in-memory controls of one window: which control has the focus.
struct FocusTracker {
  // Set by SetFocus(). Nothing here ever clears it back to null.
  const Control* focused = nullptr;
};

/// The state every in-memory control has: enabled, visible, the focus.
template <class Base>
class MemoryControl : public Base {
 public:
  // Keeps a reference, so the tracker must outlive every control that uses it.
  explicit MemoryControl(FocusTracker& focus) : focus_(focus) {}
  bool Enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool Visible() const override { return visible_; }
  void setVisible(bool visible) override { visible_ = visible; }
  bool SetFocus() override {
    // A disabled or hidden control refuses the focus and leaves the tracker unchanged.
    if (!enabled_ || !visible_) return false;
    focus_.focused = this;
    return true;
  }

 private:
  FocusTracker& focus_;
  bool enabled_ = true;
  bool visible_ = true;
};

// Adds a stored caption to the enabled, visible and focus state.
template <class Base>
class MemoryCaptioned : public MemoryControl<Base> {
 public:
  using MemoryControl<Base>::MemoryControl;
  std::string Caption() const override { return caption_; }
  void setCaption(const std::string& caption) override { caption_ = caption; }

 private:
  std::string caption_;
};

using MemoryLabel = MemoryCaptioned<Label>;
using MemoryButton = MemoryCaptioned<Button>;
using MemoryFrame = MemoryCaptioned<Frame>;

class MemoryCheckBox : public MemoryCaptioned<CheckBox> {
 public:
  using MemoryCaptioned<CheckBox>::MemoryCaptioned;
  int16_t Value() const override { return value_; }
  // Any int16_t value is stored as given, with no range check.
  void setValue(int16_t value) override { value_ = value; }

 private:
  int16_t value_ = 0;
};

/// An option button; the buttons of one group clear each other.
class MemoryOption : public MemoryCaptioned<OptionButton> {
 public:
  MemoryOption(FocusTracker& focus, std::vector<MemoryOption*>& group)
      : MemoryCaptioned<OptionButton>(focus), group_(group) {
    // The group keeps raw pointers to its buttons, so the vector and each button must stay in
    // place for as long as the group is used.
    group_.push_back(this);
  }
  bool Value() const override { return value_; }
  void setValue(bool selected) override;

 private:
  std::vector<MemoryOption*>& group_;
  bool value_ = false;
};

/// A text box with a selection, taking typed characters as a desktop box does.
class MemoryTextBox : public MemoryControl<TextBox> {
 public:
  using MemoryControl<TextBox>::MemoryControl;
  std::string Text() const override { return text_; }
  void setText(const std::string& text) override;
  void setSelection(int start, int length) override;
  /// Types one character (UTF-8) over the selection, or a backspace when empty.
  void type(const std::string& character);

 private:
  std::string text_;
  // Measured in characters, not bytes. setSelection() and type() keep the start and length within
  // the text.
  int selStart_ = 0;  // in characters
  int selLength_ = 0;
};

// Item indices start at 1. valid() and at() convert them to vector positions by subtracting 1.
class MemoryListView : public MemoryControl<ListView> {
 public:
  using MemoryControl<ListView>::MemoryControl;
  int Count() const override { return static_cast<int>(items_.size()); }
  bool Add(const std::string& key, const std::string& text, const std::string& depth) override;
  void Clear() override;
  // An index outside 1..Count() yields an empty string.
  std::string ItemText(int index) const override { return valid(index) ? at(index).text : ""; }
  std::string ItemDepth(int index) const override { return valid(index) ? at(index).depth : ""; }
  bool Checked(int index) const override { return valid(index) && at(index).checked; }
  void setChecked(int index, bool checked) override {
    // An index outside 1..Count() is ignored.
    if (valid(index)) items_[index - 1].checked = checked;
  }
  int SelectedIndex() const override { return selected_; }
  bool select(int index);
  bool valid(int index) const { return index >= 1 && index <= Count(); }

 private:
  struct Item {
    std::string text;
    std::string depth;
    bool checked = false;
  };
  const Item& at(int index) const { return items_[index - 1]; }
  std::vector<Item> items_;
  // Used only to reject duplicate keys; items are never looked up by key.
  std::unordered_set<std::string> keys_;
  int selected_ = 0;
};

class MemoryProgressBar : public MemoryControl<ProgressBar> {
 public:
  using MemoryControl<ProgressBar>::MemoryControl;
  double Value() const override { return value_; }
  bool setValue(double value) override;
  double Max() const override { return max_; }
  bool setMax(double max) override;
  // The colour is stored but never read back by this control.
  void setBarColor(uint32_t bgr) override { color_ = bgr; }

 private:
  double value_ = 0;
  double max_ = 100;
  uint32_t color_ = 0;
};

class MemoryTabStrip : public MemoryControl<TabStrip> {
 public:
  // The number of tabs is fixed at construction. Every caption starts empty and the first tab is
  // current.
  MemoryTabStrip(FocusTracker& focus, int tabs) : MemoryControl<TabStrip>(focus), captions_(tabs) {}
  int Tab() const override { return tab_; }
  void setTab(int index) override {
    // An index outside 0..Tabs()-1 is ignored and the current tab stays.
    if (index >= 0 && index < Tabs()) tab_ = index;
  }
  int Tabs() const override { return static_cast<int>(captions_.size()); }
  std::string TabCaption(int index) const override {
    return index >= 0 && index < Tabs() ? captions_[index] : "";
  }
  void setTabCaption(int index, const std::string& caption) override {
    if (index >= 0 && index < Tabs()) captions_[index] = caption;
  }

 private:
  std::vector<std::string> captions_;
  int tab_ = 0;
};

/// Records every message box; questions take their answers from a queue (No when
/// none is queued).
class RecordingMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer show(const std::string& title, const std::string& text, MessageIcon icon,
                     MessageButtons buttons) override;
  // Only YesNo boxes take answers from this queue. When it is empty they answer No.
  std::deque<MessageAnswer> answers;
  std::vector<std::string> shown;  ///< "TITLE|ICON|BUTTONS|TEXT"
};

/// A file dialog answered from a queue that the window's dialogs share (cancelled
/// when none is queued).
class ScriptedFileDialog : public FileDialog {
 public:
  // Holds a reference to the shared queue, which must outlive the dialog. Each showOpen() or
  // showSave() call takes the next entry.
  explicit ScriptedFileDialog(std::deque<std::optional<std::string>>& answers)
      : answers_(answers) {}
  std::optional<std::string> showOpen(const std::string& filter) override;
  std::optional<std::string> showSave(const std::string& filter) override;
  // The last file name the script supplied; empty until one is given.
  std::string FileName() const override { return fileName_; }

 private:
  std::optional<std::string> next();
  std::deque<std::optional<std::string>>& answers_;
  std::string fileName_;
};

class RecordingUrlOpener : public UrlOpener {
 public:
  // Records each address in call order and opens nothing.
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class RecordingFormHost : public FormHost {
 public:
  // Only marks that the form was asked to unload.
  void unloadForm() override { unloaded = true; }
  bool unloaded = false;
};

}  // namespace termlynx::run
