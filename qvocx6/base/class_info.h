// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/base/enum_info.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/variant.h"

namespace qvocx6 {

/// Access and persistence flags of a member.
enum MemberFlags : std::uint32_t {
  kRead = 1,
  kWrite = 2,
  kReadWrite = kRead | kWrite,
  /// Reading fails with kGetNotSupported (394) while the host is in design mode.
  kRunTimeOnly = 4,
  /// Saved with the host's document (listed in the property map unless the class
  /// gives its map explicitly): a Qt property's STORED.
  kPersisted = 8,
  /// Not shown to users browsing the members.
  kHidden = 16,
  /// Shown in a designer's property browser: a Qt property's DESIGNABLE.
  kDesignable = 32,
};

/// A method or event parameter.
struct QVOCX6_EXPORT ParamInfo {
  std::string name;
  VarType type = VarType::Variant;
  bool byRef = false;
  bool optional = false;
};

// Handlers receive the object as its Dispatch base and the member's DISPID (so one
// accessor serves many rows); ClassBuilder makes them from stateless callables over
// the class itself, so each is a plain function pointer.
using MemberGetter = Status (*)(Dispatch& self, DispId id, std::int32_t index, Variant& out);
using MemberPutter = Status (*)(Dispatch& self, DispId id, std::int32_t index,
                                const Variant& value);
using MemberCaller = Status (*)(Dispatch& self, std::span<Variant> args, Variant& result);

/// One row of a class's member table.
struct QVOCX6_EXPORT MemberInfo {
  std::string name;
  DispId id = kDispIdUnknown;
  bool isMethod = false;
  /// Property type, or a method's result type (Empty for none).
  VarType type = VarType::Variant;
  std::uint32_t flags = 0;
  /// Array property: takes one index argument of indexType.
  bool indexed = false;
  VarType indexType = VarType::I2;
  std::vector<ParamInfo> params;
  MemberGetter get = nullptr;
  MemberPutter put = nullptr;
  /// Assignment of an object by reference; a property without one uses put.
  MemberPutter putRef = nullptr;
  MemberCaller call = nullptr;
  /// The help string the member carries in the type library (empty for none).
  std::string_view help;
  /// The enumeration a property takes its values from; nullptr for none.
  const EnumInfo* enumInfo = nullptr;
};

/// An event the class fires.
struct QVOCX6_EXPORT EventInfo {
  std::string name;
  DispId id = kDispIdUnknown;
  std::vector<ParamInfo> params;
  /// The help string the event carries in the type library (empty for none).
  std::string_view help;
};

/// One saved property: the name it has in a property bag and its DISPID.
struct QVOCX6_EXPORT PropertyMapEntry {
  std::string name;
  DispId id = kDispIdUnknown;
};

/// Everything a class declares about itself: its members, its events and the
/// ordered property map that persistence walks.
class QVOCX6_EXPORT ClassInfo {
 public:
  ClassInfo() = default;
  explicit ClassInfo(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<MemberInfo>& members() const { return members_; }
  const std::vector<EventInfo>& events() const { return events_; }
  const std::vector<PropertyMapEntry>& propertyMap() const { return map_; }

  const MemberInfo* findMember(DispId id) const;
  /// Name lookup without regard to case.
  const MemberInfo* findMember(std::string_view name) const;
  /// The DISPID of the member `name` (without regard to case), as a table-driven
  /// Dispatch::getIdOfName gives it: kUnknownName, `id` unchanged, when there is none.
  [[nodiscard]] Status idOfName(std::string_view name, DispId& id) const;
  const EventInfo* findEvent(DispId id) const;
  const EventInfo* findEvent(std::string_view name) const;
  /// The help string of a member or event (names compare without regard to case);
  /// empty when it has none.
  std::string_view helpString(std::string_view name) const;

  /// Runs a member from the table: checks kind, access, argument count and the
  /// design-mode rule, converts arguments to the declared types and calls the
  /// handler. `designMode` is asked only for run-time-only reads.
  [[nodiscard]] Status invoke(Dispatch& self, DispId id, InvokeKind kind, std::span<Variant> args,
                              Variant* result, const std::function<bool()>& designMode) const;

 private:
  template <class T>
  friend class ClassBuilder;
  std::string name_;
  std::vector<MemberInfo> members_;
  std::vector<EventInfo> events_;
  std::vector<PropertyMapEntry> map_;
  bool explicitMap_ = false;
  // Positions in members_ and events_, sorted by DISPID and by case-folded name, so
  // every lookup bisects. Built once the class is complete.
  std::vector<std::uint32_t> membersById_, membersByName_, eventsById_, eventsByName_;
  // Event DISPIDs are small numbers from 1 up, and an event is looked up each time it
  // fires (a scan fires one per line): eventSlots_[id] is the position in events_ of the
  // event a bisection would find, or -1, for every id below its size.
  std::vector<std::int32_t> eventSlots_;
  void buildIndexes();
};

/// Makes a member function (or a function taking the object first) a stateless
/// callable, as ClassBuilder takes handlers: `memberCall<&Control::getFont>`.
template <auto F>
struct MemberCall {
  template <class T, class... A>
  Status operator()(T& self, A&&... args) const {
    return std::invoke(F, self, std::forward<A>(args)...);
  }
};
template <auto F>
inline constexpr MemberCall<F> memberCall{};

/// Builds the member table of class T (which derives from Dispatch). Handlers are
/// stateless callables taking T& (captureless lambdas, `memberCall<&T::f>`, or the typed
/// accessors of property_access.h), each made into one plain function pointer.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string className) : info_(std::move(className)) {}

