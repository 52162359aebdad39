// SPDX-License-Identifier: LGPL-3.0-or-later
// The readable file form of property bags.
#include <cmath>
#include <fstream>

#include "qvocx6/base/json_text.h"
#include "qvocx6/base/persistence.h"

namespace qvocx6 {
namespace {

constexpr std::size_t kMaxBagFileBytes = 64u << 20;

void appendEntries(std::string& out, const MemoryPropertyBag& bag, const char* separator);

void appendValue(std::string& out, const Variant& v) {
  switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
      out += "null";
      return;
    case VarType::Bool:
      out += v.boolValue() ? "true" : "false";
      return;
    case VarType::BStr:
      appendJsonString(out, v.strValue());
      return;
    case VarType::Dispatch: {
      MemoryPropertyBag inner;
      if (!v.objectValue() || failed(saveObjectToBag(*v.objectValue(), inner))) {
        out += "null";
        return;
      }
      out += "{\"object\":";
      appendJsonString(out, persistentClassName(*v.objectValue()));
      out += ",\"properties\":[";
      appendEntries(out, inner, ",");
      out += "]}";
      return;
    }
    case VarType::I2:
      out += std::to_string(v.i2Value());
      return;
    case VarType::I4:
      out += std::to_string(v.i4Value());
      return;
    case VarType::UI1:
      out += std::to_string(v.ui1Value());
      return;
    case VarType::UI4:
      out += std::to_string(v.ui4Value());
      return;
    case VarType::Error:
      out += std::to_string(v.errorValue());
      return;
    default: {
      double d = 0;
      if (failed(v.toDouble(d))) {
        out += "null";
        return;
      }
      appendJsonNumber(out, d);
      return;
    }
  }
}

// Each entry as a compact [name, value] pair, pairs joined by `separator`.
void appendEntries(std::string& out, const MemoryPropertyBag& bag, const char* separator) {
  bool first = true;
  for (const auto& e : bag.entries()) {
    if (!first) out += separator;
    first = false;
    out += '[';
    appendJsonString(out, e.name);
    out += ',';
    appendValue(out, e.value);
    out += ']';
  }
}

Status readEntries(JsonReader& in, MemoryPropertyBag& bag, bool allowObjects);

// value = null | true | false | number | string | object-value (top level only)
Status readValue(JsonReader& in, Variant& out, bool allowObjects) {
  switch (in.peek()) {
    case JsonReader::Kind::Null:
      if (!in.readNull()) return kInvalidData;
      out = Variant();
      return kOk;
    case JsonReader::Kind::Bool: {
      bool b = false;
      if (!in.readBool(b)) return kInvalidData;
      out = Variant::boolean(b);
      return kOk;
    }
    case JsonReader::Kind::String: {
      std::string s;
      if (!in.readString(s)) return kInvalidData;
      out = Variant(std::move(s));
      return kOk;
    }
    case JsonReader::Kind::Number: {
      double d = 0;
      if (!in.readNumber(d)) return kInvalidData;
      if (d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX) {
        out = Variant::i4(static_cast<std::int32_t>(d));
      } else {
        out = Variant::r8(d);
      }
      return kOk;
    }
    case JsonReader::Kind::Object: {
      // object-value = { "object": CLASS, "properties": entries }; its values are plain.
      if (!allowObjects || !in.beginObject()) return kInvalidData;
      std::string key, className;
      bool haveClass = false, haveEntries = false;
      MemoryPropertyBag inner;
      for (bool first = true; in.nextMember(first, key); first = false) {
        if (key == "object") {
          // A later key of the same name wins, as it does for every JSON object here.
          haveClass = in.peek() == JsonReader::Kind::String;
          if (haveClass ? !in.readString(className) : !in.skipValue()) return kInvalidData;
        } else if (key == "properties") {
          inner.clear();
          if (const Status st = readEntries(in, inner, false); failed(st)) return st;
          haveEntries = true;
        } else if (!in.skipValue()) {
          return kInvalidData;
        }
      }
      if (in.failed() || !haveClass || !haveEntries) return kInvalidData;
      DispatchPtr obj;
      if (const Status st = loadObjectFromBag(className, inner, obj); failed(st)) return st;
      out = Variant::object(std::move(obj));
      return kOk;
    }
    default:
      return kInvalidData;
  }
}

// entries = [ [ name, value ], ... ]
// Elements of the array that follows, or 0 when it is not one.
std::size_t countElements(JsonReader in) {
  if (!in.beginArray()) return 0;
  std::size_t count = 0;
  for (bool first = true; in.nextElement(first); first = false) {
    if (!in.skipValue()) return count;
    ++count;
  }
  return count;
}

Status readEntries(JsonReader& in, MemoryPropertyBag& bag, bool allowObjects) {
  // Counted first, so the entries take the room they need and no more: memory
  // follows the file instead of the doubling of a growing list.
  bag.reserve(bag.entries().size() + countElements(in));
  if (!in.beginArray()) return kInvalidData;
  std::string name;
  for (bool first = true; in.nextElement(first); first = false) {
    if (!in.beginArray() || !in.nextElement(true) || !in.readString(name) ||
        !in.nextElement(false)) {
      return kInvalidData;
    }
    Variant v;
    if (const Status st = readValue(in, v, allowObjects); failed(st)) return st;
    if (in.nextElement(false)) return kInvalidData;
    if (in.failed()) return kInvalidData;
    if (const Status st = bag.write(name, v); failed(st)) return st;
  }
  return in.failed() ? kInvalidData : kOk;
}

}  // namespace

std::string bagToJson(const MemoryPropertyBag& bag) {
  // One entry per line, each entry compact, so a person reads the file as a list.
  std::string text = "{\n  \"properties\": [";
  if (!bag.entries().empty()) {
    text += "\n    ";
    appendEntries(text, bag, ",\n    ");
    text += "\n  ]\n}\n";
  } else {
    text += "]\n}\n";
  }
  return text;
}

Status bagFromJson(std::string_view json, MemoryPropertyBag& bag) {
  if (json.size() > kMaxBagFileBytes) return kInvalidData;
  // Text that is not JSON at all is refused before any entry is built, so a syntax
  // error anywhere wins over what the entries before it would have said.
  JsonReader check(json);
  if (check.peek() != JsonReader::Kind::Object || !check.skipValue() || !check.atEnd()) {
    return kInvalidData;
  }
  JsonReader in(json);
  in.beginObject();
  MemoryPropertyBag parsed;
  bool haveEntries = false;
  std::string key;
  for (bool first = true; in.nextMember(first, key); first = false) {
    if (key != "properties") {
      in.skipValue();
      continue;
    }
    parsed.clear();
    if (const Status st = readEntries(in, parsed, true); failed(st)) return st;
    haveEntries = true;
  }
  if (!haveEntries) return kInvalidData;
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
