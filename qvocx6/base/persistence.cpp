// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/persistence.h"

#include "qvocx6/base/font.h"
#include "qvocx6/base/picture.h"

namespace qvocx6 {
namespace {

// Object classes that can live inside saved state.
struct ObjectClass {
  // `name` is matched by sameName for bag loading and naming. `id` is matched against the class
  // GUID found in a stream.
  const char* name;
  Guid id;
  DispatchPtr (*fromStream)(StreamReader&);
  Status (*fromBag)(PropertyBag&, DispatchPtr&);
};

// The table is a function-local static built on the first call. Its length comes back through
// `count`.
const ObjectClass* objectClasses(std::size_t& count) {
  static const ObjectClass classes[] = {
      {"Font", Font::kClassId,
       [](StreamReader& in) -> DispatchPtr { return Font::loadFromStream(in); },
       [](PropertyBag& bag, DispatchPtr& out) {
         // The loader's status is returned together with whatever pointer it set, stored as a
         // DispatchPtr.
         FontPtr f;
         const Status st = Font::loadFromBag(bag, f);
         out = f;
         return st;
       }},
      {"Picture", Picture::kClassId,
       [](StreamReader& in) -> DispatchPtr { return Picture::loadFromStream(in); },
       [](PropertyBag& bag, DispatchPtr& out) {
         PicturePtr p;
         const Status st = Picture::loadFromBag(bag, p);
         out = p;
         return st;
       }},
  };
  count = std::size(classes);
  return classes;
}

// Linear search that returns nullptr for an unregistered class ID. readTaggedValue turns that into
// a stream failure.
const ObjectClass* findObjectClass(const Guid& id) {
  std::size_t n = 0;
  const ObjectClass* classes = objectClasses(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (classes[i].id == id) return &classes[i];
  }
  return nullptr;
}

// The layout is a byte count that includes a 2-byte terminator, then little-endian UTF-16 units,
// then the terminator. "ab" gives count 6, 'a', 'b', 0. An empty string writes only a zero count.
void writeString(StreamWriter& out, std::string_view s) {
  if (s.empty()) {
    out.u32(0);
    return;
  }
  const std::u16string wide = utf8ToUtf16(s);
  out.u32(static_cast<std::uint32_t>((wide.size() + 1) * 2));
  for (const char16_t ch : wide) out.u16(ch);
  out.u16(0);
}

bool readString(StreamReader& in, std::string& s) {
  const std::uint32_t count = in.u32();
  if (in.failed()) return false;
  s.clear();
  if (count == 0) return true;
  // The count includes the terminator; it must be a whole number of characters and
  // fit in what the stream still holds, checked before anything is allocated.
  if (count < 2 || count % 2 != 0 || count > in.remaining()) {
    in.fail();
    return false;
  }
  const auto bytes = in.raw(count);
  std::u16string wide;
  wide.reserve(count / 2 - 1);
  // Stops before the terminator. With count 6, `i` takes 0 and 2, giving two units.
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 2) {
    wide.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  // The last unit must be zero. Zero units before it are kept in the string.
  if (bytes[count - 2] != 0 || bytes[count - 1] != 0) {
    in.fail();
    return false;
  }
  s = utf16ToUtf8(wide);
  return true;
}

}  // namespace

// The tag is the variant's type code, followed by a payload chosen by type. Bool is stored as
// kVariantTrue or kVariantFalse. Every type not listed, including Empty and strings, writes
// strValue() as a counted string.
void writeTaggedValue(StreamWriter& out, const Variant& v) {
  out.u16(static_cast<std::uint16_t>(v.type()));
  switch (v.type()) {
    case VarType::I2:
      out.i16(v.i2Value());
      break;
    case VarType::Bool:
      out.i16(v.boolValue() ? kVariantTrue : kVariantFalse);
      break;
    case VarType::I4:
      out.i32(v.i4Value());
      break;
    case VarType::R4:
      out.f32(v.r4Value());
      break;
    case VarType::Error:
      out.i32(v.errorValue());
      break;
    case VarType::UI4:
      out.u32(v.ui4Value());
      break;
    case VarType::R8:
      out.f64(v.r8Value());
      break;
    case VarType::Cy:
      out.i64(v.cyValue());
      break;
    case VarType::Date:
      out.f64(v.dateValue());
      break;
    case VarType::UI1:
      out.u8(v.ui1Value());
      break;
    case VarType::Dispatch: {
      const auto* obj = dynamic_cast<const PersistentObject*>(v.objectValue().get());
      // A null object, or one that is not a PersistentObject, is written as the null GUID with no
      // body.
      if (!obj) {
        out.guid(Guid{});
        break;
      }
      out.guid(obj->classId());
      obj->saveToStream(out);
      break;
    }
    default:
      writeString(out, v.strValue());
      break;
  }
}

// Some codes are widened on reading. Code 16 becomes I2, code 18 becomes I4, and codes 22 and 23
// merge with I4 and UI4. Short payload reads are caught by the failed() check at the end.
bool readTaggedValue(StreamReader& in, Variant& out) {
  const std::uint16_t code = in.u16();
  if (in.failed()) return false;
  switch (code) {
    case 2:
      out = Variant::i2(in.i16());
      break;
    case 11:
      out = Variant::boolean(in.i16() != 0);
      break;
    case 3:
    case 22:  // the platform's plain int, 32 bits wide
      out = Variant::i4(in.i32());
      break;
    case 4:
      out = Variant::r4(in.f32());
      break;
    case 10:
      out = Variant::error(in.i32());
      break;
    case 19:
    case 23:  // the platform's plain unsigned int, 32 bits wide
      out = Variant::ui4(in.u32());
      break;
    case 5:
      out = Variant::r8(in.f64());
      break;
    case 6:
      out = Variant::cy(in.i64());
      break;
    case 7:
      out = Variant::date(in.f64());
      break;
    case 17:
      out = Variant::ui1(in.u8());
      break;
    case 16:
      out = Variant::i2(static_cast<std::int8_t>(in.u8()));
      break;  // 8-bit signed
    case 18:
      out = Variant::i4(in.u16());
      break;  // 16-bit unsigned
    case 9:
    // Both codes carry a class GUID followed by the object's own stream form. An unregistered
    // class, or a loader that returns null, marks the stream failed so later reads stop.
    case 13: {
      const Guid id = in.guid();
      if (in.failed()) return false;
      if (id.isNull()) {
        out = Variant::object(nullptr);
        break;
      }
      const ObjectClass* cls = findObjectClass(id);
      if (!cls) {
        in.fail();
        return false;
      }
      DispatchPtr obj = cls->fromStream(in);
      if (!obj) {
        in.fail();
        return false;
      }
      out = Variant::object(std::move(obj));
      break;
    }
    default: {
      // Strings, and every other type, carry a counted string.
      std::string s;
      if (!readString(in, s)) return false;
      // Codes 0 and 1 with an empty string come back as Empty. Every other code, including unknown
      // ones, yields a string variant.
      out = (code == 0 || code == 1) && s.empty() ? Variant() : Variant(std::move(s));
      break;
    }
  }
  return !in.failed();
}

// Writes the extent as _ExtentX and _ExtentY, then each mapped property by name. Properties whose
// getter fails, or that hold a null object, are left out of the bag. The dirty flag is cleared
// only after every write has succeeded.
Status saveToBag(Component& c, PropertyBag& bag, bool clearDirty) {
  const Extent e = c.extent();
  if (const Status st = bag.write("_ExtentX", Variant::i4(e.cx)); failed(st)) return st;
  if (const Status st = bag.write("_ExtentY", Variant::i4(e.cy)); failed(st)) return st;
  for (const auto& entry : c.classInfo().propertyMap()) {
    Variant v;
    if (failed(c.getProperty(entry.id, v))) continue;
    if (v.type() == VarType::Dispatch && !v.objectValue()) continue;
    if (const Status st = bag.write(entry.name, v); failed(st)) return st;
  }
  if (const Status st = c.saveExtraToBag(bag); failed(st)) return st;
  if (clearDirty) c.setDirty(false);
  return kOk;
}

Status loadFromBag(Component& c, PropertyBag& bag) {
  Variant x, y;
  // Both entries are read before either is checked. A missing entry is tolerated, and the extent
  // is set only when both are present.
  Status sx = bag.read("_ExtentX", VarType::I4, x);
  Status sy = bag.read("_ExtentY", VarType::I4, y);
  if (failed(sx) && sx != kEntryNotFound) return sx;
  if (failed(sy) && sy != kEntryNotFound) return sy;
  if (succeeded(sx) && succeeded(sy)) c.setExtent({x.i4Value(), y.i4Value()});

  for (const auto& entry : c.classInfo().propertyMap()) {
    const MemberInfo* m = c.classInfo().findMember(entry.id);
    if (!m) continue;
    Variant current;
    // Uses the member's declared type, unless the property now holds a non-Empty value, in which
    // case the bag converts to that value's type.
    VarType type = m->type;
    if (succeeded(c.getProperty(entry.id, current)) && current.type() != VarType::Empty) {
      type = current.type();
    }
    Variant v;
    const Status rs = bag.read(entry.name, type, v);
    // A missing entry keeps the current value. Any other failure aborts, leaving the properties
    // already applied in place.
    if (rs == kEntryNotFound) continue;
    if (failed(rs)) return rs;
    if (const Status ps = c.putProperty(entry.id, v); failed(ps)) return ps;
  }
  return c.loadExtraFromBag(bag);
}

// After the version and extent comes one tagged value per mapped property, in map order and
// without names. Loading is therefore positional. A failing getter writes an Empty placeholder so
// the positions stay aligned.
Status saveToStream(Component& c, StreamWriter& out, bool clearDirty) {
  out.u32(kStreamVersion);
  out.i32(c.extent().cx);
  out.i32(c.extent().cy);
  for (const auto& entry : c.classInfo().propertyMap()) {
    Variant v;
    if (failed(c.getProperty(entry.id, v))) v = Variant();
    writeTaggedValue(out, v);
  }
  if (const Status st = c.saveExtraToStream(out); failed(st)) return st;
  if (clearDirty) c.setDirty(false);
  return kOk;
}

Status loadFromStream(Component& c, StreamReader& in, Status* refused) {
  const std::uint32_t marker = in.u32();
  if (in.failed()) return kFalse;
  // A marker above kStreamVersion means no extent follows, and property values start right after
  // it.
  if (marker <= kStreamVersion) {
    const std::int32_t cx = in.i32();
    const std::int32_t cy = in.i32();
    if (in.failed()) return kFalse;
    c.setExtent({cx, cy});
  }
  for (const auto& entry : c.classInfo().propertyMap()) {
    Variant v;
    if (!readTaggedValue(in, v)) return kFalse;
    // An empty value stands for a property that could not be read when saving.
    if (v.type() == VarType::Empty) continue;
    if (const Status st = c.putProperty(entry.id, v); failed(st)) {
      // `refused` receives putProperty's status, so a caller can tell a rejected value from a
      // malformed stream, since both return kFalse.
      if (refused) *refused = st;
      return kFalse;
    }
  }
  // Fails on the extra data's own failure or on a short read anywhere in the stream.
  if (failed(c.loadExtraFromStream(in)) || in.failed()) return kFalse;
  return kOk;
}

std::string persistentClassName(const Dispatch& obj) {
  const auto* p = dynamic_cast<const PersistentObject*>(&obj);
  // An empty name is returned for objects that are not persistent or whose class is not
  // registered.
  if (!p) return {};
  if (const ObjectClass* cls = findObjectClass(p->classId())) return cls->name;
  return {};
}

Status saveObjectToBag(const Dispatch& obj, PropertyBag& bag) {
  const auto* p = dynamic_cast<const PersistentObject*>(&obj);
  // Objects that are not PersistentObject cannot be saved.
  if (!p) return kNoInterface;
  return p->saveToBag(bag);
}

Status loadObjectFromBag(std::string_view className, PropertyBag& bag, DispatchPtr& out) {
  std::size_t n = 0;
  const ObjectClass* classes = objectClasses(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (sameName(classes[i].name, className)) return classes[i].fromBag(bag, out);
  }
  // An unregistered class name gives kInvalidData.
  return kInvalidData;
}

}  // namespace qvocx6
