#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/dispatch.h"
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
  /// gives its map explicitly).
  kPersisted = 8,
  /// Not shown to users browsing the members.
  kHidden = 16,
};

/// A method or event parameter.
struct QVOCX6_EXPORT ParamInfo {
  std::string name;
  VarType type = VarType::Variant;
  bool byRef = false;
  bool optional = false;
};

// Handlers receive the object as its Dispatch base; ClassBuilder casts it back.
using MemberGetter = std::function<Status(Dispatch& self, std::int32_t index, Variant& out)>;
using MemberPutter =
    std::function<Status(Dispatch& self, std::int32_t index, const Variant& value)>;
using MemberCaller =
    std::function<Status(Dispatch& self, std::span<Variant> args, Variant& result)>;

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
  MemberGetter get;
  MemberPutter put;
  /// Assignment of an object by reference; a property without one uses put.
  MemberPutter putRef;
  MemberCaller call;
};

/// An event the class fires.
struct QVOCX6_EXPORT EventInfo {
  std::string name;
  DispId id = kDispIdUnknown;
  std::vector<ParamInfo> params;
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
};

/// Builds the member table of class T (which derives from Dispatch). Handlers are
/// member functions or lambdas taking T&.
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

  ClassBuilder& property(std::string name, DispId id, VarType type, std::uint32_t flags,
                         std::function<Status(T&, Variant&)> get,
                         std::function<Status(T&, const Variant&)> put = nullptr) {
    MemberInfo m;
    m.name = std::move(name);
    m.id = id;
    m.type = type;
    m.flags = flags;
    if (get) {
      m.get = [get](Dispatch& self, std::int32_t, Variant& out) {
        return get(static_cast<T&>(self), out);
      };
    }
    if (put) {
      m.put = [put](Dispatch& self, std::int32_t, const Variant& v) {
        return put(static_cast<T&>(self), v);
      };
    }
    return add(std::move(m));
  }

  ClassBuilder& indexedProperty(
      std::string name, DispId id, VarType type, VarType indexType, std::uint32_t flags,
      std::function<Status(T&, std::int32_t, Variant&)> get,
      std::function<Status(T&, std::int32_t, const Variant&)> put = nullptr) {
    MemberInfo m;
    m.name = std::move(name);
    m.id = id;
    m.type = type;
    m.flags = flags;
    m.indexed = true;
    m.indexType = indexType;
    if (get) {
      m.get = [get](Dispatch& self, std::int32_t i, Variant& out) {
        return get(static_cast<T&>(self), i, out);
      };
    }
    if (put) {
      m.put = [put](Dispatch& self, std::int32_t i, const Variant& v) {
        return put(static_cast<T&>(self), i, v);
      };
    }
    return add(std::move(m));
  }

  /// Gives an already declared object property (plain or indexed) a by-reference setter.
  ClassBuilder& putRef(DispId id, std::function<Status(T&, std::int32_t, const Variant&)> put) {
    for (auto& m : info_.members_) {
      if (m.id == id && !m.isMethod) {
        m.putRef = [put](Dispatch& self, std::int32_t i, const Variant& v) {
          return put(static_cast<T&>(self), i, v);
        };
      }
    }
    return *this;
  }

  ClassBuilder& method(std::string name, DispId id, VarType resultType,
                       std::vector<ParamInfo> params,
                       std::function<Status(T&, std::span<Variant>, Variant&)> call) {
    MemberInfo m;
    m.name = std::move(name);
    m.id = id;
    m.isMethod = true;
    m.type = resultType;
    m.flags = kRead;
    m.params = std::move(params);
    m.call = [call](Dispatch& self, std::span<Variant> args, Variant& result) {
      return call(static_cast<T&>(self), args, result);
    };
    return add(std::move(m));
  }

  ClassBuilder& event(std::string name, DispId id, std::vector<ParamInfo> params = {}) {
    info_.events_.push_back({std::move(name), id, std::move(params)});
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
    return info_;
  }

 private:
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
