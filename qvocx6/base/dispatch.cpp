// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/dispatch.h"

#include <vector>

#include "qvocx6/base/ascii_case.h"

namespace qvocx6 {

// Gives by-name access to a Dispatch object. Each helper first turns the name into a DISPID with
// getIdOfName. Only when that succeeds does it invoke the member with the matching InvokeKind;
// otherwise it returns the lookup's status. The IfSupported variants throw the final status away,
// so callers go on either way.
bool sameName(std::string_view a, std::string_view b) {
  return equalsIgnoreCase(a, b);
}

Status getByName(Dispatch& obj, std::string_view name, Variant& out) {
  DispId id = kDispIdUnknown;
  if (const Status st = obj.getIdOfName(name, id); failed(st)) return st;
  return obj.invoke(id, InvokeKind::PropertyGet, {}, &out);
}

Status putByName(Dispatch& obj, std::string_view name, const Variant& value) {
  DispId id = kDispIdUnknown;
  if (const Status st = obj.getIdOfName(name, id); failed(st)) return st;
  // invoke takes a mutable span, so the const value is copied into a local the callee may update
  // in place.
  Variant arg = value;
  return obj.invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&arg, 1), nullptr);
}

Status callByName(Dispatch& obj, std::string_view name, std::span<Variant> args, Variant* result) {
  DispId id = kDispIdUnknown;
  if (const Status st = obj.getIdOfName(name, id); failed(st)) return st;
  return obj.invoke(id, InvokeKind::Method, args, result);
}

void putIfSupported(Dispatch& obj, std::string_view name, const Variant& value) {
  static_cast<void>(putByName(obj, name, value));  // a refusal is an answer too
}

void callIfSupported(Dispatch& obj, std::string_view name, std::span<Variant> args) {
  static_cast<void>(callByName(obj, name, args, nullptr));
}

}  // namespace qvocx6
