// SPDX-License-Identifier: LGPL-3.0-or-later
// Writes the Qt members of the component widgets from the components' own class
// tables, so that a property, method or event is declared once, by its component.
//
//   qvocx6-qt-widget-members OUTDIR
//
// For each widget it writes OUTDIR/qvocx6/qt/<file>_members.h, a macro of Q_PROPERTY
// lines and getter, setter, invokable and signal declarations for the class body
// (moc expands it), and OUTDIR/<file>_members.cpp with their definitions, each going
// through the component's dispatch by DISPID. Enumerated properties get the component's
// enumerations, declared in the class with Q_ENUM; a colour is a QColor property with
// a SystemColor property after it; pictures are QPixmaps. OUTDIR/qvocx6-qt-reference.md is the
// reference of every widget's properties, invokables, signals and enumerations, with
// each property's default (as a new component reports it) and the component's help
// string.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/geometry.h"
#include "qvocx6/base/system_colors.h"

using namespace qvocx6;

namespace {

struct WidgetSpec {
  const char* progId;
  const char* className;  // the widget's class
  const char* file;       // its header's name without extension
  const char* macro;      // the macro the header defines
};

const WidgetSpec kWidgets[] = {
    {"qvElastic.qvElastic.1", "QvElasticWidget", "elastic_widget", "QV_ELASTIC_WIDGET_MEMBERS"},
    {"qvIndexTab.qvIndexTab.1", "QvIndexTabWidget", "index_tab_widget",
     "QV_INDEX_TAB_WIDGET_MEMBERS"},
    {"qvAwk.qvAwk.1", "QvAwkWidget", "awk_widget", "QV_AWK_WIDGET_MEMBERS"},
};

// Members that are not the component's own in Qt: the stock font and its shortcuts
// and Enabled are the widget's font and enabled, hWnd is the widget's window, and
// _Default repeats the default member under another name.
const std::set<std::string> kWidgetOwned = {
    "Font",           "FontName", "FontBold", "FontItalic", "FontUnderline",
    "FontStrikethru", "FontSize", "Enabled",  "hWnd",       "_Default",
};

// Actions and process-wide switches: writing one does something beyond the widget
// (starts a scan, freezes every elastic, applies a preset) or cannot change, so a
// form neither shows nor replays it.
const std::set<std::string> kActions = {"Action", "FreezeElastics", "Template", "Version"};

// Lower-camel names that would meet a QWidget member or a C++ keyword as getters;
// their getters are get<Name>() instead.
const std::set<std::string> kTakenGetters = {
    "style", "font",   "case", "template", "default", "enabled", "pos",    "size",   "x",      "y",
    "width", "height", "rect", "cursor",   "palette", "layout",  "window", "parent", "update",
};

// Setters that meet a QWidget member: both overloads stay reachable.
const std::set<std::string> kQWidgetSetters = {
    "setStyle", "setFont", "setCursor", "setPalette", "setLayout", "setParent", "setWindowTitle"};

std::string lowerCamel(const std::string& name) {
  // "CurrTab" -> "currTab", "FS" -> "fs", "_GridInfo" -> "_gridInfo".
  std::string out = name;
  std::size_t i = 0;
  while (i < out.size() && out[i] == '_') ++i;
  const std::size_t start = i;
  while (i < out.size() && std::isupper(static_cast<unsigned char>(out[i]))) {
    const bool nextLower =
        i + 1 < out.size() && std::islower(static_cast<unsigned char>(out[i + 1]));
    if (nextLower && i > start) break;
    out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    ++i;
  }
  return out;
}

std::string getterName(const std::string& name) {
  const std::string g = lowerCamel(name);
  return kTakenGetters.count(g) ? "get" + name : g;
}

// HostColor is a colour as the host's uint value (0x00BBGGRR, or 0x80000000 | index for a
// system colour); a plain colour property becomes Color, a QColor with its system
// colour beside it. Enum is an int property whose row names its enumeration.
enum class Kind { Int, Bool, String, Double, HostColor, Color, Enum, Picture };

struct Type {
  Kind kind = Kind::Int;
  std::string enumName;  // the enumeration's type name, for Kind::Enum
};

bool kindOf(VarType t, const std::string& name, Type& out) {
  out = {};
  switch (t) {
    case VarType::I2:
    case VarType::I4:
    case VarType::UI1:
      out.kind = Kind::Int;
      return true;
    case VarType::Bool:
      out.kind = Kind::Bool;
      return true;
    case VarType::BStr:
      out.kind = Kind::String;
      return true;
    case VarType::R4:
    case VarType::R8:
      out.kind = Kind::Double;
      return true;
    case VarType::Variant:
      // The components' Variant-typed properties are their colours.
      if (name.find("Color") != std::string::npos) {
        out.kind = Kind::HostColor;
        return true;
      }
      return false;
    case VarType::Dispatch:
      // Their object-typed ones other than the widget's own font are pictures.
      if (name.find("Picture") != std::string::npos || name.find("Icon") != std::string::npos) {
        out.kind = Kind::Picture;
        return true;
      }
      return false;
    default:
      return false;
  }
}

std::string qtType(const Type& t) {
  switch (t.kind) {
    case Kind::Int:
      return "int";
    case Kind::Bool:
      return "bool";
    case Kind::String:
      return "QString";
    case Kind::Double:
      return "double";
    case Kind::HostColor:
      return "uint";
    case Kind::Color:
      return "QColor";
    case Kind::Enum:
      return t.enumName;
    case Kind::Picture:
      return "QPixmap";
  }
  return "int";
}

std::string paramType(const Type& t) {
  const bool byConstRef =
      t.kind == Kind::String || t.kind == Kind::Color || t.kind == Kind::Picture;
  return byConstRef ? "const " + qtType(t) + "&" : qtType(t);
}

// The type as a definition outside the class names it: an enumeration of the widget
// is qualified with the class.
std::string defType(const Type& t, const std::string& cls) {
  return t.kind == Kind::Enum ? cls + "::" + t.enumName : qtType(t);
}

// The expression reading property `id` into the Qt type.
std::string readExpr(const Type& t, DispId id) {
  const std::string arg = "(" + std::to_string(id) + ")";
  switch (t.kind) {
    case Kind::Int:
      return "readInt" + arg;
    case Kind::Bool:
      return "readBool" + arg;
    case Kind::String:
      return "readString" + arg;
    case Kind::Double:
      return "readDouble" + arg;
    case Kind::HostColor:
      return "readColor" + arg;
    case Kind::Color:
      return "readQColor" + arg;
    case Kind::Enum:
      return "static_cast<" + t.enumName + ">(readInt" + arg + ")";
    case Kind::Picture:
      return "readPixmap" + arg;
  }
  return {};
}

std::string toVariant(const Type& t, const std::string& expr) {
  switch (t.kind) {
    case Kind::Int:
    case Kind::Enum:
      return "qvocx6::Variant::i4(" + expr + ")";
    case Kind::Bool:
      return "qvocx6::Variant::boolean(" + expr + ")";
    case Kind::String:
      return "qvocx6::Variant(componentString(" + expr + "))";
    case Kind::Double:
      return "qvocx6::Variant::r8(" + expr + ")";
    // Colours outside the plain properties stay host values.
    case Kind::HostColor:
    case Kind::Color:
      return "qvocx6::Variant::i4(static_cast<std::int32_t>(" + expr + "))";
    case Kind::Picture:
      return "pictureVariant(" + expr + ")";
  }
  return {};
}

std::string fromVariant(const Type& t, const std::string& expr) {
  switch (t.kind) {
    case Kind::Int:
      return "variantInt(" + expr + ")";
    case Kind::Enum:
      return "static_cast<" + t.enumName + ">(variantInt(" + expr + "))";
    case Kind::Bool:
      return "variantBool(" + expr + ")";
    case Kind::String:
      return "variantString(" + expr + ")";
    case Kind::Double:
      return "variantDouble(" + expr + ")";
    case Kind::HostColor:
    case Kind::Color:
      return "static_cast<uint>(variantInt(" + expr + "))";
    case Kind::Picture:
      return "variantPixmap(" + expr + ")";
  }
  return {};
}

// Markdown table cells: no line breaks, and a '|' escaped.
std::string cell(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '|')
      out += "\\|";
    else
      out += (c == '\n' || c == '\r') ? ' ' : c;
  }
  return out.empty() ? "—" : out;
}

