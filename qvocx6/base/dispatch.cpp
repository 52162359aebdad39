#include "dispatch.h"

#include <vector>

namespace qvocx6 {

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

Status getByName(Dispatch& obj, std::string_view name, Variant& out) {
  DispId id = kDispIdUnknown;
  if (const Status st = obj.getIdOfName(name, id); failed(st)) return st;
  return obj.invoke(id, InvokeKind::PropertyGet, {}, &out);
}

Status putByName(Dispatch& obj, std::string_view name, const Variant& value) {
  DispId id = kDispIdUnknown;
  if (const Status st = obj.getIdOfName(name, id); failed(st)) return st;
  Variant arg = value;
  return obj.invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&arg, 1), nullptr);
}

Status callByName(Dispatch& obj, std::string_view name, std::span<Variant> args, Variant* result) {
  DispId id = kDispIdUnknown;
  if (const Status st = obj.getIdOfName(name, id); failed(st)) return st;
  return obj.invoke(id, InvokeKind::Method, args, result);
}

}  // namespace qvocx6
