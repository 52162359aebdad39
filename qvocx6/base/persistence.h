// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qvocx6/base/byte_stream.h"
#include "qvocx6/base/component.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/property_bag.h"

namespace qvocx6 {

/// Version marker at the head of a component's stream.
inline constexpr std::uint32_t kStreamVersion = 512;

/// Saves `c` into a bag: "_ExtentX" and "_ExtentY", then every property-map entry
/// in order, read through the component's own dispatch (objects as objects; no
/// object and unreadable entries are not written), then the component's extras.
/// Clears the needs-saving flag when `clearDirty`.
[[nodiscard]] QVOCX6_EXPORT Status saveToBag(Component& c, PropertyBag& bag,
                                             bool clearDirty = true);

/// Loads `c` from a bag through its setters, in map order, each entry read as the
/// type of the property's current value. A missing entry keeps the default; the
/// first value the bag cannot give or the setter refuses ends the load with its
/// status.
[[nodiscard]] QVOCX6_EXPORT Status loadFromBag(Component& c, PropertyBag& bag);

/// Saves `c` in stream form: marker 512, extent (two 32-bit HIMETRIC values), the
/// map's values as tagged values, then the component's extras.
[[nodiscard]] QVOCX6_EXPORT Status saveToStream(Component& c, StreamWriter& out,
                                                bool clearDirty = true);

/// Loads `c` from stream form. The stream is outside input: a value that cannot be
/// read (cut short, bad, or claiming more bytes than the stream holds) or that the
/// setter refuses stops the load quietly. kOk when everything loaded, kFalse when
/// the load stopped early; never a failure, and never allocates more than the
/// stream holds. When the load stopped at a value the setter refused, `refused` (if
/// given) receives the setter's status; it stays as it was otherwise.
[[nodiscard]] QVOCX6_EXPORT Status loadFromStream(Component& c, StreamReader& in, Status* refused = nullptr);

/// One tagged value: 16-bit type code, then its payload. Objects that are not
/// persistent objects are written as no object.
QVOCX6_EXPORT void writeTaggedValue(StreamWriter& out, const Variant& value);
/// Reads one tagged value; false (and the reader failed) when it cannot.
QVOCX6_EXPORT bool readTaggedValue(StreamReader& in, Variant& out);

/// The class name objects carry in a bag file ("Font", "Picture"), or empty for an
/// object that does not persist.
QVOCX6_EXPORT std::string persistentClassName(const Dispatch& obj);
/// Saves a persistent object into its own bag.
[[nodiscard]] QVOCX6_EXPORT Status saveObjectToBag(const Dispatch& obj, PropertyBag& bag);
/// Builds an object of a class named as above from its bag.
[[nodiscard]] QVOCX6_EXPORT Status loadObjectFromBag(std::string_view className, PropertyBag& bag,
                                                     DispatchPtr& out);

/// Bag file form: readable JSON, entries in order as [name, value] pairs; numbers,
/// strings and booleans as JSON values, objects as {"object": CLASS, "properties": [...]}.
QVOCX6_EXPORT std::string bagToJson(const MemoryPropertyBag& bag);
/// Parses the JSON form; kInvalidData for text that is not a bag.
[[nodiscard]] QVOCX6_EXPORT Status bagFromJson(std::string_view json, MemoryPropertyBag& bag);
[[nodiscard]] QVOCX6_EXPORT Status saveBagFile(const std::string& path,
                                               const MemoryPropertyBag& bag);
[[nodiscard]] QVOCX6_EXPORT Status loadBagFile(const std::string& path, MemoryPropertyBag& bag);

}  // namespace qvocx6