  /// Copies the members, events and map entries of a base class's table.
  ClassBuilder& inherit(const ClassInfo& base) {
    for (const auto& m : base.members_) info_.members_.push_back(m);
    for (const auto& e : base.events_) info_.events_.push_back(e);
    return *this;
  }

  /// A property read by `get` and written by `put` (nullptr for read-only).
  template <class G, class P = std::nullptr_t>
  ClassBuilder& property(std::string name, DispId id, VarType type, std::uint32_t flags, G,
                         P = nullptr, std::string_view help = {}) {
    MemberInfo m;
    m.name = std::move(name);
    m.id = id;
    m.type = type;
    m.flags = flags;
    m.help = help;
    if constexpr (!std::is_null_pointer_v<G>) {
      static_assert(stateless<G>, "handlers are stateless callables");
      m.get = [](Dispatch& self, DispId, std::int32_t, Variant& out) -> Status {
        return G{}(static_cast<T&>(self), out);
      };
    }
    if constexpr (!std::is_null_pointer_v<P>) {
      static_assert(stateless<P>, "handlers are stateless callables");
      m.put = [](Dispatch& self, DispId, std::int32_t, const Variant& v) -> Status {
        return P{}(static_cast<T&>(self), v);
      };
    }
    return add(std::move(m));
  }

  /// A property from one accessor type with static `get`, `put` and `putRef` (an object
  /// assigned by reference), each optional and each taking the object, optionally the
  /// DISPID, and the value: the typed accessors of property_access.h and a component's
  /// own accessors.
  template <class A>
  ClassBuilder& row(std::string name, DispId id, VarType type, std::uint32_t flags, A,
                    std::string_view help) {
    MemberInfo m;
    m.name = std::move(name);
    m.id = id;
    m.type = type;
    m.flags = flags;
    m.help = help;
    if constexpr (requires(T & t, DispId d, Variant & out) { A::get(t, d, out); }) {
      m.get = [](Dispatch& self, DispId d, std::int32_t, Variant& out) -> Status {
        return A::get(static_cast<T&>(self), d, out);
      };
    } else if constexpr (requires(T & t, Variant & out) { A::get(t, out); }) {
      m.get = [](Dispatch& self, DispId, std::int32_t, Variant& out) -> Status {
        return A::get(static_cast<T&>(self), out);
      };
    }
    m.put = putterOf<A, false>();
    m.putRef = putterOf<A, true>();
    return add(std::move(m));
  }

  /// An array property: `get` and `put` take the index after the object.
  template <class G, class P = std::nullptr_t>
  ClassBuilder& indexedProperty(std::string name, DispId id, VarType type, VarType indexType,
                                std::uint32_t flags, G, P = nullptr, std::string_view help = {}) {
    MemberInfo m;
    m.name = std::move(name);
    m.id = id;
    m.type = type;
    m.flags = flags;
    m.indexed = true;
    m.indexType = indexType;
    m.help = help;
    if constexpr (!std::is_null_pointer_v<G>) {
      static_assert(stateless<G>, "handlers are stateless callables");
      m.get = [](Dispatch& self, DispId, std::int32_t i, Variant& out) -> Status {
        return G{}(static_cast<T&>(self), i, out);
      };
    }
    if constexpr (!std::is_null_pointer_v<P>) {
      static_assert(stateless<P>, "handlers are stateless callables");
      m.put = [](Dispatch& self, DispId, std::int32_t i, const Variant& v) -> Status {
        return P{}(static_cast<T&>(self), i, v);
      };
    }
    return add(std::move(m));
  }

