// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/qt/gallery/property_panel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "qvocx6/hosts/qt/gallery/widget_form.h"
#include "qvocx6/qt/component_widget.h"

namespace qvocx6::qt::gallery {

namespace {

// These are the pseudo-properties read and written through the control's geometry rather than
// through meta properties, so their rows carry index -1.
const char* const kPlaceRows[] = {"Left", "Top", "Width", "Height"};

// The outline is drawn at size-1, so the black frame fits inside the pixmap.
QIcon swatch(const QColor& c, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  p.setBrush(c);
  p.drawRect(0, 0, size - 1, size - 1);
  return QIcon(pixmap);
}

// Unsigned values of properties whose names contain "Color" are shown in hex. For example, 255 is
// shown as 0x000000FF.
bool colourNumber(const QString& name) {
  return name.contains(QLatin1String("Color"));
}

}  // namespace

// Unknown statuses are shown as eight hex digits; status 5, for example, reads "status
// 0x00000005".
QString PropertyPanel::refusalText(int status) {
  switch (status) {
    case 380:
      return tr("Invalid property value");
    case 381:
      return tr("Invalid property array index");
    case 383:
      return tr("Property is read-only");
    case 394:
      return tr("Property is not available in this mode");
    default:
      return tr("The control refused the value (status 0x%1)")
          .arg(static_cast<uint>(status), 8, 16, QLatin1Char('0'));
  }
}

// The editors are cell widgets set by addRow, not item editors, so the table's own edit triggers
// are off. The event filter on the table handles Return, F2 and the wheel.
PropertyPanel::PropertyPanel(QWidget* parent) : QWidget(parent) {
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
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setAlternatingRowColors(true);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on from the table, not from cell to cell nor through the editors (they
  // take the focus from a click, or from Return or F2 on their row).
  table_->setTabKeyNavigation(false);
  table_->installEventFilter(this);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 10);
  layout->addWidget(caption);
  layout->addWidget(names_);
  layout->addWidget(table_, 1);
  // activated fires only on a user's choice, not on setCurrentIndex. The bounds check and the null
  // check guard against an index that has no live control behind it.
  connect(names_, &QComboBox::activated, this, [this](int i) {
    if (i >= 0 && i < controls_.size() && controls_[i]) {
      showWidget(controls_[i]);
      emit chosen(controls_[i]);
    }
  });
}

// The combo's signals are blocked while it is rebuilt, so refilling it never chooses a control.
// The shown control stays if it is still in the new list; otherwise the first control is shown, or
// none when the list is empty.
void PropertyPanel::setControls(const QList<QWidget*>& controls) {
  controls_.clear();
  const QSignalBlocker quiet(names_);
  names_->clear();
  for (QWidget* w : controls) {
    controls_ << w;
    names_->addItem(w->objectName());
  }
  if (shown_ && controls.contains(shown_.data()))
    showWidget(shown_);
  else
    showWidget(controls.isEmpty() ? nullptr : controls.front());
}

// The editor is chosen by kind: a disabled label for a read-only row, a drop-down for an enum, a
// check box for a bool, a swatch button for a colour, and a line edit for anything else. Of the
// pseudo-properties, only Name is read-only.
void PropertyPanel::addRow(const QString& name, int index) {
  Row row;
  row.name = name;
  row.index = index;
  const int at = table_->rowCount();
  table_->insertRow(at);
  auto* key = new QTableWidgetItem(name);
  key->setFlags(Qt::ItemIsEnabled);
  table_->setItem(at, 0, key);
  QWidget* editor = nullptr;
  const QMetaProperty p = index >= 0 ? shown_->metaObject()->property(index) : QMetaProperty();
  const bool readOnly = index >= 0 ? !p.isWritable() : name == QLatin1String("Name");
  // The handlers capture this row's position, not a reference, and look the row up when they run.
  // That way a later push_back that reallocates rows_ cannot leave them pointing at a moved row.
  const auto rowAt = rows_.size();
  if (readOnly) {
    editor = new QLabel(table_);
    editor->setEnabled(false);
  } else if (index >= 0 && p.isEnumType()) {
    auto* box = new QComboBox(table_);
    const QMetaEnum e = p.enumerator();
    for (int i = 0; i < e.keyCount(); ++i) box->addItem(QString::fromLatin1(e.key(i)), e.value(i));
    connect(box, &QComboBox::activated, this,
            [this, rowAt, box](int i) { write(rows_[rowAt], box->itemData(i)); });
    editor = box;
  } else if (index >= 0 && p.metaType().id() == QMetaType::Bool) {
    auto* check = new QCheckBox(table_);
    connect(check, &QCheckBox::clicked, this, [this, rowAt](bool on) { write(rows_[rowAt], on); });
    editor = check;
  } else if (index >= 0 && p.metaType().id() == QMetaType::QColor) {
    auto* button = new QPushButton(table_);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 1px 4px"));
    connect(button, &QPushButton::clicked, this, [this, rowAt] {
      const Row& r = rows_[rowAt];
      const QColor c = QColorDialog::getColor(read(r).value<QColor>(), this,
                                              tr("%1 of %2").arg(r.name, shown_->objectName()));
      if (c.isValid()) write(r, c);
    });
    editor = button;
  } else {
    auto* line = new QLineEdit(table_);
    line->setFrame(false);
    // editingFinished comes on Return and on focus loss; the modified check stops a field that was
    // only visited from writing its value back.
    connect(line, &QLineEdit::editingFinished, this, [this, rowAt, line] {
      if (line->isModified()) commitText(rows_[rowAt], line->text());
      line->setModified(false);
    });
    editor = line;
  }
  editor->setObjectName(QStringLiteral("edit_") + name);
  // With ClickFocus, Tab passes over the editors; they take the focus from a click or from the
  // table's Return or F2.
  editor->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::ClickFocus);
  editor->installEventFilter(this);  // the wheel scrolls the table, not the values
  table_->setCellWidget(at, 1, editor);
  row.editor = editor;
  rows_.push_back(row);
}

