// SPDX-License-Identifier: LGPL-3.0-or-later
// Writes the Qt members of the component widgets from the components' own class
// tables, so that a property, method or event is declared once, by its component.
//
//   qvocx6-qt-widget-members OUTDIR
//
// For each widget it writes OUTDIR/qvocx6/qt/<file>_members.h, a macro of Q_PROPERTY
// lines and getter, setter, invokable and signal declarations for the class body
// (moc expands it), and OUTDIR/<file>_members.cpp with their definitions, each going
// through the component's dispatch by DISPID. OUTDIR/qvocx6-qt-reference.md is the
// reference of every widget's properties, invokables and signals, with each one's
// default (as a new component reports it) and the component's help string.
#include <algorithm>
#include <cstdio>
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qvocx6/base/component_registry.h"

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

enum class Kind { Int, Bool, String, Double, Color };

bool kindOf(VarType t, const std::string& name, Kind& out) {
  switch (t) {
    case VarType::I2:
    case VarType::I4:
    case VarType::UI1:
      out = Kind::Int;
      return true;
    case VarType::Bool:
      out = Kind::Bool;
      return true;
    case VarType::BStr:
      out = Kind::String;
      return true;
    case VarType::R4:
    case VarType::R8:
      out = Kind::Double;
      return true;
    case VarType::Variant:
      // The components' Variant-typed properties are their colours.
      if (name.find("Color") != std::string::npos) {
        out = Kind::Color;
        return true;
      }
      return false;
    default:
      return false;
  }
}

const char* qtType(Kind k) {
  switch (k) {
    case Kind::Int:
      return "int";
    case Kind::Bool:
      return "bool";
    case Kind::String:
      return "QString";
    case Kind::Double:
      return "double";
    case Kind::Color:
      return "uint";
  }
  return "int";
}

const char* paramType(Kind k) {
  return k == Kind::String ? "const QString&" : qtType(k);
}

// The base's reader and the Variant maker of a kind.
const char* readFn(Kind k) {
  switch (k) {
    case Kind::Int:
      return "readInt";
    case Kind::Bool:
      return "readBool";
    case Kind::String:
      return "readString";
    case Kind::Double:
      return "readDouble";
    case Kind::Color:
      return "readColor";
  }
  return "readInt";
}

std::string toVariant(Kind k, const std::string& expr) {
  switch (k) {
    case Kind::Int:
      return "qvocx6::Variant::i4(" + expr + ")";
    case Kind::Bool:
      return "qvocx6::Variant::boolean(" + expr + ")";
    case Kind::String:
      return "qvocx6::Variant(componentString(" + expr + "))";
    case Kind::Double:
      return "qvocx6::Variant::r8(" + expr + ")";
    case Kind::Color:
      return "qvocx6::Variant::i4(static_cast<std::int32_t>(" + expr + "))";
  }
  return {};
}

