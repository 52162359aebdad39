// SPDX-License-Identifier: LGPL-3.0-or-later
// A small host of the qvocx6 component library: creates each of its classes by
// ProgID, drives it through dispatch and releases it.
//
// Exit status: 0 when every class worked, 1 otherwise (a class the library was
// built without counts as a failure).
#include <qvocx6/base/component.h>
#include <qvocx6/base/variant.h>
#include <qvocx6/server/catalogue.h>
#include <qvocx6/server/entry_points.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using qvocx6::Component;
using qvocx6::Status;
using qvocx6::Variant;

// The host runs its form, not designs it: UserMode is True.
class RunModeSite : public qvocx6::Site {
 public:
  Status ambient(qvocx6::DispId id, Variant& out) override {
    constexpr qvocx6::DispId kUserMode = -709;
    if (id != kUserMode) return qvocx6::kMemberNotFound;
    out = Variant::boolean(true);
    return qvocx6::kOk;
  }
};

bool check(Status status, const char* what) {
  if (qvocx6::succeeded(status)) return true;
  std::printf("  %s failed: %s\n", what, qvocx6::describeStatus(status).c_str());
  return false;
}

bool put(Component& object, const char* name, const Variant& value) {
  return check(qvocx6::putByName(object, name, value), name);
}

bool get(Component& object, const char* name, Variant& out) {
  return check(qvocx6::getByName(object, name, out), name);
}

// Field `index` of the current line.
bool field(Component& object, std::int16_t index, Variant& out) {
  qvocx6::DispId id = qvocx6::kDispIdUnknown;
  if (!check(object.getIdOfName("F", id), "F")) return false;
  Variant arg = Variant::i2(index);
  return check(object.invoke(id, qvocx6::InvokeKind::PropertyGet, {&arg, 1}, &out), "F");
}

// Splits a line into fields and evaluates a formula.
bool driveScanner(Component& awk) {
  Variant count, second, value;
  if (!put(awk, "FS", Variant(",")) || !put(awk, "L", Variant("apples,12.5,3")) ||
      !get(awk, "NF", count) || !field(awk, 2, second)) {
    return false;
  }
  std::printf("  line \"apples,12.5,3\": NF = %d, F(2) = %s\n", count.i2Value(),
              second.strValue().c_str());
  if (!put(awk, "L", Variant("12.5*3")) || !get(awk, "Val", value)) return false;
  std::printf("  Val(\"12.5*3\") = %g\n", value.r8Value());
  return count.i2Value() == 3 && second.strValue() == "12.5" && value.r8Value() == 37.5;
}

// Sets and reads back the caption of a visible control.
bool driveCaption(Component& control, const char* caption) {
  Variant read;
  if (!put(control, "Caption", Variant(caption)) || !get(control, "Caption", read)) return false;
  std::printf("  Caption = \"%s\"\n", read.strValue().c_str());
  return read.strValue() == caption;
}

struct HostedClass {
  const char* progId;
  std::function<bool(Component&)> drive;
};

// 1 when the class worked, 0 when this build lacks it, -1 on failure.
int hostClass(const HostedClass& hosted, RunModeSite& site) {
  std::printf("%s\n", hosted.progId);
  qvocx6::Guid classId;
  if (!check(qvocx6::classIdFromProgId(hosted.progId, classId), "classIdFromProgId")) return -1;

  void* object = nullptr;
  const Status status = DllGetClassObject(&classId, &qvocx6::kClassFactoryInterfaceId, &object);
  if (status == qvocx6::kClassNotAvailable) {
    std::printf("  not provided by this build of the library\n");
    return -1;
  }
  if (!check(status, "DllGetClassObject")) return -1;
  auto* factory = static_cast<qvocx6::ClassFactory*>(object);

  qvocx6::ComponentPtr component;
  if (!check(factory->createInstance(component), "createInstance")) return -1;
  std::printf("  created %s %s\n", std::string(component->typeName()).c_str(),
              classId.toString().c_str());
  component->setSite(&site);
  const bool worked = hosted.drive(*component);
  component->setSite(nullptr);
  component.reset();
  return worked ? 1 : -1;
}

}  // namespace

int main() {
  RunModeSite site;
  const HostedClass classes[] = {
      {"qvElastic.qvElastic.1", [](Component& c) { return driveCaption(c, "Toolbar"); }},
      {"qvIndexTab.qvIndexTab.1", [](Component& c) { return driveCaption(c, "Tab&1|Tab&2"); }},
      {"qvAwk.qvAwk.1", driveScanner},
  };
  bool ok = true;
  int worked = 0;
  for (const auto& hosted : classes) {
    const int result = hostClass(hosted, site);
    ok = ok && result >= 0;
    worked += result > 0;
  }
  const Status unload = DllCanUnloadNow();
  std::printf("DllCanUnloadNow = %d\n", unload);
  ok = ok && unload == qvocx6::kOk && worked > 0;
  std::printf("%s\n", ok ? "host done" : "host FAILED");
  return ok ? 0 : 1;
}
