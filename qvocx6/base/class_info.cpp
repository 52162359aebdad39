// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/class_info.h"

#include <algorithm>
#include <vector>

#include "qvocx6/base/ascii_case.h"

namespace qvocx6 {

namespace {

// Orders names as sameName compares them: byte by byte after ASCII case folding.
bool nameLess(std::string_view a, std::string_view b) {
  // Two names that differ only in ASCII case are equivalent here, so neither is less than the
  // other and lower_bound stops at the earlier of them.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return asciiLower(x) < asciiLower(y); });
}

// Sorts positions rather than rows, so the rows keep their declaration order. The sort is stable,
// so equal keys stay in declaration order: ids {5, 3, 5} give order {1, 0, 2}.
template <class Row>
std::vector<std::uint32_t> sortedPositions(const std::vector<Row>& rows, auto less) {
  std::vector<std::uint32_t> order(rows.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t x, std::uint32_t y) { return less(rows[x], rows[y]); });
  return order;
}

// The first row with this DISPID or name, bisecting a sorted list of positions.
template <class Row>
const Row* findById(const std::vector<Row>& rows, const std::vector<std::uint32_t>& order,
                    DispId id) {
  // Finds the first position whose id is not less than `id`; the equality test then turns a near
  // miss into nullptr.
  const auto it = std::lower_bound(order.begin(), order.end(), id,
                                   [&](std::uint32_t i, DispId key) { return rows[i].id < key; });
  return it != order.end() && rows[*it].id == id ? &rows[*it] : nullptr;
}

template <class Row>
const Row* findByName(const std::vector<Row>& rows, const std::vector<std::uint32_t>& order,
                      std::string_view name) {
  const auto it = std::lower_bound(
      order.begin(), order.end(), name,
      [&](std::uint32_t i, std::string_view key) { return nameLess(rows[i].name, key); });
  // lower_bound only bounds the search, so the name is compared again, case-folded, to confirm a
  // match.
  return it != order.end() && sameName(rows[*it].name, name) ? &rows[*it] : nullptr;
}

}  // namespace

// Must run after every row is added, as build() does; a row added later would be missing from all
// five indexes.
void ClassInfo::buildIndexes() {
  const auto byId = [](const auto& x, const auto& y) { return x.id < y.id; };
  const auto byName = [](const auto& x, const auto& y) { return nameLess(x.name, y.name); };
  membersById_ = sortedPositions(members_, byId);
  membersByName_ = sortedPositions(members_, byName);
  eventsById_ = sortedPositions(events_, byId);
  eventsByName_ = sortedPositions(events_, byName);
  // The direct table covers ids up to a small bound, so a stray large id cannot make it
  // large; the first position in id order wins, as the bisection's does.
  constexpr DispId kDirectIds = 64;
  // Cleared first, so a rebuild leaves no slot pointing at a position from an earlier build.
  eventSlots_.clear();
  for (const std::uint32_t i : eventsById_) {
    const DispId id = events_[i].id;
    // Negative ids and ids of 64 or more get no slot and are left to the bisection.
    if (id < 0 || id >= kDirectIds) continue;
    const auto slot = static_cast<std::size_t>(id);
    // Gaps are filled with -1: events with ids 1 and 3 give slots {-1, p1, -1, p3}.
    if (slot >= eventSlots_.size()) eventSlots_.resize(slot + 1, -1);
    // A later event with a duplicate id leaves the earlier slot in place, matching what findById
    // returns.
    if (eventSlots_[slot] < 0) eventSlots_[slot] = static_cast<std::int32_t>(i);
  }
}

const MemberInfo* ClassInfo::findMember(DispId id) const {
  return findById(members_, membersById_, id);
}

const MemberInfo* ClassInfo::findMember(std::string_view name) const {
  return findByName(members_, membersByName_, name);
}

Status ClassInfo::idOfName(std::string_view name, DispId& id) const {
  const MemberInfo* m = findMember(name);
  if (!m) return kUnknownName;
  id = m->id;
  return kOk;
}

const EventInfo* ClassInfo::findEvent(DispId id) const {
  // Every in-range event was given a slot, so -1 here is a definite miss and no bisection is
  // needed.
  if (id >= 0 && static_cast<std::size_t>(id) < eventSlots_.size()) {
    const std::int32_t slot = eventSlots_[static_cast<std::size_t>(id)];
    return slot < 0 ? nullptr : &events_[static_cast<std::size_t>(slot)];
  }
  return findById(events_, eventsById_, id);
}

