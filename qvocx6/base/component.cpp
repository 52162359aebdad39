// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/component.h"

namespace qvocx6 {

Component::~Component() = default;

Status Component::getIdOfName(std::string_view name, DispId& id) const {
  if (const MemberInfo* m = info_->findMember(name)) {
    id = m->id;
    return kOk;
  }
  id = kDispIdUnknown;
  return kUnknownName;
}

Status Component::invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) {
  const auto call = [&] {
    return info_->invoke(*this, id, kind, args, result, [this] { return designMode(); });
  };
  const bool put = kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef;
  const MemberInfo* m = put ? info_->findMember(id) : nullptr;
  if (!m || !(m->flags & kPersisted) || m->indexed || !m->get) return call();
  // A saved property whose value a write changed reaches the listeners even where its
  // setter says nothing of it, so a host can rely on being told rather than compare
  // values itself.
  const std::uint64_t told = notifications_;
  Variant before;
  const bool readable = succeeded(getProperty(id, before));
  const Status st = call();
  if (succeeded(st) && notifications_ == told && readable) {
    Variant after;
    if (succeeded(getProperty(id, after)) && !(after == before)) propertyChanged(id);
  }
  return st;
}

Status Component::getProperty(DispId id, Variant& out) {
  return invoke(id, InvokeKind::PropertyGet, {}, &out);
}

Status Component::getProperty(DispId id, std::int32_t index, Variant& out) {
  Variant arg = Variant::i4(index);
  return invoke(id, InvokeKind::PropertyGet, std::span<Variant>(&arg, 1), &out);
}

Status Component::putProperty(DispId id, const Variant& value) {
  Variant arg = value;
  return invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&arg, 1), nullptr);
}

Status Component::putProperty(DispId id, std::int32_t index, const Variant& value) {
  Variant args[2] = {Variant::i4(index), value};
  return invoke(id, InvokeKind::PropertyPut, args, nullptr);
}

Status Component::putRefProperty(DispId id, const Variant& value) {
  Variant arg = value;
  return invoke(id, InvokeKind::PropertyPutRef, std::span<Variant>(&arg, 1), nullptr);
}

Status Component::callMethod(DispId id, std::span<Variant> args, Variant* result) {
  return invoke(id, InvokeKind::Method, args, result);
}

void Component::setSite(Site* site) {
  site_ = site;
  designMode_.reset();
}

Status Component::ambient(DispId id, Variant& out) const {
  if (!site_) return kFail;
  return site_->ambient(id, out);
}

bool Component::designMode() {
  if (designMode_) return *designMode_;
  Variant v;
  bool userMode = false;
  if (site_ && succeeded(site_->ambient(dispid::kAmbientUserMode, v)) &&
      succeeded(v.toBool(userMode))) {
    designMode_ = !userMode;
    return *designMode_;
  }
  return true;
}

void Component::ambientChanged(DispId id) {
  if (id == dispid::kAmbientUserMode || id == kDispIdUnknown) designMode_.reset();
}

ConnectionId Component::connectEvents(EventHandler handler) {
  const ConnectionId id = nextConnection_++;
  events_.push_back(std::make_shared<EventConnection>(EventConnection{id, std::move(handler)}));
  return id;
}

bool Component::disconnectEvents(ConnectionId id) {
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    if ((*it)->id == id && (*it)->active) {
      (*it)->active = false;
      // Inside a run a handler may be the one disconnected: it is removed when the run ends.
      if (eventRuns_ > 0)
        disconnectedDuringRun_ = true;
      else
        events_.erase(it);
      return true;
    }
  }
  return false;
}

Component::EventRun::EventRun(Component& c) : component_(c) {
  if (c.eventRuns_++ == 0) keepAlive_ = c.weak_from_this().lock();
}

Component::EventRun::~EventRun() {
  if (--component_.eventRuns_ == 0 && component_.disconnectedDuringRun_) {
    std::erase_if(component_.events_, [](const auto& c) { return !c->active; });
    component_.disconnectedDuringRun_ = false;
  }
  // keepAlive_ goes last: it may hold the last reference to the component.
}

void Component::fireEvent(DispId id, std::span<Variant> args) {
  const EventInfo* event = info_->findEvent(id);
  if (!event || events_.empty()) return;
  // Handlers run inside an EventRun, which keeps this component alive (one may drop the
  // host's last reference) and every connection in place (one may disconnect itself).
  // Inside an outer run (a scan holds one for all its lines) that is already so and the
  // event goes straight to its handlers; otherwise it is fired again inside a run of its
  // own.
  if (eventRuns_ == 0) {
    const EventRun run(*this);
    fireEvent(id, args);
    return;
  }
  if (args.empty())
    deliverEvent(*event);
  else
    deliverEvent(*event, args);
}

// Both deliveries: nothing leaves the list during the run and listeners connected
// meanwhile are appended, so the ones present now are the first `count`; each connection
// is a heap object of its own, so a reference to it survives the list growing.

void Component::deliverEvent(const EventInfo& event) {
  // An event without arguments (Scan, once per line) copies nothing.
  const std::size_t count = events_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const EventConnection& c = *events_[i];
    if (c.active) c.handler(*this, event, {});
  }
}

void Component::deliverEvent(const EventInfo& event, std::span<Variant> args) {
  const std::size_t count = events_.size();
  std::vector<Variant> call;
  for (std::size_t k = 0; k < count; ++k) {
    const EventConnection& c = *events_[k];
    if (!c.active) continue;
    call.assign(args.begin(), args.end());
    c.handler(*this, event, call);
    for (std::size_t i = 0; i < args.size() && i < call.size(); ++i) {
      if (i >= event.params.size() || !event.params[i].byRef) continue;
      // The component reads the argument as its declared type; a value that does not
      // convert to it is not taken.
      const VarType type = event.params[i].type;
      Variant converted;
      if (type == VarType::Variant || call[i].type() == type) {
        args[i] = call[i];
      } else if (succeeded(call[i].changeType(type, converted))) {
        args[i] = converted;
      }
    }
  }
}

ConnectionId Component::connectPropertyNotify(std::shared_ptr<PropertyNotifySink> sink) {
  const ConnectionId id = nextConnection_++;
  notify_.push_back({id, std::move(sink)});
  return id;
}

bool Component::disconnectPropertyNotify(ConnectionId id) {
  for (auto it = notify_.begin(); it != notify_.end(); ++it) {
    if (it->id == id) {
      notify_.erase(it);
      return true;
    }
  }
  return false;
}

bool Component::requestEdit(DispId id) {
  const auto sinks = notify_;
  for (const auto& c : sinks) {
    if (c.sink->onRequestEdit(id) != kOk) return false;
  }
  return true;
}

void Component::propertyChanged(DispId id) {
  dirty_ = true;
  notifyChanged(id);
}

void Component::notifyChanged(DispId id) {
  ++notifications_;
  const auto sinks = notify_;
  for (const auto& c : sinks) c.sink->onChanged(id);
}

}  // namespace qvocx6
