#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/status.h"
#include "qvocx6/base/variant.h"

namespace qvocx6 {

/// Named values a component saves itself into, as a host's form file holds them.
class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  /// Reads the entry `name` converted to `type` (VarType::Variant: as stored).
  /// kEntryNotFound when the bag has no such entry.
  [[nodiscard]] virtual Status read(std::string_view name, VarType type, Variant& out) = 0;
  [[nodiscard]] virtual Status write(std::string_view name, const Variant& value) = 0;
};

/// A property bag in memory, keeping entries in the order written. Names compare
/// without regard to case; a name written twice is listed twice and read from its
/// first entry. Objects are kept as objects.
class MemoryPropertyBag : public PropertyBag {
 public:
  struct Entry {
    std::string name;
    Variant value;
  };

  [[nodiscard]] Status read(std::string_view name, VarType type, Variant& out) override;
  [[nodiscard]] Status write(std::string_view name, const Variant& value) override;

  const std::vector<Entry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace qvocx6
