// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace termlynx {

/// The controls the window logic drives. A front end implements them: the headless
/// runner in memory, the desktop window over real widgets. Every operation returns
/// at once and never calls back into the window logic; events travel the other way,
/// through MainWindow's handler methods.
class Control {
 public:
  virtual ~Control() = default;
  virtual bool Enabled() const = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool Visible() const = 0;
  virtual void setVisible(bool visible) = 0;
  /// Moves the input focus here; false (nothing changes) when the control is hidden
  /// or disabled.
  virtual bool SetFocus() = 0;
};

/// A control that shows a caption: label, button, frame, check box, option button.
class CaptionControl : public Control {
 public:
  virtual std::string Caption() const = 0;
  virtual void setCaption(const std::string& caption) = 0;
  /// Repaints at once (a caption change shows even while a long handler runs).
  virtual void Refresh() {}
};

class Label : public CaptionControl {};
class Button : public CaptionControl {};
class Frame : public CaptionControl {};

/// A check box; Value is 0 (unticked) or 1 (ticked). Setting it does not run the
/// window's handler: the window runs it itself where the platform would.
class CheckBox : public CaptionControl {
 public:
  virtual int16_t Value() const = 0;
  virtual void setValue(int16_t value) = 0;
};

/// An option button; selecting one clears the others of its frame.
class OptionButton : public CaptionControl {
 public:
  virtual bool Value() const = 0;
  virtual void setValue(bool selected) = 0;
};

class TextBox : public Control {
 public:
  virtual std::string Text() const = 0;
  virtual void setText(const std::string& text) = 0;
  /// Selection in characters from the text's start.
  virtual void setSelection(int start, int length) = 0;
};

/// A report-view list with check boxes and the columns "URL" and "Depth". Items are
/// numbered from 1.
class ListView : public Control {
 public:
  virtual int Count() const = 0;
  /// Appends an unticked item; false (nothing added) when `key` is already taken.
  virtual bool Add(const std::string& key, const std::string& text, const std::string& depth) = 0;
  virtual void Clear() = 0;
  virtual std::string ItemText(int index) const = 0;
  virtual std::string ItemDepth(int index) const = 0;
  virtual bool Checked(int index) const = 0;
  virtual void setChecked(int index, bool checked) = 0;
  /// The selected item's index, 0 when none is selected.
  virtual int SelectedIndex() const = 0;
};

class ProgressBar : public Control {
 public:
  virtual double Value() const = 0;
  /// False (nothing changes) for a value outside 0..Max.
  virtual bool setValue(double value) = 0;
  virtual double Max() const = 0;
  /// False (nothing changes) for a maximum not above 0; a value above a new, smaller
  /// maximum is pulled down to it.
  virtual bool setMax(double max) = 0;
  /// Bar colour as 0x00BBGGRR.
  virtual void setBarColor(uint32_t bgr) = 0;
};

/// The tab strip that shows one of the window's pages; pages count from 0.
class TabStrip : public Control {
 public:
  virtual int Tab() const = 0;
  virtual void setTab(int index) = 0;
  virtual int Tabs() const = 0;
  virtual std::string TabCaption(int index) const = 0;
  virtual void setTabCaption(int index, const std::string& caption) = 0;
};

enum class MessageIcon { Information, Question };
enum class MessageButtons { OK, YesNo };
enum class MessageAnswer { OK, Yes, No };

/// Modal message boxes.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer show(const std::string& title, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) = 0;
};

/// A file dialog: Open or Save with a filter such as "Text Files (*.txt)|*.txt".
class FileDialog {
 public:
  /// The explorer-style dialog flag.
  static constexpr long kExplorer = 0x80000;

  virtual ~FileDialog() = default;
  /// The filter preselected when the dialog opens (1 is the first).
  int FilterIndex = 1;
  /// Dialog style flags (kExplorer or 0).
  long Flags = 0;
  /// The chosen path, or nullopt when the user cancels.
  virtual std::optional<std::string> showOpen(const std::string& filter) = 0;
  virtual std::optional<std::string> showSave(const std::string& filter) = 0;
  /// The name last chosen in this dialog (empty if none).
  virtual std::string FileName() const = 0;
};

/// Opens a web address with the desktop's default browser. Only ever handed
/// http and https addresses.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;
};

/// What holds the window: unloading the form ends the program.
class FormHost {
 public:
  virtual ~FormHost() = default;
  virtual void unloadForm() = 0;
};

