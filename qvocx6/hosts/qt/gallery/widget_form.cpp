// SPDX-License-Identifier: LGPL-3.0-or-later
// A gallery form as a form file: the component widgets with their components' saved
// properties and the plain Qt controls inside them, written and read back by name.
#include "qvocx6/hosts/qt/gallery/widget_form.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/persistence.h"
#include "qvocx6/qt/awk_widget.h"
#include "qvocx6/qt/elastic_widget.h"
#include "qvocx6/qt/index_tab_widget.h"

namespace qvocx6::qt::gallery {

namespace {

// Saves a form of component widgets and plain Qt controls as an indented JSON document and puts
// one back onto a live form. formControls walks the form breadth-first from the top widget,
// looking inside component widgets only. formToJson writes each control's name, class, container,
// rect, visibility, tag and tab stop, plus either the component's saved properties or, for a plain
// control, its text, value and the stored properties that differ from a new control.
// readWidgetForm checks the file, parses it and validates each "widget" object. applyWidgetForm
// then matches entries by formNameKey, creates missing plain controls, deletes added ones no entry
// names and lets every component adopt its children again.
constexpr qint64 kMaxFormBytes = 16 * 1024 * 1024;

// Only labels, buttons and line edits carry text; any other widget yields an empty string, so a
// progress bar keeps its state in "value" alone.
QString plainText(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  return {};
}

// Each cast is tried without returning early; the three classes are unrelated, so at most one of
// them applies.
void setPlainText(QWidget* w, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
}

// With a null parent the caller owns the new control. Null comes back only for a kind outside the
// enumeration.
QWidget* makePlain(PlainKind kind, QWidget* parent) {
  switch (kind) {
    case PlainKind::Label: {
      auto* l = new QLabel(parent);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return l;
    }
    case PlainKind::CommandButton:
      return new QPushButton(parent);
    case PlainKind::TextBox:
      return new QLineEdit(parent);
    case PlainKind::CheckBox:
      return new QCheckBox(parent);
    case PlainKind::ProgressBar:
      return new QProgressBar(parent);
  }
  return nullptr;
}

// The properties a plain control's "widget" holds: those the panel edits, but the text
// and value the entry holds itself.
QList<QMetaProperty> storedProperties(const QWidget* w) {
  QList<QMetaProperty> out;
  const bool checkBox = qobject_cast<const QCheckBox*>(w) != nullptr;
  for (const QMetaProperty& p : plainProperties(w)) {
    const QLatin1String name(p.name());
    // Read-only properties cannot be restored. Text, value and a check box's checked state are
    // left out because the entry's own text and value fields carry them.
    if (!p.isWritable() || name == QLatin1String("text") || name == QLatin1String("value") ||
        (checkBox && name == QLatin1String("checked")))
      continue;
    out << p;
  }
  return out;
}

// A new control of the kind of `w`, whose values a form does not write.
std::unique_ptr<QWidget> pristine(const QWidget* w) {
  PlainKind kind{};
  // A widget whose form class is no plain kind, such as a component widget, yields null, and
  // callers then write and restore no stored properties for it.
  if (!plainKindFromName(formClassOf(w).toStdString(), kind)) return nullptr;
  return std::unique_ptr<QWidget>(makePlain(kind, nullptr));
}

QJsonValue encode(const QMetaProperty& p, const QVariant& v) {
  // Enumerations are written as key names, and decode maps them back with keyToValue.
  if (p.isEnumType()) return QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
  switch (p.metaType().id()) {
    case QMetaType::Bool:
      return v.toBool();
    case QMetaType::Int:
      return v.toInt();
    case QMetaType::UInt:
      // Widened to qint64 before becoming a JSON number, so 4294967295 stays 4294967295 rather
      // than wrapping.
      return static_cast<qint64>(v.toUInt());
    case QMetaType::Double:
    case QMetaType::Float:
      return v.toDouble();
    case QMetaType::QColor:
      // Written as #AARRGGBB so the alpha survives; decode reads it back with QColor::fromString.
      return v.value<QColor>().name(QColor::HexArgb).toUpper();
    default:
      return v.toString();
  }
}

// False when the value is not one of the property's type.
bool decode(const QMetaProperty& p, const QJsonValue& j, QVariant& out) {
  if (p.isEnumType()) {
    if (!j.isString()) return false;
    bool ok = false;
    const int v = p.enumerator().keyToValue(j.toString().toLatin1().constData(), &ok);
    out = v;
    return ok;
  }
  // Accepts only a JSON number with no fraction inside [low, high]: 3.0 passes for Int, while 3.5
  // or 1e10 fails. `out` may hold a truncated value, but the false return reports the rejection.
  const auto whole = [&j](double low, double high) {
    return j.isDouble() && std::trunc(j.toDouble()) == j.toDouble() && j.toDouble() >= low &&
           j.toDouble() <= high;
  };
  switch (p.metaType().id()) {
    case QMetaType::Bool:
      // Only a real JSON boolean passes; the number 1 is rejected.
      out = j.toBool();
      return j.isBool();
    case QMetaType::Int:
      out = static_cast<int>(j.toDouble());
      return whole(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    case QMetaType::UInt:
      out = static_cast<uint>(j.toDouble());
      return whole(0, std::numeric_limits<uint>::max());
    case QMetaType::Double:
    case QMetaType::Float:
      out = j.toDouble();
      return j.isDouble();
    case QMetaType::QColor:
      out = QColor::fromString(j.toString());
      return j.isString() && out.value<QColor>().isValid();
    case QMetaType::QString:
      out = j.toString();
      return j.isString();
    default:
      return false;
  }
}

// The "widget" object of every plain control of a form's text, checked against the
// properties of its class.
Status readPlainProperties(const QByteArray& bytes, PlainProperties& out) {
  // Malformed JSON or a missing "controls" key gives an empty array and kOk here; readWidgetForm
  // runs parseFormFile on the document first.
  const QJsonArray controls = QJsonDocument::fromJson(bytes).object().value("controls").toArray();
  for (const QJsonValue& c : controls) {
    const QJsonObject control = c.toObject();
    if (!control.contains("widget")) continue;
    PlainKind kind{};
    if (!control.value("widget").isObject() ||
        !plainKindFromName(control.value("class").toString().toStdString(), kind))
      return kInvalidData;
    // A fresh control of the named class supplies the accepted keys. An unknown key or an
    // undecodable value fails the whole read, e.g. "checked" on a check box, since
    // storedProperties leaves it out.
    const std::unique_ptr<QWidget> model(makePlain(kind, nullptr));
    const QList<QMetaProperty> known = storedProperties(model.get());
    // Keyed by formNameKey, the same key applyWidgetForm uses to look the values up.
    QVariantMap& values = out[formNameKey(control.value("name").toString().toStdString())];
    const QJsonObject given = control.value("widget").toObject();
    for (auto i = given.begin(); i != given.end(); ++i) {
      const auto p = std::find_if(known.begin(), known.end(), [&](const QMetaProperty& m) {
        return QLatin1String(m.name()) == i.key();
      });
      QVariant v;
      if (p == known.end() || !decode(*p, i.value(), v)) return kInvalidData;
      values.insert(i.key(), v);
    }
  }
  return kOk;
}

}  // namespace

bool editableType(const QMetaProperty& p) {
  // Flags are tested before enumerations because a flag property also reports itself as an enum
  // type.
  if (p.isFlagType()) return false;
  if (p.isEnumType()) return true;
  switch (p.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QColor:
      return true;
    default:
      return false;
  }
}

QList<QMetaProperty> plainProperties(const QWidget* w) {
  QList<QMetaProperty> out;
  const QMetaObject* mo = w->metaObject();
  // Starts past QWidget's own properties, so only the subclass's (a label's text, a progress bar's
  // value) are scanned; cursorPosition is skipped because it changes as the person types.
  for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    if (p.isReadable() && p.isDesignable() && editableType(p) &&
        QLatin1String(p.name()) != QLatin1String("cursorPosition"))
      out << p;
  }
  // enabled and toolTip are QWidget's own properties, so the loop above never reaches them; they
  // are appended by name.
  for (const char* n : {"enabled", "toolTip"}) out << mo->property(mo->indexOfProperty(n));
  return out;
}

QString formClassOf(const QWidget* w) {
  if (qobject_cast<const QvElasticWidget*>(w)) return QStringLiteral("qvElastic.qvElastic.1");
  if (qobject_cast<const QvIndexTabWidget*>(w)) return QStringLiteral("qvIndexTab.qvIndexTab.1");
  if (qobject_cast<const QvAwkWidget*>(w)) return QStringLiteral("qvAwk.qvAwk.1");
  if (qobject_cast<const QLabel*>(w)) return QString::fromLatin1(plainKindName(PlainKind::Label));
  if (qobject_cast<const QPushButton*>(w))
    return QString::fromLatin1(plainKindName(PlainKind::CommandButton));
  if (qobject_cast<const QLineEdit*>(w))
    return QString::fromLatin1(plainKindName(PlainKind::TextBox));
  if (qobject_cast<const QCheckBox*>(w))
    return QString::fromLatin1(plainKindName(PlainKind::CheckBox));
  if (qobject_cast<const QProgressBar*>(w))
    return QString::fromLatin1(plainKindName(PlainKind::ProgressBar));
  return {};
}

QList<QWidget*> formControls(QWidget* top) {
  QList<QWidget*> out;
  if (!top) return out;
  out << top;
  // Breadth-first keeps every container ahead of the controls it holds.
  for (qsizetype i = 0; i < out.size(); ++i) {
    // Only component widgets are searched, so children of a plain control are never listed.
    if (!qobject_cast<QvComponentWidget*>(out[i])) continue;
    for (QObject* o : out[i]->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // An unnamed widget, a window or a widget with no form class is not part of the form.
      if (w && !w->isWindow() && !w->objectName().isEmpty() && !formClassOf(w).isEmpty()) out << w;
    }
  }
  return out;
}

Status formToJson(QWidget* top, std::string& out) {
  QJsonArray controls;
  for (QWidget* w : formControls(top)) {
    QJsonObject c;
    c["name"] = w->objectName();
    c["class"] = formClassOf(w);
    // The top control has no container key.
    if (w != top) c["container"] = w->parentWidget()->objectName();
    const QRect r = w->geometry();
    // Stored as left, top, right, bottom: geometry (4, 4, 552×36) gives [4, 4, 556, 40], and
    // applyWidgetForm subtracts back to the size.
    c["rect"] = QJsonArray{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    c["visible"] = !w->isHidden();
    c["tag"] = w->property("Tag").toString();
    c["tabStop"] = (w->focusPolicy() & Qt::TabFocus) != 0;
    if (auto* cw = qobject_cast<QvComponentWidget*>(w)) {
      QJsonValue properties;
      if (const Status st = componentPropertiesJson(cw->component(), properties); failed(st))
        return st;
      c["properties"] = properties;
    } else {
      c["text"] = plainText(w);
      if (const auto* b = qobject_cast<const QCheckBox*>(w)) c["value"] = b->isChecked() ? 1 : 0;
      if (const auto* p = qobject_cast<const QProgressBar*>(w)) c["value"] = p->value();
      // What differs from a new control; QJsonObject keeps the names in order.
      QJsonObject changed;
      // Only values that differ from a new control are written; on reading, the rest come from a
      // pristine control.
      if (const std::unique_ptr<QWidget> model = pristine(w)) {
        for (const QMetaProperty& p : storedProperties(w)) {
          const QVariant v = p.read(w);
          if (v != p.read(model.get())) changed[QLatin1String(p.name())] = encode(p, v);
        }
      }
      // Left out when nothing differs, and readPlainProperties then skips the control.
      if (!changed.isEmpty()) c["widget"] = changed;
    }
    controls.append(c);
  }
  QJsonObject root;
  root["form"] = kFormMarker;
  root["width"] = top ? top->width() : 0;
  root["height"] = top ? top->height() : 0;
  root["controls"] = controls;
  out = QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
  return kOk;
}

Status formSettingsText(QWidget* top, std::string& out) {
  std::string whole;
  if (const Status st = formToJson(top, whole); failed(st)) return st;
  // Re-parsed from formToJson's output so both texts share one encoding of every value.
  QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(whole)).object();
  root.remove("width");
  root.remove("height");
  QJsonArray controls = root.value("controls").toArray();
  const QList<QWidget*> all = formControls(top);
  // The JSON controls follow formControls' order, so index i pairs each entry with its widget.
  for (qsizetype i = 0; i < controls.size() && i < all.size(); ++i) {
    QJsonObject c = controls[i].toObject();
    const QWidget* holder = all[i] == top ? nullptr : all[i]->parentWidget();
    // The rect is dropped for the top control, children of an index tab and children of a
    // container with non-zero AutoSizeChildren, whose geometry comes from their holder.
    if (!holder || qobject_cast<const QvIndexTabWidget*>(holder) ||
        holder->property("AutoSizeChildren").toInt() != 0)
      c.remove("rect");
    QJsonArray kept;
    for (const QJsonValue& p : c.value("properties").toArray()) {
      // Each saved property is an array whose first element is its name.
      const QString name = p.toArray().at(0).toString();
      if (name != QLatin1String("_ExtentX") && name != QLatin1String("_ExtentY") &&
          name != QLatin1String("_GridInfo"))
        kept.append(p);
    }
    // Written back only when present, so plain controls gain no empty "properties" key.
    if (c.contains("properties")) c["properties"] = kept;
    controls[i] = c;
  }
  root["controls"] = controls;
  out = QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
  return kOk;
}

Status saveWidgetForm(QWidget* top, const QString& path, QString* why) {
  const auto fail = [why](Status st, const QString& text) {
    if (why) *why = text;
    return st;
  };
  std::string json;
  if (const Status st = formToJson(top, json); failed(st))
    return fail(st, QObject::tr("the form could not be written out"));
  const QFileInfo info(path);
  // A device, a pipe or a folder is never written over.
  if (info.exists() && !info.isFile())
    return fail(kFail, info.isDir() ? QObject::tr("it is a folder")
                                    : QObject::tr("it is not a regular file"));
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir())
    return fail(kFail, QObject::tr("the folder %1 does not exist")
                           .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
  if (info.exists() && !info.isWritable()) return fail(kFail, QObject::tr("the file is read-only"));
  // Through a symbolic link the target is written, so the link itself stays in place.
  QSaveFile file(info.isSymLink() ? info.symLinkTarget() : path);
  if (!file.open(QIODevice::WriteOnly)) return fail(kFail, file.errorString());
  // A short write counts as failure; without commit QSaveFile discards its temporary file and the
  // old file is kept.
  if (file.write(json.data(), static_cast<qint64>(json.size())) != static_cast<qint64>(json.size()))
    return fail(kFail, file.errorString());
  if (!file.commit()) return fail(kFail, file.errorString());
  // Dirty flags are cleared only after the commit succeeded.
  for (QWidget* w : formControls(top))
    if (auto* cw = qobject_cast<QvComponentWidget*>(w)) cw->component().setDirty(false);
  return kOk;
}

Status readWidgetForm(const QString& path, std::vector<FormFileEntry>& out,
                      PlainProperties* properties, QString* why) {
  const auto fail = [why](Status st, const QString& text) {
    if (why) *why = text;
    return st;
  };
  const QFileInfo info(path);
  if (!info.exists()) return fail(kFail, QObject::tr("there is no such file"));
  if (!info.isFile())
    return fail(kFail, info.isDir() ? QObject::tr("it is a folder")
                                    : QObject::tr("it is not a regular file"));
  if (info.size() > kMaxFormBytes)
    return fail(kInvalidData, QObject::tr("it is larger than a form file can be (16 MB)"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(kFail, file.errorString());
  // The size is checked again on the bytes actually read, since the file can grow after the first
  // check; reading at most one byte past the limit bounds memory.
  const QByteArray bytes = file.read(kMaxFormBytes + 1);
  if (bytes.size() > kMaxFormBytes)
    return fail(kInvalidData, QObject::tr("it is larger than a form file can be (16 MB)"));
  // A component class is accepted only if the global registry knows it.
  const auto known = [](std::string_view cls) {
    return ComponentRegistry::global().find(cls) != nullptr;
  };
  std::vector<FormFileEntry> entries;
  if (const Status st =
          parseFormFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                        known, entries);
      failed(st))
    return fail(st, QObject::tr("it is not a valid form file"));
  PlainProperties plain;
  if (const Status st = readPlainProperties(bytes, plain); failed(st))
    return fail(st, QObject::tr("a control's properties are not valid for its class"));
  // `out` and `properties` are replaced only when every check passed.
  out = std::move(entries);
  if (properties) *properties = std::move(plain);
  return kOk;
}

Status applyWidgetForm(QWidget* top, std::vector<FormFileEntry>& entries,
                       const PlainProperties& properties) {
  std::map<std::string, QWidget*> byName;
  for (QWidget* w : formControls(top)) byName[formNameKey(w->objectName().toStdString())] = w;
  Status result = kOk;
  // Keeps the first failure; later entries are still applied, so one bad entry does not stop the
  // rest of the form.
  auto fail = [&result](Status st) {
    if (result == kOk) result = st;
  };
  std::vector<QWidget*> named;
  for (FormFileEntry& e : entries) {
    const auto found = byName.find(formNameKey(e.name));
    QWidget* w = found != byName.end() ? found->second : nullptr;
    if (!w) {
      const auto holder = byName.find(formNameKey(e.container));
      // Only plain controls are created, and only inside a component widget of the form, since a
      // plain control cannot hold others.
      if (!e.plain || e.container.empty() || holder == byName.end() ||
          !qobject_cast<QvComponentWidget*>(holder->second)) {
        fail(kInvalidData);
        continue;
      }
      w = makePlain(e.plainKind, holder->second);
      w->setObjectName(QString::fromStdString(e.name));
      // Marks a created control so a later load can delete it once no entry names it.
      w->setProperty(kAddedProperty, true);
      byName[formNameKey(e.name)] = w;
    } else if (formClassOf(w) != QString::fromStdString(e.className)) {
      fail(kInvalidData);
      continue;
    }
    named.push_back(w);
    if (auto* cw = qobject_cast<QvComponentWidget*>(w)) {
      if (const Status st = loadFromBag(cw->component(), e.properties); failed(st)) fail(st);
      // The dirty flag is cleared even when loadFromBag failed.
      cw->component().setDirty(false);
    } else {
      // The properties first: a progress bar's range before its value.
      const auto given = properties.find(formNameKey(e.name));
      if (const std::unique_ptr<QWidget> model = pristine(w)) {
        for (const QMetaProperty& p : storedProperties(w)) {
          const QString name = QLatin1String(p.name());
          // Properties the file omits are reset to a new control's value, so values from an
          // earlier load do not linger.
          p.write(w, given != properties.end() && given->second.contains(name)
                         ? given->second.value(name)
                         : p.read(model.get()));
        }
      }
      setPlainText(w, QString::fromStdString(e.text));
      // The check state or bar value changes only when the entry carries a value.
      if (auto* b = qobject_cast<QCheckBox*>(w); b && e.value) b->setChecked(*e.value != 0);
      if (auto* p = qobject_cast<QProgressBar*>(w); p && e.value) p->setValue(*e.value);
    }
    // The top control is placed by the page around it.
    if (w != top)
      w->setGeometry(e.rect.left, e.rect.top, e.rect.right - e.rect.left,
                     e.rect.bottom - e.rect.top);
    // Written when the file gives a tag or the widget already has one, so an empty tag clears an
    // old one without adding Tag to widgets that never had it.
    if (!e.tag.empty() || w->property("Tag").isValid())
      w->setProperty("Tag", QString::fromStdString(e.tag));
    if (e.tabStop != ((w->focusPolicy() & Qt::TabFocus) != 0))
      w->setFocusPolicy(e.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    if (w != top) w->setVisible(e.visible);
  }
  // Controls built by the page lack the added mark and are never deleted.
  for (QWidget* w : formControls(top))
    if (w->property(kAddedProperty).toBool() &&
        std::find(named.begin(), named.end(), w) == named.end())
      delete w;
  for (QWidget* w : formControls(top))
    if (auto* cw = qobject_cast<QvComponentWidget*>(w)) cw->adoptChildren();
  return result;
}

}  // namespace qvocx6::qt::gallery
