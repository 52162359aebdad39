// SPDX-License-Identifier: LGPL-3.0-or-later
// A form as its file: the readable JSON text, written and read back, and the file
// itself, replaced atomically and read only when it is a regular file.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/persistence.h"
#include "qvocx6/base/regular_file.h"
#include "qvocx6/qt/form_file.h"
#include "qvocx6/qt/qt_form.h"

namespace qvocx6::qt {

namespace {

QJsonArray rectJson(Rect r) {
  return QJsonArray{r.left, r.top, r.right, r.bottom};
}

}  // namespace

Status componentPropertiesJson(Component& component, QJsonValue& out) {
  MemoryPropertyBag bag;
  if (const Status st = saveToBag(component, bag, false); failed(st)) return st;
  QJsonParseError error{};
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray::fromStdString(bagToJson(bag)), &error);
  if (error.error != QJsonParseError::NoError || !doc.object().value("properties").isArray())
    return kUnexpected;
  out = doc.object().value("properties");
  return kOk;
}

Status QtForm::toJson(std::string& out) {
  QJsonArray controls;
  for (const auto& i : items_) {
    QJsonObject c;
    c["name"] = QString::fromStdString(i->name);
    c["class"] = QString::fromStdString(i->className);
    if (i->container) c["container"] = QString::fromStdString(i->container->name);
    c["rect"] = rectJson(itemRect(*i));
    c["visible"] = i->visible;
    c["tag"] = QString::fromStdString(i->tag);
    c["tabStop"] = i->tabStop;
    if (i->isPlain()) {
      c["text"] = QString::fromStdString(itemText(*i));
      Variant value;  // the controls that have a value
      if (getByName(*i->object, "Value", value) == kOk) c["value"] = value.i4Value();
    } else {
      QJsonValue properties;
      if (const Status st = componentPropertiesJson(*i->component, properties); failed(st))
        return st;
      c["properties"] = properties;
    }
    controls.append(c);
  }
  QJsonObject root;
  root["form"] = kFormMarker;
  root["width"] = width();
  root["height"] = height();
  root["controls"] = controls;
  out = QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
  return kOk;
}

Status QtForm::fromJson(std::string_view json) {
  // The whole file is checked before the form is touched, so a bad file leaves it as
  // it was.
  std::vector<FormFileEntry> entries;
  const auto known = [](std::string_view cls) {
    return ComponentRegistry::global().find(cls) != nullptr;
  };
  if (const Status st = parseFormFile(json, known, entries); failed(st)) return st;
  clear();
  Status result = kOk;
  auto fail = [&result](Status st) {
    if (result == kOk) result = st;
  };
  for (FormFileEntry& e : entries) {
    FormItem* container = e.container.empty() ? nullptr : item(e.container);
    FormItem* it = nullptr;
    if (e.plain) {
      it = addPlain(e.name, e.plainKind, e.rect, e.text, {}, container);
      if (it && e.value) {
        if (const Status st = putByName(*it->object, "Value", Variant::i4(*e.value)); failed(st))
          fail(st);
      }
    } else {
      it = addComponent(e.name, e.className, &e.rect, nullptr, container);
      if (it) {
        if (const Status st = loadFromBag(*it->component, e.properties); failed(st)) fail(st);
        it->component->setDirty(false);
        setItemRect(*it, e.rect);  // loading keeps the place the form gives
      }
    }
    if (!it) {
      fail(kInvalidData);
      continue;
    }
    it->tag = e.tag;
    it->tabStop = e.tabStop;
    setItemVisible(*it, e.visible);
  }
  return result;
}

Status QtForm::saveFile(const QString& path) {
  // A component that cannot save its properties leaves the file as it was.
  std::string json;
  if (const Status st = toJson(json); failed(st)) return st;
  // The one atomic replacement: a device node, a pipe or a file the user could not
  // write is refused, a link is followed, and a failed write keeps the original.
  if (!replaceRegularFile(path.toStdString(), json).empty()) return kFail;
  for (const auto& i : items_) {
    if (i->component) i->component->setDirty(false);
  }
  return kOk;
}

Status QtForm::loadFile(const QString& path) {
  // Opened without blocking and checked to be a regular file, so a pipe cannot hang
  // the load.
  std::vector<std::uint8_t> bytes;
  const std::string why =
      readRegularFile(path.toStdString(), static_cast<std::size_t>(kMaxFileBytes), bytes);
  if (!why.empty()) {
    QFileInfo info(path);
    return info.exists() && info.isFile() && info.size() > kMaxFileBytes ? kInvalidData : kFail;
  }
  return fromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qvocx6::qt
