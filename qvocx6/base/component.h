// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "qvocx6/base/class_info.h"
#include "qvocx6/base/dispatch.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/status.h"
#include "qvocx6/base/variant.h"

namespace qvocx6 {

class Component;
class PropertyBag;
class StreamReader;
class StreamWriter;

/// The host side of a component: ambient properties.
class QVOCX6_EXPORT Site {
 public:
  virtual ~Site() = default;
  /// An ambient property by DISPID (UserMode -709, Font -703, ...);
  /// kMemberNotFound when the host has none, or any failure while it cannot answer.
  [[nodiscard]] virtual Status ambient(DispId id, Variant& out) = 0;
};

/// Listener for property changes (the host's property browser and form designer).
class QVOCX6_EXPORT PropertyNotifySink {
 public:
  virtual ~PropertyNotifySink() = default;
  /// A property changed; kDispIdUnknown (-1) for several at once.
  virtual void onChanged(DispId id) = 0;
  /// Asked before an object property changes: kOk allows the edit, kFalse refuses it.
  [[nodiscard]] virtual Status onRequestEdit(DispId id) = 0;
};

/// Size in HIMETRIC (0.01 mm), the unit of persisted extents.
struct QVOCX6_EXPORT Extent {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  bool operator==(const Extent&) const = default;
};

/// Handle of a connection (events or property notification); 0 is never used.
using ConnectionId = std::uint32_t;

/// Receives the events of a component. `args` are the event's arguments in the
/// declared order; changes to by-reference arguments are read back by the component,
/// changes to the others are discarded. A handler may call into the component.
using EventHandler =
    std::function<void(Component& source, const EventInfo& event, std::span<Variant> args)>;

/// Base of every component: dispatch through its class's member table, events,
/// the property-change protocol, the design-mode test and the persisted extent.
/// Components are owned through shared_ptr (the host and event handlers may hold
/// them); firing an event keeps the component alive until the event returns.
class QVOCX6_EXPORT Component : public Dispatch, public std::enable_shared_from_this<Component> {
 public:
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const ClassInfo& classInfo() const { return *info_; }

  // Dispatch
  [[nodiscard]] Status getIdOfName(std::string_view name, DispId& id) const override;
  [[nodiscard]] Status invoke(DispId id, InvokeKind kind, std::span<Variant> args,
                              Variant* result) override;
  std::string_view typeName() const override { return info_->name(); }

  // Typed shortcuts over invoke.
  [[nodiscard]] Status getProperty(DispId id, Variant& out);
  [[nodiscard]] Status getProperty(DispId id, std::int32_t index, Variant& out);
  [[nodiscard]] Status putProperty(DispId id, const Variant& value);
  [[nodiscard]] Status putProperty(DispId id, std::int32_t index, const Variant& value);
  [[nodiscard]] Status putRefProperty(DispId id, const Variant& value);
  [[nodiscard]] Status callMethod(DispId id, std::span<Variant> args, Variant* result);

  /// Gives the component its site (nullptr takes it away). The design-mode answer
  /// is asked afresh from the new site.
  virtual void setSite(Site* site);
  Site* site() const { return site_; }
  /// An ambient property from the site; kFail without a site.
  [[nodiscard]] Status ambient(DispId id, Variant& out) const;

  /// True while the site's ambient UserMode is False. The answer is cached once the
  /// site gave one; while the site gives none the component counts as in design
  /// mode and asks again next time.
  bool designMode();
  /// The host reports an ambient change; UserMode (or -1) clears the cached answer.
  virtual void ambientChanged(DispId id);

  // Events, delivered synchronously in connection order.
  ConnectionId connectEvents(EventHandler handler);
  bool disconnectEvents(ConnectionId id);
  /// Fires event `id` with `args` in declared order; by-reference arguments hold
  /// the listeners' changes when this returns (each listener sees the changes of
  /// the ones before it), converted to their declared types (a value that does not
  /// convert leaves the argument as it was). A listener connected while the event runs
  /// is first called at the next event; one disconnected while it runs is not called
  /// again, not even later in the same event.
  void fireEvent(DispId id, std::span<Variant> args = {});

  /// Keeps the component alive, and its event connections in place, from construction to
  /// destruction, so that a run firing many events (one per line of a file) pays for it
  /// once instead of per event. A listener may still disconnect, or the host release the
  /// component, inside an event: a disconnected listener is removed when the last holder
  /// ends. Does nothing for a component that no shared_ptr owns.
  class EventRun {
   public:
    explicit EventRun(Component& c);
    ~EventRun();
    EventRun(const EventRun&) = delete;
    EventRun& operator=(const EventRun&) = delete;

   private:
    Component& component_;
    std::shared_ptr<Component> keepAlive_;
  };

  // Property-change protocol. Every write that changes a saved property is told to the
  // sinks (by the property's setter, else by invoke), and so is every change of a saved property the
  // component makes itself (a tab switched by a click, a grid line dragged), so a host
  // that listens never has to compare values.
  ConnectionId connectPropertyNotify(std::shared_ptr<PropertyNotifySink> sink);
  bool disconnectPropertyNotify(ConnectionId id);
  /// Asks every sink for permission to change `id`; false when one refuses.
  bool requestEdit(DispId id);
  /// Marks the component as needing to be saved, then tells the sinks.
  void propertyChanged(DispId id);
  /// Tells the sinks without touching the needs-saving flag.
  void notifyChanged(DispId id);
  bool isDirty() const { return dirty_; }
  void setDirty(bool dirty) { dirty_ = dirty; }

  /// Extent in HIMETRIC, saved first by persistence.
  Extent extent() const { return extent_; }
  virtual void setExtent(Extent e) { extent_ = e; }

  // Hooks for data saved after the property map (per-tab pictures). The stream
  // loader stops quietly when loadExtraFromStream fails or leaves the reader failed.
  [[nodiscard]] virtual Status saveExtraToBag(PropertyBag&) { return kOk; }
  [[nodiscard]] virtual Status loadExtraFromBag(PropertyBag&) { return kOk; }
  [[nodiscard]] virtual Status saveExtraToStream(StreamWriter&) { return kOk; }
  [[nodiscard]] virtual Status loadExtraFromStream(StreamReader&) { return kOk; }

 protected:
  explicit Component(const ClassInfo& info) : info_(&info) {}

 private:
  struct EventConnection {
    ConnectionId id;
    EventHandler handler;
    bool active = true;
  };
  struct NotifyConnection {
    ConnectionId id;
    std::shared_ptr<PropertyNotifySink> sink;
  };

  // Calls each listener connected now with `event`; the second reads back by-reference
  // arguments.
  void deliverEvent(const EventInfo& event);
  void deliverEvent(const EventInfo& event, std::span<Variant> args);

  const ClassInfo* info_;
  Site* site_ = nullptr;
  std::optional<bool> designMode_;
  std::vector<std::shared_ptr<EventConnection>> events_;
  // Open EventRun holders; while any is open, disconnected listeners stay in events_
  // (inactive) so that a handler being called is never destroyed under itself.
  int eventRuns_ = 0;
  bool disconnectedDuringRun_ = false;
  std::vector<NotifyConnection> notify_;
  // Changes told so far: a write that changed a value and told none is told by invoke.
  std::uint64_t notifications_ = 0;
  ConnectionId nextConnection_ = 1;
  bool dirty_ = false;
  Extent extent_;
};

using ComponentPtr = std::shared_ptr<Component>;

}  // namespace qvocx6
