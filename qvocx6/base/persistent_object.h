// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/base/dispatch.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/guid.h"
#include "qvocx6/base/status.h"

namespace qvocx6 {

class PropertyBag;
class StreamWriter;

/// An object value that persists itself inside a component's saved state (fonts
/// and pictures): in a stream after its class identifier, in a bag as a nested bag.
class QVOCX6_EXPORT PersistentObject : public Dispatch {
 public:
  virtual Guid classId() const = 0;
  virtual void saveToStream(StreamWriter& out) const = 0;
  [[nodiscard]] virtual Status saveToBag(PropertyBag& bag) const = 0;
};

}  // namespace qvocx6