std::string fromVariant(Kind k, const std::string& expr) {
  switch (k) {
    case Kind::Int:
      return "variantInt(" + expr + ")";
    case Kind::Bool:
      return "variantBool(" + expr + ")";
    case Kind::String:
      return "variantString(" + expr + ")";
    case Kind::Double:
      return "variantDouble(" + expr + ")";
    case Kind::Color:
      return "static_cast<uint>(variantInt(" + expr + "))";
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

// A new component's value of a property, as the reference shows it.
std::string defaultText(Component& c, const MemberInfo& m, Kind k) {
  Variant v;
  if (failed(c.invoke(m.id, InvokeKind::PropertyGet, {}, &v))) return "—";
  switch (k) {
    case Kind::Bool:
      return v.boolValue() ? "true" : "false";
    case Kind::String:
      return "\"" + v.strValue() + "\"";
    case Kind::Color: {
      std::int32_t n = 0;
      if (failed(v.toInt32(n))) return "—";
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(n));
      return (static_cast<std::uint32_t>(n) & 0x80000000u)
                 ? std::string(hex) + " (system colour " +
                       std::to_string(static_cast<std::uint32_t>(n) & 0xFF) + ")"
                 : std::string(hex);
    }
    default: {
      std::string text;
      return succeeded(v.toString(text)) ? text : "—";
    }
  }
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
  std::ostringstream refProps, refInvokables, refSignals;
  std::vector<std::string> skipped;
  std::set<std::string> setters;
  std::vector<std::pair<DispId, std::string>> notifiers;

  for (const MemberInfo* m : plain) {
    Kind k = Kind::Int;
    if (!kindOf(m->type, m->name, k)) {
      skipped.push_back(m->name);
      continue;
    }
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
    std::string p = "Q_PROPERTY(" + std::string(qtType(k)) + " " + m->name + " READ " + get;
    if (writable) p += " WRITE " + set;
    p += " NOTIFY " + notify;
    if (!designable) p += " DESIGNABLE false";
    if (!stored) p += " STORED false";
    p += ")";
    o.line(p);
    getters << "  " << qtType(k) << " " << get << "() const; \\\n";
    if (writable) {
      getters << "  void " << set << "(" << paramType(k) << " value); \\\n";
      setters.insert(set);
    }
    signals << "  void " << notify << "(); \\\n";
    notifiers.emplace_back(m->id, notify);
    std::string traits = writable ? "read, write" : "read only";
    if (stored) traits += ", stored";
    if (designable) traits += ", designable";
    refProps << "| `" << m->name << "` | `" << qtType(k) << "` | " << traits << " | "
             << cell(defaultText(*c, *m, k)) << " | " << cell(m->help) << " |\n";
    defs << qtType(k) << " " << cls << "::" << get << "() const {\n  return " << readFn(k) << "("
         << m->id << ");\n}\n\n";
    if (writable) {
      defs << "void " << cls << "::" << set << "(" << paramType(k) << " value) {\n  writeProperty("
           << m->id << ", \"" << m->name << "\", " << toVariant(k, "value") << ");\n}\n\n";
    }
  }

  // Indexed and write-only properties, and methods: invokables.
  for (const MemberInfo& m : info.members()) {
    if (kWidgetOwned.count(m.name)) continue;
    Kind k = Kind::Int;
    if (m.isMethod) {
      std::vector<std::pair<Kind, std::string>> params;
      bool ok = m.type == VarType::Empty || kindOf(m.type, m.name, k);
      for (const ParamInfo& p : m.params) {
        Kind pk = Kind::Int;
        if (p.byRef || !kindOf(p.type, p.name, pk)) ok = false;
        params.emplace_back(pk, lowerCamel(p.name));
      }
      if (!ok) {
        skipped.push_back(m.name + "()");
        continue;
      }
      const std::string result = m.type == VarType::Empty ? "void" : qtType(k);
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
      Kind k = Kind::Int;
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
    signals << "  " << sig << "; \\\n";
    refSignals << "| `" << sig << "` | " << cell(e.help) << " |\n";
    eventCases << "    case " << e.id << ": {\n";
    if (!e.params.empty())
      eventCases << "      if (args.size() < " << e.params.size() << ") return;\n";
    eventCases << body.str() << "      Q_EMIT " << e.name << "(" << emitArgs << ");\n"
               << writeBack.str() << "      return;\n    }\n";
  }

  // The macro.
  std::ostringstream h;
  h << "// Generated by qvocx6-qt-widget-members from the " << info.name()
    << " class table: do not edit.\n#pragma once\n\n"
    << "#include <QString>\n#include <span>\n\n#include \"qvocx6/base/dispatch.h\"\n\n"
    << "// Left out (types without a Qt property here): ";
  for (std::size_t i = 0; i < skipped.size(); ++i) h << (i ? ", " : "") << skipped[i];
  h << "\n#define " << w.macro << "() \\\n" << o.decl.str() << " public: \\\n";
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
  if (!skipped.empty()) {
    ref << "\nNot reachable as Qt members (reach them through `component()`): ";
    for (std::size_t i = 0; i < skipped.size(); ++i) ref << (i ? ", " : "") << "`" << skipped[i] << "`";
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