// The old control's notify connections and event filter are dropped first. updating_ keeps
// refresh() idle while the rows and editors are torn down. The rows are then Name, Left, Top,
// Width, Height and Tag, followed by the offered properties.
void PropertyPanel::showWidget(QWidget* control) {
  for (const auto& c : watching_) disconnect(c);
  watching_.clear();
  if (shown_) shown_->removeEventFilter(this);
  updating_ = true;
  table_->setRowCount(0);
  rows_.clear();
  shown_ = control;
  updating_ = false;
  if (!control) return;
  {
    const QSignalBlocker quiet(names_);
    names_->setCurrentIndex(names_->findText(control->objectName()));
  }
  control->installEventFilter(this);
  rows_.reserve(64);
  addRow(QStringLiteral("Name"), -1);
  for (const char* n : kPlaceRows) addRow(QString::fromLatin1(n), -1);
  addRow(QStringLiteral("Tag"), -1);
  const QMetaObject* mo = control->metaObject();
  const auto* component = qobject_cast<QvComponentWidget*>(control);
  // A component's own properties; a plain control's as its form file holds them.
  QList<QMetaProperty> offered;
  if (component) {
    // A component offers only the properties its subclasses add beyond the component base's own,
    // and only those readable, designable and of an editable type, plus enabled and toolTip.
    for (int i = QvComponentWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i)
      if (const QMetaProperty p = mo->property(i);
          p.isReadable() && p.isDesignable() && editableType(p))
        offered << p;
    for (const char* n : {"enabled", "toolTip"}) offered << mo->property(mo->indexOfProperty(n));
  } else {
    offered = plainProperties(control);
  }
  // Notify signals come as meta methods, so refresh is connected as a meta method too; this relies
  // on refresh being a slot.
  const int refreshSlot = metaObject()->indexOfSlot("refresh()");
  for (const QMetaProperty& p : offered) {
    addRow(QString::fromLatin1(p.name()), p.propertyIndex());
    if (p.hasNotifySignal())
      watching_.push_back(
          connect(control, p.notifySignal(), this, metaObject()->method(refreshSlot)));
  }
  if (component) {
    // A refusal marks refused_, which stops write() from also reporting the property as set.
    watching_.push_back(connect(component, &QvComponentWidget::propertyRefused, this,
                                [this](const QString& name, int status) {
                                  refused_ = true;
                                  emit message(tr("%1.%2: %3")
                                                   .arg(shown_ ? shown_->objectName() : QString(),
                                                        name, refusalText(status)));
                                }));
  }
  refresh();
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event) {
  // A drop-down under the pointer would take the wheel and write its next value: an
  // editor without the focus passes the wheel on to the table, which scrolls.
  if (event->type() == QEvent::Wheel) {
    auto* w = qobject_cast<QWidget*>(watched);
    // A focused editor still takes the wheel, so a drop-down in use scrolls its own values.
    if (w && w != table_ && table_->isAncestorOf(w) && !w->hasFocus()) {
      event->ignore();
      return true;
    }
  }
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int row = table_->currentRow();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) && row >= 0 &&
        row < static_cast<int>(rows_.size()) && rows_[static_cast<std::size_t>(row)].editor) {
      rows_[static_cast<std::size_t>(row)].editor->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  if (watched == shown_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    // Moving or resizing the shown control re-shows only the Left, Top, Width and Height rows.
    for (const Row& r : rows_)
      if (r.index < 0 && r.name != QLatin1String("Name") && r.name != QLatin1String("Tag")) show(r);
  }
  return QWidget::eventFilter(watched, event);
}

