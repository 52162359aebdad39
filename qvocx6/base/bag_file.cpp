// The readable file form of property bags, through Qt's JSON support.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "qvocx6/base/persistence.h"

namespace qvocx6 {
namespace {

constexpr std::size_t kMaxBagFileBytes = 64u << 20;

QString toQString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QJsonArray entriesToJson(const MemoryPropertyBag& bag);

QJsonValue valueToJson(const Variant& v) {
  switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
      return QJsonValue(QJsonValue::Null);
    case VarType::Bool:
      return QJsonValue(v.boolValue());
    case VarType::BStr:
      return QJsonValue(toQString(v.strValue()));
    case VarType::Dispatch: {
      if (!v.objectValue()) return QJsonValue(QJsonValue::Null);
      MemoryPropertyBag inner;
      if (failed(saveObjectToBag(*v.objectValue(), inner))) return QJsonValue(QJsonValue::Null);
      QJsonObject o;
      o.insert("object", toQString(persistentClassName(*v.objectValue())));
      o.insert("properties", entriesToJson(inner));
      return o;
    }
    case VarType::I2:
      return QJsonValue(v.i2Value());
    case VarType::I4:
      return QJsonValue(v.i4Value());
    case VarType::UI1:
      return QJsonValue(v.ui1Value());
    case VarType::UI4:
      return QJsonValue(static_cast<qint64>(v.ui4Value()));
    case VarType::Error:
      return QJsonValue(v.errorValue());
    default: {
      double d = 0;
      if (failed(v.toDouble(d))) return QJsonValue(QJsonValue::Null);
      return QJsonValue(d);
    }
  }
}

QJsonArray entriesToJson(const MemoryPropertyBag& bag) {
  QJsonArray entries;
  for (const auto& e : bag.entries()) {
    QJsonArray pair;
    pair.append(toQString(e.name));
    pair.append(valueToJson(e.value));
    entries.append(pair);
  }
  return entries;
}

Status entriesFromJson(const QJsonValue& entries, MemoryPropertyBag& bag, bool allowObjects);

Status valueFromJson(const QJsonValue& j, Variant& out, bool allowObjects) {
  switch (j.type()) {
    case QJsonValue::Null:
      out = Variant();
      return kOk;
    case QJsonValue::Bool:
      out = Variant::boolean(j.toBool());
      return kOk;
    case QJsonValue::String:
      out = Variant(j.toString().toStdString());
      return kOk;
    case QJsonValue::Double: {
      const double d = j.toDouble();
      if (d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX) {
        out = Variant::i4(static_cast<std::int32_t>(d));
      } else {
        out = Variant::r8(d);
      }
      return kOk;
    }
    case QJsonValue::Object: {
      // Objects hold only plain values: one level of nesting.
      if (!allowObjects) return kInvalidData;
      const QJsonObject o = j.toObject();
      if (!o.value("object").isString()) return kInvalidData;
      MemoryPropertyBag inner;
      if (const Status st = entriesFromJson(o.value("properties"), inner, false); failed(st)) {
        return st;
      }
      DispatchPtr obj;
      if (const Status st =
              loadObjectFromBag(o.value("object").toString().toStdString(), inner, obj);
          failed(st)) {
        return st;
      }
      out = Variant::object(std::move(obj));
      return kOk;
    }
    default:
      return kInvalidData;
  }
}

Status entriesFromJson(const QJsonValue& entries, MemoryPropertyBag& bag, bool allowObjects) {
  if (!entries.isArray()) return kInvalidData;
  for (const QJsonValue& item : entries.toArray()) {
    const QJsonArray pair = item.toArray();
    if (!item.isArray() || pair.size() != 2 || !pair.at(0).isString()) return kInvalidData;
    Variant v;
    if (const Status st = valueFromJson(pair.at(1), v, allowObjects); failed(st)) return st;
    if (const Status st = bag.write(pair.at(0).toString().toStdString(), v); failed(st)) return st;
  }
  return kOk;
}

}  // namespace

std::string bagToJson(const MemoryPropertyBag& bag) {
  // One entry per line, each entry compact, so a person reads the file as a list.
  const QJsonArray entries = entriesToJson(bag);
  std::string text = "{\n  \"properties\": [";
  for (qsizetype i = 0; i < entries.size(); ++i) {
    text += i ? ",\n    " : "\n    ";
    text += QJsonDocument(entries.at(i).toArray()).toJson(QJsonDocument::Compact).toStdString();
  }
  text += entries.isEmpty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

Status bagFromJson(std::string_view json, MemoryPropertyBag& bag) {
  if (json.size() > kMaxBagFileBytes) return kInvalidData;
  QJsonParseError error{};
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return kInvalidData;
  MemoryPropertyBag parsed;
  if (const Status st = entriesFromJson(doc.object().value("properties"), parsed, true);
      failed(st)) {
    return st;
  }
  bag = std::move(parsed);
  return kOk;
}

Status saveBagFile(const std::string& path, const MemoryPropertyBag& bag) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return kFail;
  out << bagToJson(bag);
  return out.good() ? kOk : kFail;
}

Status loadBagFile(const std::string& path, MemoryPropertyBag& bag) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return kFail;
  std::string text;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBagFileBytes) return kInvalidData;
  }
  return bagFromJson(text, bag);
}

}  // namespace qvocx6
