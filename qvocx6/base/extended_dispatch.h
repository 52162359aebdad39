// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "qvocx6/base/class_info.h"
#include "qvocx6/base/dispatch.h"

namespace qvocx6 {

// A host's extended control answers with the host's own members first (geometry,
// Visible, Tag, Move...) and passes every other name and id to the component itself,
// so a component's own Align answers "Align". Both hosts dispatch this way.

/// The id of `name`: the host's member when it has one, else the component's.
[[nodiscard]] inline Status extendedIdOfName(const ClassInfo& hostMembers,
                                             const Dispatch& component, std::string_view name,
                                             DispId& id) {
  if (const MemberInfo* m = hostMembers.findMember(name)) {
    id = m->id;
    return kOk;
  }
  return component.getIdOfName(name, id);
}

/// Invokes the host's member `id` on `self` when it has one, else the component's.
[[nodiscard]] inline Status extendedInvoke(const ClassInfo& hostMembers, Dispatch& self,
                                           Dispatch& component, DispId id, InvokeKind kind,
                                           std::span<Variant> args, Variant* result) {
  if (hostMembers.findMember(id)) return hostMembers.invoke(self, id, kind, args, result, nullptr);
  return component.invoke(id, kind, args, result);
}

}  // namespace qvocx6