// This returns the editor of the first row with that name, or null when the shown control has no
// such row.
QWidget* PropertyPanel::editor(const QString& property) const {
  for (const Row& r : rows_)
    if (r.name == property) return r.editor;
  return nullptr;
}

QVariant PropertyPanel::read(const Row& row) const {
  QWidget* w = shown_;
  if (!w) return {};
  // A row with an index is read through its meta property; the pseudo rows are read by name, and
  // any other pseudo row falls through to Tag.
  if (row.index >= 0) return w->metaObject()->property(row.index).read(w);
  if (row.name == QLatin1String("Name")) return w->objectName();
  if (row.name == QLatin1String("Left")) return w->x();
  if (row.name == QLatin1String("Top")) return w->y();
  if (row.name == QLatin1String("Width")) return w->width();
  if (row.name == QLatin1String("Height")) return w->height();
  return w->property("Tag").toString();
}

void PropertyPanel::show(const Row& row) {
  const QVariant v = read(row);
  // The blocker stops the editor's own signals while its value is set, so showing a value never
  // writes it back.
  const QSignalBlocker quiet(row.editor);
  if (auto* box = qobject_cast<QComboBox*>(row.editor)) {
    box->setCurrentIndex(box->findData(v.toInt()));
  } else if (auto* check = qobject_cast<QCheckBox*>(row.editor)) {
    check->setChecked(v.toBool());
    check->setText(v.toBool() ? tr("True") : tr("False"));
  } else if (auto* button = qobject_cast<QPushButton*>(row.editor)) {
    const QColor c = v.value<QColor>();
    button->setIcon(swatch(c, button->fontMetrics().height()));
    // A system colour is named beside its value: the value follows the palette.
    QString text = c.name().toUpper();
    const QByteArray system = row.name.toLatin1() + "System";
    const int at = shown_->metaObject()->indexOfProperty(system.constData());
    if (at >= 0 && shown_->metaObject()->property(at).isEnumType()) {
      const QMetaProperty p = shown_->metaObject()->property(at);
      const char* key = p.enumerator().valueToKey(p.read(shown_).toInt());
      if (key && qstrcmp(key, "NoSystemColor") != 0)
        text += QStringLiteral("  ") + QString::fromLatin1(key);
    }
    button->setText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(row.editor)) {
    // Text being typed stays.
    if (line->hasFocus() && line->isModified()) return;
    if (v.typeId() == QMetaType::UInt && colourNumber(row.name))
      line->setText(QStringLiteral("0x%1")
                        .arg(v.toUInt(), 8, 16, QLatin1Char('0'))
                        .toUpper()
                        .replace(QLatin1String("0X"), QLatin1String("0x")));
    else
      line->setText(v.toString());
    // The cursor goes back to the start so that the beginning of a long value stays in view.
    line->setCursorPosition(0);
  } else if (auto* label = qobject_cast<QLabel*>(row.editor)) {
    label->setText(v.toString());
  }
}