// The name of a system colour index; empty when the list has none.
std::string systemColorName(std::uint32_t index) {
  for (const EnumMember& e : syscolor::kSystemColorInfo.members) {
    if (static_cast<std::uint32_t>(e.value) == index) return std::string(e.name);
  }
  return {};
}

// A new component's value of a property, as the reference shows it.
std::string defaultText(Component& c, const MemberInfo& m, const Type& t) {
  Variant v;
  if (failed(c.invoke(m.id, InvokeKind::PropertyGet, {}, &v))) return "—";
  switch (t.kind) {
    case Kind::Bool:
      return v.boolValue() ? "true" : "false";
    case Kind::String:
      return "\"" + v.strValue() + "\"";
    case Kind::Picture:
      return v.objectValue() ? "a picture" : "none";
    case Kind::Enum: {
      std::int32_t n = 0;
      if (failed(v.toInt32(n))) return "—";
      for (const EnumMember& e : m.enumInfo->members) {
        if (e.value == n) return std::string(e.name);
      }
      return std::to_string(n);
    }
    case Kind::HostColor:
    case Kind::Color: {
      std::int32_t n = 0;
      if (failed(v.toInt32(n))) return "—";
      const auto host = static_cast<std::uint32_t>(n);
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(host));
      if (!isSystemColor(host)) return std::string("RGB ") + hex;
      const std::string name = systemColorName(host & 0xFF);
      return (name.empty() ? "system colour " + std::to_string(host & 0xFF) : name) + " (" + hex +
             ")";
    }
    default: {
      std::string text;
      return succeeded(v.toString(text)) ? text : "—";
    }
  }
}