const EventInfo* ClassInfo::findEvent(std::string_view name) const {
  return findByName(events_, eventsByName_, name);
}

std::string_view ClassInfo::helpString(std::string_view name) const {
  // Members are searched before events, so when a member and an event share a name, the member's
  // help string is returned.
  if (const MemberInfo* m = findMember(name)) return m->help;
  if (const EventInfo* e = findEvent(name)) return e->help;
  return {};
}

namespace {

// A value converted to a declared type. Object types take objects and Empty
// (as no object); Variant takes anything.
Status convertTo(const Variant& value, VarType type, Variant& out) {
  // Rejects any value other than an object or Empty before changeType is asked to convert it.
  if (type == VarType::Dispatch && value.type() != VarType::Dispatch &&
      value.type() != VarType::Empty) {
    return kTypeMismatch;
  }
  return value.changeType(type, out);
}

Status callMethod(const MemberInfo& m, Dispatch& self, std::span<Variant> args, Variant* result) {
  // Counts every parameter that is not optional, wherever it sits in the list.
  std::size_t required = 0;
  for (const auto& p : m.params) {
    if (!p.optional) ++required;
  }
  // With params (a, optional b), one or two arguments pass and zero or three fail. This also keeps
  // `i` below params.size() in the loops that follow.
  if (args.size() < required || args.size() > m.params.size()) return kBadParamCount;
  // By-value arguments are converted in a copy; by-reference ones in place, so the
  // caller sees the method's changes.
  std::vector<Variant> converted(args.begin(), args.end());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (const Status st = convertTo(args[i], m.params[i].type, converted[i]); failed(st)) return st;
  }
  Variant local;
  Variant& out = result ? *result : local;
  // Cleared so that a handler which sets nothing yields Empty.
  out = Variant();
  const Status st = m.call(self, converted, out);
  // By-reference arguments are copied back whatever status the handler returned.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (m.params[i].byRef) args[i] = converted[i];
  }
  return st;
}

Status readIndex(const MemberInfo& m, std::span<Variant> args, std::size_t extra,
                 std::int32_t& index) {
  index = 0;
  // The index comes first and a put's value last: an indexed get takes 1 argument and an indexed
  // put 2; a plain get takes 0 and a plain put 1.
  if (args.size() != (m.indexed ? 1u : 0u) + extra) return kBadParamCount;
  if (!m.indexed) return kOk;
  Variant v;
  // The index is first converted to the declared index type, then narrowed to int32.
  if (const Status st = args[0].changeType(m.indexType, v); failed(st)) return st;
  return v.toInt32(index);
}

}  // namespace

Status ClassInfo::invoke(Dispatch& self, DispId id, InvokeKind kind, std::span<Variant> args,
                         Variant* result, const std::function<bool()>& designMode) const {
  const MemberInfo* m = findMember(id);
  if (!m) return kMemberNotFound;

  // A method answers to Method and PropertyGet alike; either put kind is refused.
  if (m->isMethod) {
    if (kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef) {
      return kMemberNotFound;
    }
    return callMethod(*m, self, args, result);
  }

  std::int32_t index = 0;
  switch (kind) {
    // A Method call on a property reads it, just as a get does.
    case InvokeKind::Method:
    case InvokeKind::PropertyGet: {
      if (!(m->flags & kRead) || !m->get) return kGetNotSupported;
      if (const Status st = readIndex(*m, args, 0, index); failed(st)) return st;
      // Design mode is asked about only after the access and argument checks have passed.
      if ((m->flags & kRunTimeOnly) && designMode && designMode()) return kGetNotSupported;
      Variant local;
      Variant& out = result ? *result : local;
      out = Variant();
      return m->get(self, m->id, index, out);
    }
    case InvokeKind::PropertyPut:
    case InvokeKind::PropertyPutRef: {
      if (!(m->flags & kWrite) || !m->put) return kSetNotSupported;
      if (const Status st = readIndex(*m, args, 1, index); failed(st)) return st;
      Variant value;
      if (const Status st = convertTo(args.back(), m->type, value); failed(st)) return st;
      // When a property has no by-reference setter, PutRef falls back to put.
      if (kind == InvokeKind::PropertyPutRef && m->putRef)
        return m->putRef(self, m->id, index, value);
      return m->put(self, m->id, index, value);
    }
  }
  // Reached only for a kind that the switch does not list.
  return kMemberNotFound;
}

}  // namespace qvocx6