void PropertyPanel::refresh() {
  if (updating_) return;
  for (const Row& r : rows_) show(r);
}

void PropertyPanel::commitText(const Row& row, const QString& text) {
  QWidget* w = shown_;
  if (!w) return;
  // The target type is the meta property's type; for pseudo rows it is a string for Tag and an int
  // for the rest. Base 0 accepts C prefixes, so "0x10" parses as 16.
  const int type = row.index >= 0 ? w->metaObject()->property(row.index).metaType().id()
                   : row.name == QLatin1String("Tag") ? int(QMetaType::QString)
                                                      : int(QMetaType::Int);
  bool ok = true;
  QVariant value;
  switch (type) {
    case QMetaType::Int:
      value = text.trimmed().toInt(&ok, 0);
      break;
    case QMetaType::UInt:
      value = text.trimmed().toUInt(&ok, 0);
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      value = text.trimmed().toDouble(&ok);
      break;
    default:
      value = text;
  }
  if (!ok) {
    emit message(tr("%1.%2: %3 is not a number").arg(w->objectName(), row.name, text));
    // On text that is not a number, the editor is put back to the control's current value after
    // the message.
    show(row);
    return;
  }
  write(row, value);
}

void PropertyPanel::write(const Row& row, const QVariant& value) {
  QWidget* w = shown_;
  if (!w) return;
  // refused_ is cleared before the write so that only a refusal raised by this write can stop the
  // "set" message. edited is still emitted after a refusal.
  refused_ = false;
  if (row.index >= 0) {
    w->metaObject()->property(row.index).write(w, value);
  } else if (row.name == QLatin1String("Tag")) {
    w->setProperty("Tag", value.toString());
  } else {
    QRect g = w->geometry();
    const int n = value.toInt();
    if (row.name == QLatin1String("Left")) g.moveLeft(n);
    if (row.name == QLatin1String("Top")) g.moveTop(n);
    // Left and Top move the rectangle and keep its size; Width and Height below 0 are clamped to
    // 0.
    if (row.name == QLatin1String("Width")) g.setWidth(std::max(0, n));
    if (row.name == QLatin1String("Height")) g.setHeight(std::max(0, n));
    w->setGeometry(g);
  }
  if (!refused_) emit message(tr("%1.%2 set").arg(w->objectName(), row.name));
  refresh();
  emit edited();
}

// The editors are driven as a person would use them. A drop-down needs an exact item text. A check
// box is on only for "True", in any case. A line edit is marked modified so that it commits. A
// colour is parsed by QColor. An unknown row, an unmatched item, an invalid colour or a read-only
// label returns false.
bool PropertyPanel::edit(const QString& property, const QString& text) {
  const auto row =
      std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.name == property; });
  if (row == rows_.end()) return false;
  if (auto* box = qobject_cast<QComboBox*>(row->editor)) {
    const int at = box->findText(text);
    if (at < 0) return false;
    box->setCurrentIndex(at);
    emit box->activated(at);
    return true;
  }
  if (auto* check = qobject_cast<QCheckBox*>(row->editor)) {
    const bool on = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    check->setChecked(on);
    emit check->clicked(on);
    return true;
  }
  if (auto* line = qobject_cast<QLineEdit*>(row->editor)) {
    line->setText(text);
    line->setModified(true);
    emit line->editingFinished();
    return true;
  }
  if (qobject_cast<QPushButton*>(row->editor)) {
    const QColor c = QColor::fromString(text);
    if (!c.isValid()) return false;
    write(*row, c);
    return true;
  }
  return false;
}

}  // namespace qvocx6::qt::gallery