  /// Gives an already declared object property (plain or indexed) a by-reference setter.
  template <class P>
  ClassBuilder& putRef(DispId id, P) {
    static_assert(stateless<P>, "handlers are stateless callables");
    for (auto& m : info_.members_) {
      if (m.id == id && !m.isMethod) {
        m.putRef = [](Dispatch& self, DispId, std::int32_t i, const Variant& v) -> Status {
          return P{}(static_cast<T&>(self), i, v);
        };
      }
    }
    return *this;
  }

  template <class C>
  ClassBuilder& method(std::string name, DispId id, VarType resultType,
                       std::vector<ParamInfo> params, C, std::string_view help = {}) {
    static_assert(stateless<C>, "handlers are stateless callables");
    MemberInfo m;
    m.name = std::move(name);
    m.id = id;
    m.isMethod = true;
    m.type = resultType;
    m.flags = kRead;
    m.params = std::move(params);
    m.help = help;
    m.call = [](Dispatch& self, std::span<Variant> args, Variant& result) -> Status {
      return C{}(static_cast<T&>(self), args, result);
    };
    return add(std::move(m));
  }

  ClassBuilder& event(std::string name, DispId id, std::vector<ParamInfo> params = {},
                      std::string_view help = {}) {
    info_.events_.push_back({std::move(name), id, std::move(params), help});
    return *this;
  }

  /// Gives an already declared event (a stock one) the class's own help string, for a
  /// class that fires it on an occasion of its own.
  ClassBuilder& eventHelp(DispId id, std::string_view help) {
    for (auto& e : info_.events_) {
      if (e.id == id) e.help = help;
    }
    return *this;
  }

  /// Names the enumeration an already declared property takes its values from.
  ClassBuilder& enumeration(DispId id, const EnumInfo& e) {
    for (auto& m : info_.members_) {
      if (m.id == id && !m.isMethod) m.enumInfo = &e;
    }
    return *this;
  }

  /// Appends an entry to the property map. Once used, the map is exactly the
  /// entries given (a name may differ from the member's, and may repeat).
  ClassBuilder& persist(std::string bagName, DispId id) {
    info_.explicitMap_ = true;
    info_.map_.push_back({std::move(bagName), id});
    return *this;
  }

  ClassInfo build() {
    if (!info_.explicitMap_) {
      info_.map_.clear();
      for (const auto& m : info_.members_) {
        if (!m.isMethod && (m.flags & kPersisted)) info_.map_.push_back({m.name, m.id});
      }
    }
    info_.buildIndexes();
    return info_;
  }

 private:
  // Captureless lambdas and MemberCall<> objects: default-constructible and without state,
  // so a handler is made again wherever it runs.
  template <class F>
  static constexpr bool stateless = std::is_empty_v<F>&& std::is_default_constructible_v<F>;

  // The accessor's put (or putRef), with or without the DISPID; nullptr when it has none.
  template <class A, bool byRef>
  static MemberPutter putterOf() {
    if constexpr (!byRef && requires(T & t, DispId d, const Variant& v) { A::put(t, d, v); }) {
      return [](Dispatch& self, DispId d, std::int32_t, const Variant& v) -> Status {
        return A::put(static_cast<T&>(self), d, v);
      };
    } else if constexpr (!byRef && requires(T & t, const Variant& v) { A::put(t, v); }) {
      return [](Dispatch& self, DispId, std::int32_t, const Variant& v) -> Status {
        return A::put(static_cast<T&>(self), v);
      };
    } else if constexpr (byRef && requires(T & t, const Variant& v) { A::putRef(t, v); }) {
      return [](Dispatch& self, DispId, std::int32_t, const Variant& v) -> Status {
        return A::putRef(static_cast<T&>(self), v);
      };
    } else {
      return nullptr;
    }
  }

  ClassBuilder& add(MemberInfo m) {
    // A later declaration replaces an inherited one with the same DISPID or name.
    for (auto& existing : info_.members_) {
      if (existing.id == m.id || sameName(existing.name, m.name)) {
        existing = std::move(m);
        return *this;
      }
    }
    info_.members_.push_back(std::move(m));
    return *this;
  }

  ClassInfo info_;
};

}  // namespace qvocx6
