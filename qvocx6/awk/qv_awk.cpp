// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/qv_awk.h"

#include "qvocx6/awk/awk_properties.h"
#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/control_site.h"
#include "qvocx6/base/property_access.h"

#include <algorithm>
#include <limits>

namespace qvocx6::awk {

namespace {

using namespace awk_dispid;

// Clamps to the range of T before the cast, so the cast never wraps. For int16_t, 40000 becomes
// 32767 and -40000 becomes -32768.
template <class T>
T saturate(std::int64_t v) {
  return static_cast<T>(
      std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The extent is always the icon's fixed pixel size, converted to himetric at the given screen
// resolution.
Extent iconExtent(Resolution screen) {
  return {himetricFromPixelsX(QvAwk::kIconPixels, screen),
          himetricFromPixelsY(QvAwk::kIconPixels, screen)};
}

// A namespace-scope object built from the class's three names, its id and a factory that makes a
// fresh QvAwk. `registerClass` below adds the same record to the global registry.
const ComponentRegistration registration{ComponentClass{"qvAwk", "qvAwk.qvAwk.1", "qvAwk.qvAwk",
                                                        QvAwk::classId(),
                                                        [] { return std::make_shared<QvAwk>(); }}};

}  // namespace

// The extent is set at once, so a component without a site has the icon size at the default
// resolution.
QvAwk::QvAwk() : Component(classTable()), scanner_(this) {
  Component::setExtent(iconExtent(screen()));
}

// Hands the scanner a null events target before the members are destroyed.
QvAwk::~QvAwk() {
  scanner_.setEvents(nullptr);
}

// Parsed only on the first call; later calls return the same object.
const Guid& QvAwk::classId() {
  static const Guid id = *Guid::parse("{3B008053-905A-11D1-B4AE-444553540000}");
  return id;
}

// Adding is skipped when the versioned name is already registered, so repeated calls register the
// class once.
void QvAwk::registerClass() {
  ComponentRegistry& registry = ComponentRegistry::global();
  if (registry.find("qvAwk.qvAwk.1") != nullptr) return;
  registry.add({"qvAwk", "qvAwk.qvAwk.1", "qvAwk.qvAwk", classId(),
                [] { return std::make_shared<QvAwk>(); }});
}

// A missing site, or one that is not a ControlSite, gives a default-constructed Resolution.
Resolution QvAwk::screen() const {
  if (auto* controlSite = dynamic_cast<ControlSite*>(site())) return controlSite->resolution();
  return Resolution{};
}

// The requested extent is ignored: the component keeps the icon size whatever its container asks
// for.
void QvAwk::setExtent(Extent) {
  Component::setExtent(iconExtent(screen()));
}

// A new site may report a different resolution, so the icon extent is worked out again after the
// site is stored.
void QvAwk::setSite(Site* site) {
  Component::setSite(site);
  Component::setExtent(iconExtent(screen()));
}

// Does nothing when there is no ControlSite.
void QvAwk::aboutBox() {
  if (auto* controlSite = dynamic_cast<ControlSite*>(site())) controlSite->showAboutBox();
}

void QvAwk::paintDesignIcon(Canvas& canvas, Rect bounds) const {
  // A page with a folded corner whose ruled lines are cut into fields by a marker:
  // a file read line by line and split. Drawn on a raised button-face tile so it
  // reads as a component on the form.
  const std::int32_t l = bounds.left;
  const std::int32_t t = bounds.top;
  const Rect tile{l, t, l + kIconPixels, t + kIconPixels};
  const std::uint32_t face = canvas.resolveColor(systemColor(15));
  constexpr std::uint32_t kPaper = 0xFFFFFF;
  constexpr std::uint32_t kInk = 0x000000;
  constexpr std::uint32_t kFold = 0xC0C0C0;
  constexpr std::uint32_t kText = 0x800000;  // dark blue (red in the low byte)
  constexpr std::uint32_t kMarker = 0x0000FF;
  canvas.fillRect(tile, face);
  canvas.drawEdge(tile, EdgeStyle::Raised);
  // The page spans x from l+5 to l+21 and y from t+3 to t+23. Its top-right corner is cut from
  // (l+16, t+3) to (l+21, t+8), which the fold triangle below fills.
  const Point page[] = {{l + 5, t + 3},   {l + 16, t + 3},  {l + 21, t + 8},
                        {l + 21, t + 23}, {l + 5, t + 23}};
  canvas.polygon(page, kPaper, kInk);
  const Point fold[] = {{l + 16, t + 3}, {l + 16, t + 8}, {l + 21, t + 8}};
  canvas.polygon(fold, kFold, kInk);
  // Rows of two fields each, of differing lengths, left and right of the marker.
  constexpr std::int32_t kRows[][2] = {{4, 5}, {3, 7}, {4, 4}, {2, 6}, {4, 7}};
  std::int32_t y = t + 8;
  for (const auto& row : kRows) {
    canvas.line({l + 12 - row[0], y}, {l + 12, y}, kText);
    // Only the first row, at y = t+8 on the fold's lower edge, passes the test. Its right field
    // with length 5 ends at l+17 instead of l+19.
    canvas.line({l + 14, y}, {l + 14 + row[1] - (y < t + 10 ? 2 : 0), y}, kText);
    y += 3;
  }
  // The marker stands at x = l+13, between the left fields that end at l+12 and the right fields
  // that start at l+14. It spans t+6 to t+22, covering all five rows, which lie from t+8 to t+20.
  canvas.line({l + 13, t + 6}, {l + 13, t + 22}, kMarker);
}

// The count is capped at 32767 while still a size_t. That makes the conversion to int64 exact
// before the saturation.
std::int16_t QvAwk::NF() const {
  return saturate<std::int16_t>(
      static_cast<std::int64_t>(std::min<std::size_t>(scanner_.fieldCount(), 32767)));
}

std::int32_t QvAwk::RN() const {
  return saturate<std::int32_t>(scanner_.recordNumber());
}

Status QvAwk::setAction(std::int16_t action) {
  // One hold for the whole action: a scan fires an event per line, and the scanner goes
  // on reading after a handler has let go of the component.
  const EventRun run(*this);
  switch (action) {
    case acScan:
      scanner_.scan();
      return kOk;
    case acNextLine:
      scanner_.nextLine();
      return kOk;
    case acClose:
      scanner_.close();
      return kOk;
    // Any other action code is refused without touching the scanner.
    default:
      return kInvalidPropertyValue;
  }
}

// The scanner takes the new value first, so a change notification sees the updated name.
void QvAwk::setFileName(std::string_view name) {
  scanner_.setFileName(name);
  propertyChanged(kFileName);
}

void QvAwk::setFS(std::string_view separators) {
  scanner_.setSeparators(separators);
  propertyChanged(kFS);
}

void QvAwk::onBegin() {
  fireEvent(kBeginEvent);
}
void QvAwk::onScan() {
  fireEvent(kScanEvent);
}
void QvAwk::onEnd() {
  fireEvent(kEndEvent);
}
void QvAwk::onError() {
  fireEvent(kErrorEvent);
}

// The handler receives the name, a Value of 0.0 and an Accept of 0, all by reference. It accepts
// by setting Accept to true and filling Value.
bool QvAwk::onVariable(std::string_view name, double& value) {
  Variant args[] = {Variant(name), Variant::r8(0), Variant::i2(0)};
  fireEvent(kVariableEvent, args);
  // A handler may leave any type in the by-reference arguments; what does not
  // convert counts as not accepted.
  bool accepted = false;
  // When Accept is false or does not convert, the result is false and `value` is not written.
  if (failed(args[2].toBool(accepted)) || !accepted) return false;
  return succeeded(args[1].toDouble(value));
}

// The table of properties, methods and events is built once, on the first call, and shared by
// every instance.
const ClassInfo& QvAwk::classTable() {
  using A = QvAwk;
  // The accessors of the rows; local classes, so they reach the scanner.
  struct LineAccess {
    static Status get(A& a, Variant& out) {
      out = Variant(a.L());
      return kOk;
    }
    static Status put(A& a, const Variant& v) {
      a.setL(v.strValue());
      return kOk;
    }
  };
  struct FileNameAccess {
    static Status get(A& a, Variant& out) {
      out = Variant(a.scanner_.fileName());
      return kOk;
    }
    static Status put(A& a, const Variant& v) {
      a.setFileName(v.strValue());
      return kOk;
    }
  };
  struct SeparatorsAccess {
    static Status get(A& a, Variant& out) {
      out = Variant(a.scanner_.separators());
      return kOk;
    }
    static Status put(A& a, const Variant& v) {
      a.setFS(v.strValue());
      return kOk;
    }
  };
  struct CaseAccess {
    static Status get(A& a, Variant& out) {
      out = Variant::i2(a.scanner_.caseMode());
      return kOk;
    }
    static Status put(A& a, DispId id, const Variant& v) {
      const std::int16_t c = v.i2Value();
      // Rejects codes outside csNone to csLower, such as 3, before the cast to CaseSettings, and
      // leaves the mode unchanged.
      if (c < csNone || c > csLower) return kInvalidPropertyValue;
      a.scanner_.setCaseMode(static_cast<CaseSettings>(c));
      a.propertyChanged(id);
      return kOk;
    }
  };
  // Action reads 0 and runs a command at run time (written at design time, it is
  // taken and does nothing).
  struct ActionAccess {
    static Status get(A&, Variant& out) {
      out = Variant::i2(0);
      return kOk;
    }
    static Status put(A& a, const Variant& v) {
      const std::int16_t action = v.i2Value();
      // Out-of-range codes are refused even at design time. Only valid codes are then accepted
      // silently in design mode or run at run time.
      if (action < acScan || action > acClose) return kInvalidPropertyValue;
      if (a.designMode()) return kOk;
      return a.setAction(action);
    }
  };
  struct PercentDoneAccess {
    static Status get(A& a, Variant& out) {
      // Read-only: the row has no put accessor.
      out = Variant::i2(saturate<std::int16_t>(a.scanner_.percentDone()));
      return kOk;
    }
  };
  struct CurrPosAccess {
    static Status get(A& a, Variant& out) {
      out = Variant::i4(saturate<std::int32_t>(a.scanner_.currPos()));
      return kOk;
    }
    static Status put(A& a, const Variant& v) {
      // The int32 value goes to the scanner without a range check here.
      a.scanner_.setCurrPos(v.i4Value());
      return kOk;
    }
  };
  struct MatchQuotesAccess {
    static Status get(A& a, Variant& out) {
      out = Variant::boolean(a.scanner_.matchQuotes());
      return kOk;
    }
    static Status put(A& a, DispId id, const Variant& v) {
      a.scanner_.setMatchQuotes(v.boolValue());
      a.propertyChanged(id);
      return kOk;
    }
  };
  struct FileTypeAccess {
    static Status get(A& a, Variant& out) {
      out = Variant::i2(a.scanner_.fileType());
      return kOk;
    }
    static Status put(A& a, DispId id, const Variant& v) {
      const std::int16_t t = v.i2Value();
      if (t < ftText || t > ftBinary) return kInvalidPropertyValue;
      a.scanner_.setFileType(static_cast<FileTypeSettings>(t));
      a.propertyChanged(id);
      return kOk;
    }
  };
  struct FilterQuotesAccess {
    static Status get(A& a, Variant& out) {
      out = Variant::boolean(a.scanner_.filterQuotes());
      return kOk;
    }
    static Status put(A& a, DispId id, const Variant& v) {
      a.scanner_.setFilterQuotes(v.boolValue());
      a.propertyChanged(id);
      return kOk;
    }
  };
  // Write-only: finds the next line that holds the text.
  struct FindLineAccess {
    static Status put(A& a, const Variant& v) {
      a.findLine(v.strValue());
      return kOk;
    }
  };

  // The builder adds the macro-generated rows and enums first, then the indexed properties, the
  // method and the events chained below.
  static const ClassInfo info = [] {
    ClassBuilder<A> b("qvAwk");
    QV_AWK_PROPERTIES(QV_TABLE_ROW)
    QV_AWK_ENUMS(QV_TABLE_ENUM)
    b.indexedProperty(
         "F", kF, VarType::BStr, VarType::I2, kReadWrite,
         [](A& a, std::int32_t i, Variant& out) {
           // The int32 index is narrowed to int16 before F is read; per the row's description,
           // field 0 is the whole line.
           out = Variant(a.F(static_cast<std::int16_t>(i)));
           return kOk;
         },
         [](A& a, std::int32_t i, const Variant& v) {
           a.setF(static_cast<std::int16_t>(i), v.strValue());
           return kOk;
         },
         "Returns or sets a field of the current line by its number; field 0 is the whole line.")
        .indexedProperty(
            "FieldAt", kFieldAt, VarType::I2, VarType::I2, kRead,
            [](A& a, std::int32_t pos, Variant& out) {
              // The field number, a size_t, is saturated into the int16 range of the property.
              out = Variant::i2(
                  saturate<std::int16_t>(static_cast<std::int64_t>(a.scanner_.fieldAt(pos))));
              return kOk;
            },
            nullptr,
            "Returns the number of the field at a byte position of the current line, counting "
            "from 1.")
        .indexedProperty(
            "PosAt", kPosAt, VarType::I2, VarType::I2, kRead,
            [](A& a, std::int32_t i, Variant& out) {
              out = Variant::i2(
                  saturate<std::int16_t>(static_cast<std::int64_t>(a.scanner_.posAt(i))));
              return kOk;
            },
            nullptr,
            "Returns the byte position, counting from 1, where a field of the current line "
            "starts.")
        .method(
            "AboutBox", dispid::kAboutBox, VarType::Empty, {},
            [](A& a, std::span<Variant>, Variant&) {
              a.aboutBox();
              return kOk;
            },
            "Shows the about box of the control.")
        .event("Begin", kBeginEvent, {},
               "Fired when a scan has opened the file, before the first line is read.")
        .event("Scan", kScanEvent, {}, "Fired for each line a scan reads.")
        .event("End", kEndEvent, {},
               "Fired when a scan has read the last line and closed the file.")
        .event("Error", kErrorEvent, {}, "Fired when an error code is stored in Error.")
        .event(
            "Variable", kVariableEvent,
            {{"Variable", VarType::BStr, true},
             {"Value", VarType::R8, true},
             {"Accept", VarType::I2, true}},
            "Fired when Val meets a name it does not know, so the handler can supply its value.");
    QV_AWK_SAVED(QV_TABLE_SAVED)
    return b.build();
  }();
  return info;
}

}  // namespace qvocx6::awk