/// Every control of the window, declared once: its kind (the interface the logic
/// drives it through), its name and the page of the tab strip it sits on (-1 for the
/// tab strip itself), in the order the pages list them. The logic's control struct,
/// the desktop window's widgets, the headless runner's in-memory controls and its
/// name lookup are all made from this list, so a control is added here and nowhere
/// else. X(Kind, name, page) is expanded once per control.
#define TERMLYNX_WINDOW_CONTROLS(X)         \
  X(TabStrip, SSTab1, -1)                   \
  /* Page 0, "Enter URL". */                \
  X(Label, Label1, 0)                       \
  X(TextBox, txtURL, 0)                     \
  X(Button, cmdOK, 0)                       \
  X(Frame, Frame1, 0)                       \
  X(CheckBox, Check2, 0)                    \
  X(Label, Label4, 0)                       \
  X(TextBox, txtLength, 0)                  \
  X(Label, Label3, 0)                       \
  X(TextBox, txtPR, 0)                      \
  X(ListView, lstURl, 0)                    \
  X(CheckBox, chkAll, 0)                    \
  X(Button, cmdExKey, 0)                    \
  X(Button, cmdStop, 0)                     \
  X(Button, cmdNew, 0)                      \
  X(Button, cmdClose, 0)                    \
  X(ProgressBar, ProgressBar1, 0)           \
  X(Label, lblStatus, 0)                    \
  X(Label, lblTotal, 0)                     \
  /* Page 1, "&View Result". */             \
  X(Label, Label2, 1)                       \
  X(Button, cmdExcel, 1)                    \
  X(Button, Command1, 1)                    \
  X(Button, cmdToText, 1)                   \
  X(Button, Command2, 1)                    \
  X(FileDialog, commOpen, 1)                \
  /* Page 2, "Measure Keyword Density". */  \
  X(Label, lblUrl, 2)                       \
  X(TextBox, txtUrl2, 2)                    \
  X(Button, cmdAnalyze, 2)                  \
  X(ProgressBar, ProgressBar2, 2)           \
  X(Label, lblTotalO, 2)                    \
  X(Button, Command3, 2)                    \
  X(Button, cmdSaveTitleResult, 2)          \
  X(Button, cmdBck, 2)                      \
  X(FileDialog, cdlSavetitle, 2)            \
  /* Page 3, "Search Specific Keywords". */ \
  X(Label, Label5, 3)                       \
  X(TextBox, txtKeyword, 3)                 \
  X(Button, cmdSelect, 3)                   \
  X(Button, cmdGo, 3)                       \
  X(Frame, Frame2, 3)                       \
  X(OptionButton, optExcel, 3)              \
  X(OptionButton, optText, 3)               \
  X(ProgressBar, ProgressBar3, 3)           \
  X(Label, lblSt, 3)                        \
  /* Page 4, "About". */                    \
  X(Label, Label6, 4)                       \
  X(Label, Label7, 4)

/// Each control of the list by a number of its own, in the list's order: what the
/// window logic keys its event handlers by, so that a handler of a control the list
/// does not declare fails to compile.
enum class ControlId : uint8_t {
#define TERMLYNX_CONTROL_ID(Kind, name, page) name,
  TERMLYNX_WINDOW_CONTROLS(TERMLYNX_CONTROL_ID)
#undef TERMLYNX_CONTROL_ID
};

#define TERMLYNX_CONTROL_COUNT(Kind, name, page) +1
inline constexpr std::size_t kControlCount = 0 TERMLYNX_WINDOW_CONTROLS(TERMLYNX_CONTROL_COUNT);
#undef TERMLYNX_CONTROL_COUNT

/// The controls' names, by ControlId.
inline constexpr std::string_view kControlNames[] = {
#define TERMLYNX_CONTROL_NAME(Kind, name, page) #name,
    TERMLYNX_WINDOW_CONTROLS(TERMLYNX_CONTROL_NAME)
#undef TERMLYNX_CONTROL_NAME
};

inline constexpr std::string_view controlName(ControlId id) {
  return kControlNames[static_cast<std::size_t>(id)];
}

/// The control of that name (exact case), or nullopt when the list has none.
inline constexpr std::optional<ControlId> controlNamed(std::string_view name) {
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (kControlNames[i] == name) return static_cast<ControlId>(i);
  return std::nullopt;
}

}  // namespace termlynx
