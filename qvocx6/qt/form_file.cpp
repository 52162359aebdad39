// SPDX-License-Identifier: LGPL-3.0-or-later
// The form file: its JSON text read and checked, apart from the widgets it becomes.
#include "qvocx6/qt/form_file.h"

#include <cmath>
#include <map>
#include <set>

#include "qvocx6/base/ascii_case.h"
#include "qvocx6/base/dispatch.h"
#include "qvocx6/base/json_text.h"
#include "qvocx6/base/persistence.h"

namespace qvocx6::qt {

namespace {

using Kind = JsonReader::Kind;

// Coordinates a form file may give: anything larger is no form anyone made.
constexpr double kMaxCoordinate = 1 << 20;

// The readers below take the next value of a control. A value of another kind than
// the field's is skipped and reads as the field's default, as a missing one would;
// each returns false only when the text itself is broken.

bool readText(JsonReader& in, std::string& out) {
  out.clear();
  return in.peek() == Kind::String ? in.readString(out) : in.skipValue();
}

bool readFlag(JsonReader& in, bool& out) {
  out = true;
  return in.peek() == Kind::Bool ? in.readBool(out) : in.skipValue();
}

// A whole number in the 32-bit range, else 0.
bool readWhole(JsonReader& in, std::int32_t& out) {
  out = 0;
  if (in.peek() != Kind::Number) return in.skipValue();
  double d = 0;
  if (!in.readNumber(d)) return false;
  if (d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX) out = static_cast<std::int32_t>(d);
  return true;
}

// [left, top, right, bottom]: `valid` tells whether it is four numbers within the
// coordinates a form takes, the right and bottom not before the left and top.
bool readRect(JsonReader& in, Rect& out, bool& valid) {
  valid = false;
  if (in.peek() != Kind::Array) return in.skipValue();
  in.beginArray();
  double edges[4] = {};
  std::size_t count = 0;
  bool numbers = true;
  for (bool first = true; in.nextElement(first); first = false) {
    if (count < 4 && in.peek() == Kind::Number) {
      if (!in.readNumber(edges[count])) return false;
    } else {
      numbers = false;
      if (!in.skipValue()) return false;
    }
    ++count;
  }
  if (in.failed()) return false;
  if (!numbers || count != 4) return true;
  for (const double e : edges) {
    if (std::abs(e) > kMaxCoordinate) return true;
  }
  out = {static_cast<std::int32_t>(edges[0]), static_cast<std::int32_t>(edges[1]),
         static_cast<std::int32_t>(edges[2]), static_cast<std::int32_t>(edges[3])};
  valid = out.right >= out.left && out.bottom >= out.top;
  return true;
}

// The fields of one control as the file gives them, before they are checked.
struct ControlFields {
  FormFileEntry entry;
  bool named = false;       // "name" is a string that is not empty
  bool classGiven = false;  // "class" is a string
  bool rectValid = false;
  bool contained = false;  // "container" given (of any kind)
  bool propertiesGiven = false;
  std::size_t begin = 0, end = 0;  // the control's object in the text
};

// Reads one control's object; a field given twice takes its later value.
Status readControl(JsonReader& in, ControlFields& f) {
  if (in.peek() != Kind::Object) return kInvalidData;
  f.begin = in.position();
  in.beginObject();
  FormFileEntry& e = f.entry;
  std::string key;
  for (bool first = true; in.nextMember(first, key); first = false) {
    bool ok = true;
    if (key == "name") {
      ok = readText(in, e.name);
      f.named = !e.name.empty();
    } else if (key == "class") {
      f.classGiven = in.peek() == Kind::String;
      ok = readText(in, e.className);
    } else if (key == "rect") {
      ok = readRect(in, e.rect, f.rectValid);
    } else if (key == "container") {
      f.contained = true;
      ok = readText(in, e.container);
    } else if (key == "text") {
      ok = readText(in, e.text);
    } else if (key == "value") {
      std::int32_t v = 0;
      ok = readWhole(in, v);
      e.value = v;
    } else if (key == "tag") {
      ok = readText(in, e.tag);
    } else if (key == "tabStop") {
      ok = readFlag(in, e.tabStop);
    } else if (key == "visible") {
      ok = readFlag(in, e.visible);
    } else {
      // "properties" among them: a component's bag is read from the object's own
      // text once its class is known.
      f.propertiesGiven = f.propertiesGiven || key == "properties";
      ok = in.skipValue();
    }
    if (!ok) return kInvalidData;
  }
  if (in.failed()) return kInvalidData;
  f.end = in.position();
  return kOk;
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
  // The text is read where it lies, field by field, and only the entries are built:
  // memory follows the form, never a document tree of the whole file. Text that is
  // not JSON is refused before any entry is checked, so a syntax error anywhere wins
  // over what an entry before it would have said.
  JsonReader check(json);
  if (check.peek() != Kind::Object || !check.skipValue() || !check.atEnd()) return kInvalidData;

  JsonReader in(json);
  in.beginObject();
  bool marked = false;
  bool haveControls = false;
  std::vector<FormFileEntry> entries;
  std::string key;
  for (bool first = true; in.nextMember(first, key); first = false) {
    if (key == "form") {
      std::string marker;
      if (!readText(in, marker)) return kInvalidData;
      marked = marker == kFormMarker;
      continue;
    }
    if (key != "controls") {
      if (!in.skipValue()) return kInvalidData;
      continue;
    }
    // A later "controls" replaces an earlier one, as for any field given twice.
    entries.clear();
    haveControls = in.peek() == Kind::Array;
    if (!haveControls) {
      if (!in.skipValue()) return kInvalidData;
      continue;
    }
    // Counted first, so the entries take the room they need and no more.
    {
      JsonReader counter = in;
      counter.beginArray();
      std::size_t count = 0;
      for (bool firstControl = true; counter.nextElement(firstControl); firstControl = false) {
        if (!counter.skipValue()) break;
        ++count;
      }
      entries.reserve(count);
    }
    in.beginArray();
    std::set<std::string> names;
    // Components, which may hold later entries, with the containers around each.
    std::map<std::string, std::size_t> containers;
    for (bool firstControl = true; in.nextElement(firstControl); firstControl = false) {
      ControlFields f;
      if (const Status st = readControl(in, f); failed(st)) return st;
      FormFileEntry& e = f.entry;
      if (!f.named || !f.classGiven || !f.rectValid || !names.insert(formNameKey(e.name)).second)
        return kInvalidData;
      std::size_t depth = 0;  // containers around the entry
      if (f.contained) {
        const auto holder = containers.find(formNameKey(e.container));
        if (holder == containers.end()) return kInvalidData;
        depth = holder->second + 1;
        if (depth > kMaxFormNesting) return kInvalidData;
      }
      e.plain = plainKindFromName(e.className, e.plainKind);
      if (!e.plain) {
        if (!isComponentClass(e.className) || !f.propertiesGiven) return kInvalidData;
        // The control's own object read as a bag: its "properties" are the entries
        // and its other fields are passed over.
        if (const Status st = bagFromJson(json.substr(f.begin, f.end - f.begin), e.properties);
            failed(st))
          return st;
        containers.emplace(formNameKey(e.name), depth);
        // Text and value belong to the plain controls.
        e.text.clear();
        e.value.reset();
      }
      entries.push_back(std::move(e));
    }
    if (in.failed()) return kInvalidData;
  }
  if (in.failed() || !marked || !haveControls) return kInvalidData;
  out = std::move(entries);
  return kOk;
}

}  // namespace qvocx6::qt
