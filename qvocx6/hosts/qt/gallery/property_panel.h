// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>
#include <vector>

namespace qvocx6::qt::gallery {

/// Lists the properties of one control of a form, read from its meta-object, and
/// writes edits through them, as a form designer's property browser does: an
/// enumeration is a drop-down of its names, a colour a swatch that opens a colour
/// dialog, a flag a check box, numbers and text line editors (committed on Return or
/// when the editor loses the focus). Name, Left, Top, Width, Height and Tag come first.
/// The panel follows the control's notify signals, and a value a component refuses
/// is reported with the component's message for it.
class PropertyPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PropertyPanel(QWidget* parent = nullptr);
  /// The controls the panel offers, by name.
  void setControls(const QList<QWidget*>& controls);
  /// Shows that control's properties (null: none).
  void showWidget(QWidget* control);
  QWidget* shown() const { return shown_; }
  QTableWidget* table() const { return table_; }
  /// The editor of a property (null when the panel does not show it).
  QWidget* editor(const QString& property) const;
  /// Writes `text` as the value of a property, as a person enters it in its editor
  /// (a name for a drop-down, True or False for a check box); false when the panel
  /// does not show the property or the text is no value of its type.
  bool edit(const QString& property, const QString& text);
  /// What a component's refusal means, in its own words.
  static QString refusalText(int status);

 public slots:
  /// Reads every value again.
  void refresh();

 signals:
  void message(const QString& text);
  /// A value was written (or refused) through the panel.
  void edited();
  /// The person chose a control in the panel's list.
  void chosen(QWidget* control);

 protected:
  /// Left, Top, Width and Height follow the shown control's moves and resizes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QString name;
    // The meta-object's property index; -1 for the rows the panel adds (Name, Left...).
    int index = -1;
    QWidget* editor = nullptr;
  };
  void addRow(const QString& name, int index);
  QVariant read(const Row& row) const;
  void write(const Row& row, const QVariant& value);
  void commitText(const Row& row, const QString& text);
  void show(const Row& row);

  QComboBox* names_;
  QTableWidget* table_;
  QList<QPointer<QWidget>> controls_;
  QPointer<QWidget> shown_;
  std::vector<Row> rows_;
  std::vector<QMetaObject::Connection> watching_;
  bool updating_ = false;
  bool refused_ = false;
};

}  // namespace qvocx6::qt::gallery