// The Qt enumeration of the system colours: NoSystemColor, then the named indices.
const char* const kSystemColorType = "SystemColor";
const char* const kNoSystemColor = "NoSystemColor";

// A new component's system colour of a colour property, as the reference shows it.
std::string systemDefaultText(Component& c, const MemberInfo& m) {
  Variant v;
  std::int32_t n = 0;
  if (failed(c.invoke(m.id, InvokeKind::PropertyGet, {}, &v)) || failed(v.toInt32(n))) return "—";
  const auto host = static_cast<std::uint32_t>(n);
  if (!isSystemColor(host)) return kNoSystemColor;
  const std::string name = systemColorName(host & 0xFF);
  return name.empty() ? std::to_string(host & 0xFF) : name;
}

struct Out {
  std::ostringstream decl;  // lines of the macro
  std::ostringstream def;   // the .cpp
  void line(const std::string& s) { decl << "  " << s << " \\\n"; }
};

bool generate(const WidgetSpec& w, const std::string& outDir, std::ostream& ref) {
  ComponentPtr c = ComponentRegistry::global().create(w.progId);
  if (!c) {
    std::cerr << "qvocx6-qt-widget-members: no component " << w.progId << "\n";
    return false;
  }
  const ClassInfo& info = c->classInfo();
  const std::string cls = w.className;

  // Plain properties: the saved ones in save order, then the rest in table order.
  std::vector<const MemberInfo*> plain;
  auto addPlain = [&](const MemberInfo* m) {
    if (!m || m->isMethod || m->indexed || !m->get || kWidgetOwned.count(m->name)) return;
    if (std::find(plain.begin(), plain.end(), m) != plain.end()) return;
    plain.push_back(m);
  };
  for (const PropertyMapEntry& e : info.propertyMap()) addPlain(info.findMember(e.id));
  for (const MemberInfo& m : info.members()) addPlain(&m);

  Out o;
  std::ostringstream props, getters, signals, invokables, defs;
  // The reference's tables.
  std::ostringstream refProps, refInvokables, refSignals, refEnums;
  std::vector<std::string> skipped;
  std::set<std::string> setters;
  std::vector<std::pair<DispId, std::string>> notifiers;

  // Enumerations declared in the class: unscoped, so every type and member name, and
  // every member function, shares the class scope; a clash stops the build.
  std::ostringstream enums;
  std::vector<const EnumInfo*> declared;
  std::set<std::string> names;
  bool clash = false;
  auto claim = [&](const std::string& name) {
    if (names.insert(name).second) return;
    std::cerr << "qvocx6-qt-widget-members: " << cls << "::" << name << " is declared twice\n";
    clash = true;
  };
  auto declareEnum = [&](const std::string& type, std::vector<std::pair<std::string, int>> values) {
    claim(type);
    // A fixed underlying type: any int a caller or a form gives (QVariant(9) through
    // setProperty) is a value of the type, which the component then refuses with 380.
    enums << "  enum " << type << " : int {";
    refEnums << "| `" << type << "` |";
    for (std::size_t i = 0; i < values.size(); ++i) {
      claim(values[i].first);
      enums << (i ? ", " : " ") << values[i].first << " = " << values[i].second;
      refEnums << (i ? ", " : " ") << "`" << values[i].first << "` (" << values[i].second << ")";
    }
    enums << " }; \\\n  Q_ENUM(" << type << ") \\\n";
    refEnums << " |\n";
  };
  bool hasColors = false;

  for (const MemberInfo* m : plain) {
    Type t;
    if (!kindOf(m->type, m->name, t)) {
      skipped.push_back(m->name);
      continue;
    }
    if (t.kind == Kind::Int && m->enumInfo) {
      t.kind = Kind::Enum;
      t.enumName = std::string(m->enumInfo->name);
      if (std::find(declared.begin(), declared.end(), m->enumInfo) == declared.end()) {
        declared.push_back(m->enumInfo);
        std::vector<std::pair<std::string, int>> values;
        for (const EnumMember& e : m->enumInfo->members) values.emplace_back(e.name, e.value);
        declareEnum(t.enumName, std::move(values));
      }
    }
    if (t.kind == Kind::HostColor) t.kind = Kind::Color;
    const std::string type = qtType(t);
    const std::string get = getterName(m->name);
    const std::string lower = lowerCamel(m->name);
    const std::string set = "set" + m->name;
    const std::string notify = lower + "Changed";
    const bool writable = m->put && (m->flags & kWrite);
    const bool action = kActions.count(m->name) > 0;
    const bool runTimeOnly = (m->flags & kRunTimeOnly) != 0;
    const bool designable =
        (m->flags & kDesignable) && !(m->flags & kHidden) && !action && !runTimeOnly;
    const bool stored = (m->flags & kPersisted) && !action && !runTimeOnly;
    std::string traitsQt;
    if (!designable) traitsQt += " DESIGNABLE false";
    if (!stored) traitsQt += " STORED false";
    std::string p = "Q_PROPERTY(" + type + " " + m->name + " READ " + get;
    if (writable) p += " WRITE " + set;
    p += " NOTIFY " + notify + traitsQt + ")";
    o.line(p);
    claim(get);
    claim(notify);
    getters << "  " << type << " " << get << "() const; \\\n";
    if (writable) {
      getters << "  void " << set << "(" << paramType(t) << " value); \\\n";
      setters.insert(set);
      claim(set);
    }
    signals << "  void " << notify << "(); \\\n";
    notifiers.emplace_back(m->id, notify);
    std::string traits = writable ? "read, write" : "read only";
    if (stored) traits += ", stored";
    if (designable) traits += ", designable";
    refProps << "| `" << m->name << "` | `" << type << "` | " << traits << " | "
             << cell(defaultText(*c, *m, t)) << " | " << cell(m->help) << " |\n";
    defs << defType(t, cls) << " " << cls << "::" << get << "() const {\n  return "
         << readExpr(t, m->id) << ";\n}\n\n";
    if (writable) {
      if (t.kind == Kind::Enum) {
        // Forms and code written when the property was a plain number keep working.
        getters << "  void " << set << "(int value); \\\n";
        defs << "void " << cls << "::" << set << "(int value) {\n  writeProperty(" << m->id
             << ", \"" << m->name << "\", qvocx6::Variant::i4(value));\n}\n\n";
      }
      defs << "void " << cls << "::" << set << "(" << paramType(t) << " value) {\n";
      if (t.kind == Kind::Color)
        defs << "  writeQColor(" << m->id << ", \"" << m->name << "\", value);\n}\n\n";
      else
        defs << "  writeProperty(" << m->id << ", \"" << m->name << "\", " << toVariant(t, "value")
             << ");\n}\n\n";
    }
    if (t.kind != Kind::Color) continue;

    // A colour's system colour, declared after it so a form replays it second: a
    // system colour there wins over the colour it resolved to, and NoSystemColor keeps
    // the colour as it is. And its host value, for code.
    hasColors = true;
    const std::string sysName = m->name + "System";
    const std::string sysGet = lower + "System";
    const std::string sysSet = "set" + sysName;
    const std::string hostGet = lower + "Host";
    const std::string hostSet = "set" + m->name + "Host";
    std::string sp =
        "Q_PROPERTY(" + std::string(kSystemColorType) + " " + sysName + " READ " + sysGet;
    if (writable) sp += " WRITE " + sysSet;
    sp += " NOTIFY " + notify + traitsQt + ")";
    o.line(sp);
    claim(sysGet);
    claim(hostGet);
    getters << "  " << kSystemColorType << " " << sysGet << "() const; \\\n"
            << "  Q_INVOKABLE uint " << hostGet << "() const; \\\n";
    defs << cls << "::" << kSystemColorType << " " << cls << "::" << sysGet
         << "() const {\n  return static_cast<" << kSystemColorType << ">(readSystemColor(" << m->id
         << "));\n}\n\n"
         << "uint " << cls << "::" << hostGet << "() const {\n  return readColor(" << m->id
         << ");\n}\n\n";
    refProps << "| `" << sysName << "` | `" << kSystemColorType << "` | " << traits << " | "
             << cell(systemDefaultText(*c, *m)) << " | The system colour `" << m->name
             << "` names, or `" << kNoSystemColor << "`; setting `" << kNoSystemColor
             << "` keeps the colour as RGB. |\n";
    refInvokables << "| `uint " << hostGet << "()`";
    if (writable) {
      claim(sysSet);
      claim(hostSet);
      getters << "  void " << sysSet << "(" << kSystemColorType << " value); \\\n"
              << "  Q_INVOKABLE void " << hostSet << "(uint value); \\\n";
      defs << "void " << cls << "::" << sysSet << "(" << kSystemColorType
           << " value) {\n  writeSystemColor(" << m->id << ", \"" << m->name << "\", value);\n}\n\n"
           << "void " << cls << "::" << hostSet << "(uint value) {\n  writeProperty(" << m->id
           << ", \"" << m->name << "\", " << toVariant({Kind::HostColor, {}}, "value")
           << ");\n}\n\n";
      refInvokables << ", `void " << hostSet << "(uint value)`";
    }
    refInvokables << " | `" << m->name
                  << "` as the host value: 0x00BBGGRR, or 0x80000000 plus the index of a "
                     "system colour. |\n";
  }
  if (hasColors) {
    std::vector<std::pair<std::string, int>> values{{kNoSystemColor, -1}};
    for (const EnumMember& e : syscolor::kSystemColorInfo.members)
      values.emplace_back(e.name, e.value);
    declareEnum(kSystemColorType, std::move(values));
  }

  // Indexed and write-only properties, and methods: invokables.
  for (const MemberInfo& m : info.members()) {
    if (kWidgetOwned.count(m.name)) continue;
    Type k;
    if (m.isMethod) {
      std::vector<std::pair<Type, std::string>> params;
      bool ok = m.type == VarType::Empty || kindOf(m.type, m.name, k);
      for (const ParamInfo& p : m.params) {
        Type pk;
        if (p.byRef || !kindOf(p.type, p.name, pk)) ok = false;
        params.emplace_back(pk, lowerCamel(p.name));
      }
      if (!ok) {
        skipped.push_back(m.name + "()");
        continue;
      }
      const std::string result = m.type == VarType::Empty ? "void" : qtType(k);
      claim(m.name);
      std::string sig = result + " " + m.name + "(";
      std::string args;
      for (std::size_t i = 0; i < params.size(); ++i) {
        sig += (i ? ", " : "") + std::string(paramType(params[i].first)) + " " + params[i].second;
        args += (i ? ", " : "") + toVariant(params[i].first, params[i].second);
      }
      sig += ")";
      invokables << "  Q_INVOKABLE " << sig << "; \\\n";
      refInvokables << "| `" << sig << "` | " << cell(m.help) << " |\n";
      defs << result << " " << cls << "::" << sig.substr(result.size() + 1) << " {\n"
           << "  std::vector<qvocx6::Variant> args{" << args << "};\n"
           << "  " << (result == "void" ? "" : "const qvocx6::Variant r = ") << "callMember("
           << m.id << ", \"" << m.name << "\", args);\n";
      if (result != "void") defs << "  return " << fromVariant(k, "r") << ";\n";
      defs << "}\n\n";
      continue;
    }
    if (!kindOf(m.type, m.name, k)) {
      if (m.indexed) skipped.push_back(m.name + "(i)");
      continue;
    }
    if (m.indexed) {
      const std::string get = getterName(m.name);
      claim(get);
      if (m.put) claim("set" + m.name);
      invokables << "  Q_INVOKABLE " << qtType(k) << " " << get << "(int index) const; \\\n";
      refInvokables << "| `" << qtType(k) << " " << get << "(int index)`"
                    << (m.put ? std::string(", `void set") + m.name + "(int index, " +
                                    paramType(k) + " value)`"
                              : std::string())
                    << " | " << cell(m.help) << " |\n";
      defs << qtType(k) << " " << cls << "::" << get << "(int index) const {\n  return "
           << fromVariant(k, "readIndexed(" + std::to_string(m.id) + ", index)") << ";\n}\n\n";
      if (m.put) {
        invokables << "  Q_INVOKABLE void set" << m.name << "(int index, " << paramType(k)
                   << " value); \\\n";
        defs << "void " << cls << "::set" << m.name << "(int index, " << paramType(k)
             << " value) {\n  writeIndexed(" << m.id << ", \"" << m.name << "\", index, "
             << toVariant(k, "value") << ");\n}\n\n";
      }
    } else if (!m.get && m.put) {
      claim("set" + m.name);
      invokables << "  Q_INVOKABLE void set" << m.name << "(" << paramType(k) << " value); \\\n";
      refInvokables << "| `void set" << m.name << "(" << paramType(k) << " value)` (write only) | "
                    << cell(m.help) << " |\n";
      defs << "void " << cls << "::set" << m.name << "(" << paramType(k)
           << " value) {\n  writeProperty(" << m.id << ", \"" << m.name << "\", "
           << toVariant(k, "value") << ");\n}\n\n";
    }
  }

  // Events: signals of the same name; by-reference arguments are pointers the
  // receiver may write through (direct connections only).
  std::ostringstream eventCases;
  for (const EventInfo& e : info.events()) {
    std::string sig = "void " + e.name + "(";
    std::ostringstream body;
    std::string emitArgs;
    std::ostringstream writeBack;
    bool ok = true;
    for (std::size_t i = 0; i < e.params.size(); ++i) {
      const ParamInfo& p = e.params[i];
      Type k;
      if (!kindOf(p.type, p.name, k)) {
        ok = false;
        break;
      }
      const std::string var = "a" + std::to_string(i);
      const std::string arg = "args[" + std::to_string(i) + "]";
      sig += (i ? ", " : "") + std::string(p.byRef ? std::string(qtType(k)) + "*" : paramType(k)) +
             " " + lowerCamel(p.name);
      body << "      " << qtType(k) << " " << var << " = " << fromVariant(k, arg) << ";\n";
      emitArgs += (i ? ", " : "") + std::string(p.byRef ? "&" : "") + var;
      if (p.byRef) writeBack << "      " << arg << " = " << toVariant(k, var) << ";\n";
    }
    sig += ")";
    if (!ok) {
      skipped.push_back("event " + e.name);
      continue;
    }
    claim(e.name);
    signals << "  " << sig << "; \\\n";
    refSignals << "| `" << sig << "` | " << cell(e.help) << " |\n";
    eventCases << "    case " << e.id << ": {\n";
    if (!e.params.empty())
      eventCases << "      if (args.size() < " << e.params.size() << ") return;\n";
    eventCases << body.str() << "      Q_EMIT " << e.name << "(" << emitArgs << ");\n"
               << writeBack.str() << "      return;\n    }\n";
  }

  if (clash) return false;

  // The macro: the enumerations first, as the declarations after them use them.
  std::ostringstream h;
  h << "// Generated by qvocx6-qt-widget-members from the " << info.name()
    << " class table: do not edit.\n#pragma once\n\n"
    << "#include <QColor>\n#include <QPixmap>\n#include <QString>\n#include <span>\n\n"
    << "#include \"qvocx6/base/dispatch.h\"\n\n"
    << "// Left out (types without a Qt property here): ";
  for (std::size_t i = 0; i < skipped.size(); ++i) h << (i ? ", " : "") << skipped[i];
  h << "\n#define " << w.macro << "() \\\n public: \\\n" << enums.str() << o.decl.str();
  for (const std::string& s : setters) {
    if (kQWidgetSetters.count(s)) h << "  using QWidget::" << s << "; \\\n";
  }
  h << getters.str() << invokables.str() << " Q_SIGNALS: \\\n"
    << signals.str() << " protected: \\\n"
    << "  void componentPropertyChanged(qvocx6::DispId id) override; \\\n"
    << "  void componentEvent(qvocx6::DispId id, std::span<qvocx6::Variant> args) override; \\\n"
    << " private:\n";

  std::ostringstream cpp;
  cpp << "// Generated by qvocx6-qt-widget-members from the " << info.name()
      << " class table: do not edit.\n"
      << "#include \"qvocx6/qt/" << w.file << ".h\"\n\n#include <vector>\n\n"
      << defs.str() << "void " << cls << "::componentPropertyChanged(qvocx6::DispId id) {\n"
      << "  const bool all = id == qvocx6::kDispIdUnknown;\n";
  for (const auto& [id, notify] : notifiers)
    cpp << "  if (all || id == " << id << ") Q_EMIT " << notify << "();\n";
  cpp << "}\n\nvoid " << cls
      << "::componentEvent(qvocx6::DispId id, std::span<qvocx6::Variant> args) {\n"
      << "  switch (id) {\n"
      << eventCases.str() << "    default:\n      return;\n  }\n}\n";

  ref << "\n## " << cls << "\n\n`#include <qvocx6/qt/" << w.file << ".h>`: the " << info.name()
      << " component (`" << w.progId << "`).\n\n### Properties\n\nIn the order a form "
      << "sets them. Each has a getter, a setter `set<Name>` when it is written and a "
      << "notify signal `<name>Changed()`.\n\n| Property | Type | Access | Default | "
      << "Description |\n|---|---|---|---|---|\n"
      << refProps.str() << "\n### Invokable methods\n\n| Method | Description |\n|---|---|\n"
      << refInvokables.str() << "\n### Signals\n\nPointer arguments may be written by a "
      << "receiver connected directly.\n\n| Signal | Description |\n|---|---|\n"
      << refSignals.str();
  if (!refEnums.str().empty()) {
    ref << "\n### Enumerations\n\nDeclared in the class (`" << cls << "::"
        << "Name`), "
        << "so a form names a value (`<enum>" << cls << "::"
        << "...</enum>` in a `.ui` file).\n\n"
        << "| Enumeration | Members |\n|---|---|\n"
        << refEnums.str();
  }
  if (!skipped.empty()) {
    ref << "\nNot reachable as Qt members (reach them through `component()`): ";
    for (std::size_t i = 0; i < skipped.size(); ++i)
      ref << (i ? ", " : "") << "`" << skipped[i] << "`";
    ref << ".\n";
  }

  std::ofstream hf(outDir + "/qvocx6/qt/" + w.file + "_members.h");
  hf << h.str();
  std::ofstream cf(outDir + "/" + w.file + "_members.cpp");
  cf << cpp.str();
  return hf.good() && cf.good();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qvocx6-qt-widget-members OUTDIR\n";
    return 2;
  }
  std::ostringstream ref;
  ref << "# qvOcx6 Qt widgets: reference\n\nGenerated from the components' class tables "
      << "when the module was built. Every widget also has the members of its base "
      << "`QvComponentWidget`: `component()`, `designMode()`/`setDesignMode()`, "
      << "`adoptChildren()` and the signal `propertyRefused(QString name, int status)`, "
      << "emitted when the component refuses a value (380 invalid value, 381 invalid "
      << "index, 383 read only, 394 not available in this mode). The stock `Font` and "
      << "`Enabled` are the widget's own `font` and `enabled`.\n";
  for (const WidgetSpec& w : kWidgets) {
    if (!generate(w, argv[1], ref)) return 1;
  }
  std::ofstream rf(std::string(argv[1]) + "/qvocx6-qt-reference.md");
  rf << ref.str();
  return rf.good() ? 0 : 1;
}
