// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QTableWidget>
#include <QWidget>

#include "qvocx6/qt/qt_form.h"

namespace qvocx6::qt::gallery {

/// Value of a property as the panel shows it.
QString variantText(const Variant& v);
/// Text typed into the panel as a property value: True/False, whole numbers (32-bit),
/// other numbers, else the text itself.
Variant variantFromText(const QString& text);

/// Lists the properties of one control of a form and writes edits through the
/// control's object, as a form designer's property browser does.
class PropertyPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PropertyPanel(QtForm& form, QWidget* parent = nullptr);
  /// Shows the control of that name (empty: none).
  void showItem(const QString& name);
  /// Reads every value again.
  void refresh();
  QTableWidget* table() const { return table_; }

 signals:
  void message(const QString& text);

 private:
  void fillNames();
  void commit(int row);

  QtForm& form_;
  QComboBox* names_;
  QTableWidget* table_;
  bool updating_ = false;
};

}  // namespace qvocx6::qt::gallery
