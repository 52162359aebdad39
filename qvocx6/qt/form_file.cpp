// SPDX-License-Identifier: LGPL-3.0-or-later
// The form file: its JSON text read and checked, apart from the widgets it becomes.
#include "qvocx6/qt/form_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <set>

#include "qvocx6/base/ascii_case.h"
#include "qvocx6/base/dispatch.h"
#include "qvocx6/base/persistence.h"

namespace qvocx6::qt {

namespace {

// Coordinates a form file may give: anything larger is no form anyone made.
constexpr double kMaxCoordinate = 1 << 20;

bool rectFromJson(const QJsonValue& v, Rect& out) {
  const QJsonArray a = v.toArray();
  if (a.size() != 4) return false;
  std::int32_t edges[4];
  for (int i = 0; i < 4; ++i) {
    if (!a[i].isDouble() || std::abs(a[i].toDouble()) > kMaxCoordinate) return false;
    edges[i] = static_cast<std::int32_t>(a[i].toDouble());
  }
  out = {edges[0], edges[1], edges[2], edges[3]};
  return out.right >= out.left && out.bottom >= out.top;
}

}  // namespace

const char* plainKindName(PlainKind kind) {
  switch (kind) {
    case PlainKind::Label:
      return "Label";
    case PlainKind::CommandButton:
      return "CommandButton";
    case PlainKind::TextBox:
      return "TextBox";
    case PlainKind::CheckBox:
      return "CheckBox";
    case PlainKind::ProgressBar:
      return "ProgressBar";
  }
  return "Label";
}

bool plainKindFromName(std::string_view name, PlainKind& out) {
  for (PlainKind k : {PlainKind::Label, PlainKind::CommandButton, PlainKind::TextBox,
                      PlainKind::CheckBox, PlainKind::ProgressBar}) {
    if (sameName(name, plainKindName(k))) {
      out = k;
      return true;
    }
  }
  return false;
}

std::string formNameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = asciiLower(c);
  return key;
}

Status parseFormFile(std::string_view json,
                     const std::function<bool(std::string_view)>& isComponentClass,
                     std::vector<FormFileEntry>& out) {
  QJsonParseError error{};
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return kInvalidData;
  const QJsonObject root = doc.object();
  if (root.value("form").toString() != QLatin1String(kFormMarker) ||
      !root.value("controls").isArray())
    return kInvalidData;
  std::vector<FormFileEntry> entries;
  std::set<std::string> names;
  std::set<std::string> containers;  // components, which may hold later entries
  for (const QJsonValue& v : root.value("controls").toArray()) {
    const QJsonObject c = v.toObject();
    FormFileEntry e;
    e.name = c.value("name").toString().toStdString();
    e.className = c.value("class").toString().toStdString();
    if (e.name.empty() || !c.value("class").isString() || !rectFromJson(c.value("rect"), e.rect) ||
        !names.insert(formNameKey(e.name)).second)
      return kInvalidData;
    if (c.contains("container")) {
      e.container = c.value("container").toString().toStdString();
      if (!containers.count(formNameKey(e.container))) return kInvalidData;
    }
    e.plain = plainKindFromName(e.className, e.plainKind);
    if (e.plain) {
      e.text = c.value("text").toString().toStdString();
      if (c.contains("value")) e.value = c.value("value").toInt();
    } else {
      if (!isComponentClass(e.className)) return kInvalidData;
      QJsonObject bagJson;
      bagJson["properties"] = c.value("properties");
      const std::string text = QJsonDocument(bagJson).toJson(QJsonDocument::Compact).toStdString();
      if (const Status st = bagFromJson(text, e.properties); failed(st)) return st;
      containers.insert(formNameKey(e.name));
    }
    e.tag = c.value("tag").toString().toStdString();
    e.tabStop = c.value("tabStop").toBool(true);
    e.visible = c.value("visible").toBool(true);
    entries.push_back(std::move(e));
  }
  out = std::move(entries);
  return kOk;
}

}  // namespace qvocx6::qt
