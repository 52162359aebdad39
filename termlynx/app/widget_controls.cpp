// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/widget_controls.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <cmath>

namespace termlynx::app {

// Enter clicks the default button, if one is set, and the key is consumed so the edit never sees
// it. Any other key becomes a code for keyFilter: 8 for Backspace, or the single UTF-16 unit of an
// unmodified key that types text. A filter answer of 0 swallows the key. Any other answer hands
// the original event to QLineEdit, so typing "a" gives code 97, and a filter returning 0 for 97
// keeps the "a" out.
void TextBoxWidget::keyPressEvent(QKeyEvent* event) {
  // Typed characters (and backspace) pass through the window's filter first; keys
  // that type nothing (arrows, Delete, shortcuts) go straight to the box.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton) {
    event->accept();
    defaultButton->click();  // a disabled button ignores it
    return;
  }
  // -1 marks a key with no code; such keys, and every key when no filter is set, skip the filter.
  int16_t code = -1;
  if (event->key() == Qt::Key_Backspace) {
    code = 8;
  } else if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
             event->text().size() == 1) {
    const char16_t ch = event->text().at(0).unicode();
    // A unit above 0x7FFF would turn negative as int16_t and read as "no code", so such characters
    // stay at -1 and reach the edit unfiltered.
    if (ch <= 0x7FFF) code = static_cast<int16_t>(ch);
  }
  if (code >= 0 && keyFilter && keyFilter(code) == 0) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TextBoxWidget::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The window coming back to the front (after a message box, say) is no new focus.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return;
  // A mouse click places the cursor after the focus arrives; select afterwards.
  QPointer<TextBoxWidget> self(this);
  // A zero-delay single shot runs after the current event is handled, once the click has placed
  // the cursor. The QPointer drops the call if the box was destroyed meanwhile, and hasFocus drops
  // it if the focus has already moved on.
  QTimer::singleShot(0, this, [self] {
    if (self && self->hasFocus() && self->gotFocus) self->gotFocus();
  });
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Only a left-button release inside the label counts, so pressing and then dragging off the
  // label before releasing clicks nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
    clicked();
}

QSize ElidedLabel::minimumSizeHint() const {
  QSize size = QLabel::minimumSizeHint();
  // The width is that of the short sample "Mm…mM" plus the side margins, so a layout may squeeze
  // the label to a few characters; the height stays QLabel's own.
  size.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("Mm\u2026mM")) +
                contentsMargins().left() + contentsMargins().right());
  return size;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString whole = text();
  // ElideMiddle keeps both ends of the text, for example the scheme and the last path part of a
  // long address, and drops the middle.
  const QString shown = fontMetrics().elidedText(whole, Qt::ElideMiddle, area.width());
  const QString tip = shown == whole ? QString() : whole;
  // The tooltip is written only when it changes. It is cleared once the whole text fits again, so
  // a stale tooltip never outlives the elision.
  if (toolTip() != tip) setToolTip(tip);
  style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                        palette(), isEnabled(), shown, foregroundRole());
}

// Each captioned control hands CaptionedControl the widget's own text setter, which setCaption
// calls with the stored caption minus any carriage returns.
LabelControl::LabelControl(QLabel* label)
    : CaptionedControl<Label>(label, [label](const QString& text) { label->setText(text); }) {}

ButtonControl::ButtonControl(QPushButton* button)
    : CaptionedControl<Button>(button, [button](const QString& text) { button->setText(text); }) {}

FrameControl::FrameControl(QGroupBox* box)
    : CaptionedControl<Frame>(box, [box](const QString& text) { box->setTitle(text); }) {}

CheckBoxControl::CheckBoxControl(QCheckBox* box)
    : CaptionedControl<CheckBox>(box, [box](const QString& text) { box->setText(text); }),
      box_(box) {}

int16_t CheckBoxControl::Value() const {
  // isChecked is true only for the fully checked state, so a partially checked box reads as 0.
  return box_->isChecked() ? 1 : 0;
}

void CheckBoxControl::setValue(int16_t value) {
  box_->setChecked(value != 0);
}

OptionControl::OptionControl(QRadioButton* button)
    : CaptionedControl<OptionButton>(button,
                                     [button](const QString& text) { button->setText(text); }),
      button_(button) {}

bool OptionControl::Value() const {
  return button_->isChecked();
}

void OptionControl::setValue(bool selected) {
  if (selected) {
    button_->setChecked(true);  // the frame's other options clear themselves
    return;
  }
  // An exclusive group refuses to clear its checked button; lift that for a moment.
  QButtonGroup* group = button_->group();
  const bool autoExclusive = button_->autoExclusive();
  button_->setAutoExclusive(false);
  if (group) group->setExclusive(false);
  button_->setChecked(false);
  if (group) group->setExclusive(true);
  button_->setAutoExclusive(autoExclusive);
}

TextBoxControl::TextBoxControl(TextBoxWidget* edit) : WidgetControl<TextBox>(edit), edit_(edit) {}

std::string TextBoxControl::Text() const {
  return edit_->text().toStdString();
}

void TextBoxControl::setText(const std::string& text) {
  edit_->setText(QString::fromStdString(text));
}

