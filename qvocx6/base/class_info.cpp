#include "qvocx6/base/class_info.h"

#include <vector>

namespace qvocx6 {

const MemberInfo* ClassInfo::findMember(DispId id) const {
  for (const auto& m : members_) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

const MemberInfo* ClassInfo::findMember(std::string_view name) const {
  for (const auto& m : members_) {
    if (sameName(m.name, name)) return &m;
  }
  return nullptr;
}

Status ClassInfo::idOfName(std::string_view name, DispId& id) const {
  const MemberInfo* m = findMember(name);
  if (!m) return kUnknownName;
  id = m->id;
  return kOk;
}

const EventInfo* ClassInfo::findEvent(DispId id) const {
  for (const auto& e : events_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

const EventInfo* ClassInfo::findEvent(std::string_view name) const {
  for (const auto& e : events_) {
    if (sameName(e.name, name)) return &e;
  }
  return nullptr;
}

namespace {

// A value converted to a declared type. Object types take objects and Empty
// (as no object); Variant takes anything.
Status convertTo(const Variant& value, VarType type, Variant& out) {
  if (type == VarType::Dispatch && value.type() != VarType::Dispatch &&
      value.type() != VarType::Empty) {
    return kTypeMismatch;
  }
  return value.changeType(type, out);
}

Status callMethod(const MemberInfo& m, Dispatch& self, std::span<Variant> args, Variant* result) {
  std::size_t required = 0;
  for (const auto& p : m.params) {
    if (!p.optional) ++required;
  }
  if (args.size() < required || args.size() > m.params.size()) return kBadParamCount;
  // By-value arguments are converted in a copy; by-reference ones in place, so the
  // caller sees the method's changes.
  std::vector<Variant> converted(args.begin(), args.end());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const Status st = convertTo(args[i], m.params[i].type, converted[i]); failed(st)) return st;
  }
  Variant local;
  Variant& out = result ? *result : local;
  out = Variant();
  const Status st = m.call(self, converted, out);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (m.params[i].byRef) args[i] = converted[i];
  }
  return st;
}

Status readIndex(const MemberInfo& m, std::span<Variant> args, std::size_t extra,
                 std::int32_t& index) {
  index = 0;
  if (args.size() != (m.indexed ? 1u : 0u) + extra) return kBadParamCount;
  if (!m.indexed) return kOk;
  Variant v;
  if (const Status st = args[0].changeType(m.indexType, v); failed(st)) return st;
  return v.toInt32(index);
}

}  // namespace

Status ClassInfo::invoke(Dispatch& self, DispId id, InvokeKind kind, std::span<Variant> args,
                         Variant* result, const std::function<bool()>& designMode) const {
  const MemberInfo* m = findMember(id);
  if (!m) return kMemberNotFound;

  if (m->isMethod) {
    if (kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef) {
      return kMemberNotFound;
    }
    return callMethod(*m, self, args, result);
  }

  std::int32_t index = 0;
  switch (kind) {
    case InvokeKind::Method:
    case InvokeKind::PropertyGet: {
      if (!(m->flags & kRead) || !m->get) return kGetNotSupported;
      if (const Status st = readIndex(*m, args, 0, index); failed(st)) return st;
      if ((m->flags & kRunTimeOnly) && designMode && designMode()) return kGetNotSupported;
      Variant local;
      Variant& out = result ? *result : local;
      out = Variant();
      return m->get(self, index, out);
    }
    case InvokeKind::PropertyPut:
    case InvokeKind::PropertyPutRef: {
      if (!(m->flags & kWrite) || !m->put) return kSetNotSupported;
      if (const Status st = readIndex(*m, args, 1, index); failed(st)) return st;
      Variant value;
      if (const Status st = convertTo(args.back(), m->type, value); failed(st)) return st;
      if (kind == InvokeKind::PropertyPutRef && m->putRef) return m->putRef(self, index, value);
      return m->put(self, index, value);
    }
  }
  return kMemberNotFound;
}

}  // namespace qvocx6
