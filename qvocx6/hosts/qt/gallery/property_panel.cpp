// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/qt/gallery/property_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace qvocx6::qt::gallery {

namespace {

// The host's members every control shows first.
const char* const kHostMembers[] = {"Name", "Left", "Top", "Width", "Height",
                                    "Visible", "Tag", "TabStop"};
const char* const kPlainMembers[] = {"Caption", "Enabled", "FontName", "FontSize", "Value"};

QStringList memberNames(const FormItem& item) {
  QStringList names;
  for (const char* n : kHostMembers) names << QString::fromLatin1(n);
  if (item.isPlain()) {
    for (const char* n : kPlainMembers) names << QString::fromLatin1(n);
    return names;
  }
  for (const MemberInfo& m : item.component->classInfo().members()) {
    if (m.isMethod || m.indexed || (m.flags & kHidden) || !(m.flags & kRead)) continue;
    const QString name = QString::fromStdString(m.name);
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  }
  return names;
}

}  // namespace

QString variantText(const Variant& v) {
  if (v.type() == VarType::Dispatch)
    return v.objectValue() ? QStringLiteral("<%1>").arg(QString::fromUtf8(
                                 v.objectValue()->typeName().data(),
                                 static_cast<qsizetype>(v.objectValue()->typeName().size())))
                           : QStringLiteral("Nothing");
  if (v.type() == VarType::Bool) return v.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
  std::string s;
  if (v.toString(s) != kOk) return QStringLiteral("?");
  return QString::fromStdString(s);
}

Variant variantFromText(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return Variant::boolean(true);
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return Variant::boolean(false);
  bool ok = false;
  const qlonglong whole = t.toLongLong(&ok);
  if (ok && whole >= INT32_MIN && whole <= INT32_MAX) return Variant::i4(static_cast<std::int32_t>(whole));
  const double real = t.toDouble(&ok);
  if (ok) return Variant::r8(real);
  return Variant(text.toStdString());
}

PropertyPanel::PropertyPanel(QtForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(tr("Properties"), this);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  names_ = new QComboBox(this);
  names_->setObjectName(QStringLiteral("propertyTarget"));
  table_ = new QTableWidget(0, 2, this);
  table_->setObjectName(QStringLiteral("propertyTable"));
  table_->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  layout->addWidget(caption);
  layout->addWidget(names_);
  layout->addWidget(table_, 1);
  fillNames();
  connect(&form_, &QtForm::itemsChanged, this, [this] { fillNames(); });
  connect(&form_, &QtForm::selectionChanged, this, [this](const QString& n) {
    if (!n.isEmpty()) showItem(n);
  });
  connect(names_, &QComboBox::currentTextChanged, this, [this](const QString& n) { showItem(n); });
  connect(table_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (!updating_ && column == 1) commit(row);
  });
}

void PropertyPanel::fillNames() {
  const QString current = names_->currentText();
  updating_ = true;
  names_->clear();
  for (const auto& i : form_.items()) names_->addItem(QString::fromStdString(i->name));
  updating_ = false;
  const int at = names_->findText(current);
  names_->setCurrentIndex(at >= 0 ? at : 0);
  showItem(names_->currentText());
}

void PropertyPanel::showItem(const QString& name) {
  if (updating_) return;
  if (names_->currentText() != name) {
    const int at = names_->findText(name);
    if (at >= 0) names_->setCurrentIndex(at);  // comes back here through the signal
    return;
  }
  updating_ = true;
  table_->setRowCount(0);
  if (const FormItem* item = form_.item(name.toStdString())) {
    const QStringList names = memberNames(*item);
    table_->setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < names.size(); ++row) {
      auto* key = new QTableWidgetItem(names[row]);
      key->setFlags(Qt::ItemIsEnabled);
      table_->setItem(row, 0, key);
      table_->setItem(row, 1, new QTableWidgetItem);
    }
  }
  updating_ = false;
  refresh();
}

void PropertyPanel::refresh() {
  const FormItem* item = form_.item(names_->currentText().toStdString());
  if (!item) return;
  updating_ = true;
  for (int row = 0; row < table_->rowCount(); ++row) {
    QTableWidgetItem* cell = table_->item(row, 1);
    const std::string name = table_->item(row, 0)->text().toStdString();
    DispId id = 0;
    Variant v;
    Status st = item->object->getIdOfName(name, id);
    if (st == kOk) st = item->object->invoke(id, InvokeKind::PropertyGet, {}, &v);
    const bool objectValue = st == kOk && v.type() == VarType::Dispatch;
    const bool readOnly = name == "Name" || objectValue;
    cell->setText(st == kOk             ? variantText(v)
                  : st == kGetNotSupported ? tr("(run time only)")
                                           : tr("(error %1)").arg(QString::fromStdString(describeStatus(st))));
    cell->setForeground(st == kOk ? palette().color(QPalette::Text)
                                  : palette().color(QPalette::Disabled, QPalette::Text));
    cell->setFlags(readOnly ? Qt::ItemIsEnabled
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  }
  updating_ = false;
}

void PropertyPanel::commit(int row) {
  const FormItem* item = form_.item(names_->currentText().toStdString());
  if (!item) return;
  const QString name = table_->item(row, 0)->text();
  Variant v = variantFromText(table_->item(row, 1)->text());
  DispId id = 0;
  Status st = item->object->getIdOfName(name.toStdString(), id);
  if (st == kOk) st = item->object->invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&v, 1), nullptr);
  if (st == kOk)
    emit message(tr("%1.%2 set").arg(names_->currentText(), name));
  else
    emit message(tr("%1.%2: error %3").arg(names_->currentText(), name).arg(QString::fromStdString(describeStatus(st))));
  refresh();
}

}  // namespace qvocx6::qt::gallery
