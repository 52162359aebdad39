// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "termlynx/core/controls.h"

namespace termlynx::app {

/// A line edit that asks before it takes a typed character and reports the focus.
class TextBoxWidget : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  /// Answers the character code the box takes for a typed one (0: none).
  std::function<int16_t(int16_t)> keyFilter;
  /// Runs once the box has the focus (after a click has placed the cursor).
  std::function<void()> gotFocus;
  /// Pressed by Enter, as a dialog's default button is; Enter then types nothing.
  QPushButton* defaultButton = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

/// A label that reports clicks: the link labels.
class ClickableLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> clicked;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

/// A one-line label for status texts that may be long: a text wider than the label is
/// shown elided in the middle, and whole as the tooltip. The label can shrink to a
/// few characters, so it never pushes its neighbours aside.
class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

/// What every control over a widget shares: enabled, visible (its own flag, not the
/// page's), the focus.
template <class Base>
class WidgetControl : public Base {
 public:
  explicit WidgetControl(QWidget* widget) : widget_(widget) {}
  bool Enabled() const override { return widget_->isEnabled(); }
  void setEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  bool Visible() const override { return !widget_->isHidden(); }
  void setVisible(bool visible) override { widget_->setVisible(visible); }
  bool SetFocus() override {
    if (!widget_->isEnabled() || widget_->isHidden()) return false;
    widget_->setFocus(Qt::OtherFocusReason);
    return true;
  }

 protected:
  QWidget* widget_;
};

/// A captioned control; the caption keeps its "&" mnemonic marks as set.
template <class Base>
class CaptionedControl : public WidgetControl<Base> {
 public:
  using Show = std::function<void(const QString&)>;
  CaptionedControl(QWidget* widget, Show show)
      : WidgetControl<Base>(widget), show_(std::move(show)) {}
  std::string Caption() const override { return caption_; }
  void setCaption(const std::string& caption) override {
    caption_ = caption;
    show_(QString::fromStdString(caption).remove(QLatin1Char('\r')));
  }
  void Refresh() override { this->widget_->repaint(); }

 private:
  Show show_;
  std::string caption_;
};

class LabelControl : public CaptionedControl<Label> {
 public:
  explicit LabelControl(QLabel* label);
};

class ButtonControl : public CaptionedControl<Button> {
 public:
  explicit ButtonControl(QPushButton* button);
};

class FrameControl : public CaptionedControl<Frame> {
 public:
  explicit FrameControl(QGroupBox* box);
};

class CheckBoxControl : public CaptionedControl<CheckBox> {
 public:
  explicit CheckBoxControl(QCheckBox* box);
  int16_t Value() const override;
  /// Sets the tick without a click (QCheckBox emits `clicked` for the user only).
  void setValue(int16_t value) override;

 private:
  QCheckBox* box_;
};

class OptionControl : public CaptionedControl<OptionButton> {
 public:
  explicit OptionControl(QRadioButton* button);
  bool Value() const override;
  void setValue(bool selected) override;

 private:
  QRadioButton* button_;
};

class TextBoxControl : public WidgetControl<TextBox> {
 public:
  explicit TextBoxControl(TextBoxWidget* edit);
  std::string Text() const override;
  void setText(const std::string& text) override;
  void setSelection(int start, int length) override;

 private:
  TextBoxWidget* edit_;
};

/// The URL list: a report view with check boxes and the columns "URL" and "Depth".
class ListViewControl : public WidgetControl<ListView> {
 public:
  explicit ListViewControl(QTreeWidget* tree);
  int Count() const override;
  bool Add(const std::string& key, const std::string& text, const std::string& depth) override;
  void Clear() override;
  std::string ItemText(int index) const override;
  std::string ItemDepth(int index) const override;
  bool Checked(int index) const override;
  void setChecked(int index, bool checked) override;
  int SelectedIndex() const override;

 private:
  QTreeWidgetItem* item(int index) const;
  QTreeWidget* tree_;
  std::unordered_set<std::string> keys_;
};

/// A progress bar; values are fractional, shown on a fine integer scale.
class ProgressBarControl : public WidgetControl<ProgressBar> {
 public:
  explicit ProgressBarControl(QProgressBar* bar);
  double Value() const override { return value_; }
  bool setValue(double value) override;
  double Max() const override { return max_; }
  bool setMax(double max) override;
  void setBarColor(uint32_t bgr) override;

 private:
  void show();
  static constexpr int kSteps = 10000;
  QProgressBar* bar_;
  double value_ = 0;
  double max_ = 100;
};

class TabStripControl : public WidgetControl<TabStrip> {
 public:
  explicit TabStripControl(QTabWidget* tabs);
  int Tab() const override;
  void setTab(int index) override;
  int Tabs() const override;
  std::string TabCaption(int index) const override;
  void setTabCaption(int index, const std::string& caption) override;

 private:
  QTabWidget* tabs_;
};

/// A colour given as 0x00BBGGRR.
QColor colorFromBgr(uint32_t bgr);

}  // namespace termlynx::app
