// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/component_factory.h"

#include <new>

#include "qvocx6/server/server_status.h"

namespace qvocx6 {

namespace {

// Deleter of the pointer a host receives: drops the object and its lock together,
// when the host's last reference goes.
struct ReleaseAndUnlock {
  ComponentPtr object;
  LockCount* locks;
  void operator()(Component*) {
    object.reset();
    locks->removeObject();
  }
};

}  // namespace

const ComponentClass* ComponentFactory::componentClass() const {
  const ComponentClass* c = registry_->find(entry_->classId.toString());
  return c && c->create ? c : nullptr;
}

Status ComponentFactory::createInstance(ComponentPtr& object) {
  object.reset();
  const ComponentClass* c = componentClass();
  if (!c) return kClassNotAvailable;
  try {
    ComponentPtr created = c->create();
    if (!created) return kOutOfMemory;
    Component* raw = created.get();
    locks_->addObject();
    // Should the control block fail to allocate, the deleter has already run.
    object = ComponentPtr(raw, ReleaseAndUnlock{std::move(created), locks_});
    return kOk;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (...) {
    return kFail;
  }
}

Status ComponentFactory::lockServer(bool lock) {
  if (lock) {
    locks_->lockServer();
    return kOk;
  }
  // An unlock without a lock is the host's mistake: it is refused, not counted
  // against the live objects.
  return locks_->unlockServer() ? kOk : kUnexpected;
}

}  // namespace qvocx6