void TextBoxControl::setSelection(int start, int length) {
  // The window counts characters; QString counts UTF-16 units.
  const QString text = edit_->text();
  // Converts a count of characters into UTF-16 units by stepping over surrogate pairs. It stops at
  // the end of the text, so counts past the end clamp. With the text "a😀b", start 1 and length 1
  // give units 1 to 3, which select the emoji.
  auto unitOf = [&text](int characters) {
    qsizetype unit = 0;
    for (int i = 0; i < characters && unit < text.size(); ++i)
      unit += text.at(unit).isHighSurrogate() && unit + 1 < text.size() ? 2 : 1;
    return static_cast<int>(unit);
  };
  const int from = unitOf(start);
  edit_->setSelection(from, unitOf(start + length) - from);
}

ListViewControl::ListViewControl(QTreeWidget* tree) : WidgetControl<ListView>(tree), tree_(tree) {
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({QStringLiteral("URL"), QStringLiteral("Depth")});
  tree_->setRootIsDecorated(false);
  tree_->setUniformRowHeights(true);
  tree_->setAllColumnsShowFocus(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The address takes the room; the depth stays narrow at the right.
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  tree_->header()->resizeSection(
      1, tree_->fontMetrics().horizontalAdvance(QStringLiteral("Depth")) + 24);
  tree_->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

int ListViewControl::Count() const {
  return tree_->topLevelItemCount();
}

bool ListViewControl::Add(const std::string& key, const std::string& text,
                          const std::string& depth) {
  // Keys are checked apart from the displayed text, so a repeated key is refused even with a
  // different text. Clear empties the key set too, so keys can be used again afterwards.
  if (!keys_.insert(key).second) return false;
  auto* item = new QTreeWidgetItem({QString::fromStdString(text), QString::fromStdString(depth)});
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(0, Qt::Unchecked);
  // The depth cell is right-aligned per item, matching the header alignment set in the
  // constructor.
  item->setData(1, Qt::TextAlignmentRole, QVariant(Qt::AlignRight | Qt::AlignVCenter));
  tree_->addTopLevelItem(item);
  return true;
}

void ListViewControl::Clear() {
  tree_->clear();
  keys_.clear();
}

QTreeWidgetItem* ListViewControl::item(int index) const {
  // Indexes are 1-based. 0 and out-of-range indexes yield null, so the getters return an empty
  // string or false and setChecked does nothing.
  return index >= 1 && index <= Count() ? tree_->topLevelItem(index - 1) : nullptr;
}

std::string ListViewControl::ItemText(int index) const {
  const QTreeWidgetItem* it = item(index);
  return it ? it->text(0).toStdString() : std::string();
}

std::string ListViewControl::ItemDepth(int index) const {
  const QTreeWidgetItem* it = item(index);
  return it ? it->text(1).toStdString() : std::string();
}

bool ListViewControl::Checked(int index) const {
  const QTreeWidgetItem* it = item(index);
  return it && it->checkState(0) == Qt::Checked;
}

void ListViewControl::setChecked(int index, bool checked) {
  if (QTreeWidgetItem* it = item(index))
    it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int ListViewControl::SelectedIndex() const {
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  if (selected.isEmpty()) return 0;
  // The result is 1-based, like item(). 0 means nothing is selected.
  return tree_->indexOfTopLevelItem(selected.front()) + 1;
}

ProgressBarControl::ProgressBarControl(QProgressBar* bar)
    : WidgetControl<ProgressBar>(bar), bar_(bar) {
  // The bar counts in 10000 steps, so fractional values still move it visibly.
  bar_->setRange(0, kSteps);
  bar_->setTextVisible(false);
  show();
}

bool ProgressBarControl::setValue(double value) {
  // The test is written negated so that NaN, for which every comparison is false, is refused along
  // with out-of-range values.
  if (!(value >= 0 && value <= max_)) return false;
  value_ = value;
  show();
  return true;
}

bool ProgressBarControl::setMax(double max) {
  // Zero, negative and NaN maxima are refused. A lower maximum clamps the current value, so the
  // invariant 0 ≤ value ≤ max holds.
  if (!(max > 0)) return false;
  max_ = max;
  if (value_ > max_) value_ = max_;
  show();
  return true;
}

void ProgressBarControl::show() {
  // The value is shown as a share of the maximum. Value 25 of max 100 gives 0.25 × 10000 = 2500
  // steps, and value 1 of max 3 rounds to 3333.
  bar_->setValue(static_cast<int>(std::lround(value_ / max_ * kSteps)));
}

void ProgressBarControl::setBarColor(uint32_t bgr) {
  QPalette palette = bar_->palette();
  palette.setColor(QPalette::Highlight, colorFromBgr(bgr));
  bar_->setPalette(palette);
}

TabStripControl::TabStripControl(QTabWidget* tabs) : WidgetControl<TabStrip>(tabs), tabs_(tabs) {}

int TabStripControl::Tab() const {
  return tabs_->currentIndex();
}

void TabStripControl::setTab(int index) {
  if (index >= 0 && index < Tabs()) tabs_->setCurrentIndex(index);
}

int TabStripControl::Tabs() const {
  return tabs_->count();
}

std::string TabStripControl::TabCaption(int index) const {
  return tabs_->tabText(index).toStdString();
}

void TabStripControl::setTabCaption(int index, const std::string& caption) {
  if (index >= 0 && index < Tabs()) tabs_->setTabText(index, QString::fromStdString(caption));
}

QColor colorFromBgr(uint32_t bgr) {
  // Red sits in the low byte: 0x0000FF yields pure red and 0xFF0000 pure blue.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace termlynx::app
