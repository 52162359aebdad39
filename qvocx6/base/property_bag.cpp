#include "qvocx6/base/property_bag.h"

#include "qvocx6/base/dispatch.h"

namespace qvocx6 {

Status MemoryPropertyBag::read(std::string_view name, VarType type, Variant& out) {
  for (const auto& e : entries_) {
    if (!sameName(e.name, name)) continue;
    if (type == VarType::Dispatch && e.value.type() != VarType::Dispatch) return kTypeMismatch;
    return e.value.changeType(type, out);
  }
  return kEntryNotFound;
}

Status MemoryPropertyBag::write(std::string_view name, const Variant& value) {
  entries_.push_back({std::string(name), value});
  return kOk;
}

}  // namespace qvocx6
