// SPDX-License-Identifier: LGPL-3.0-or-later
// Loads arbitrary bytes as a component's stream (first byte even) or as a bag file
// (first byte odd) into a component with plain, object and picture properties.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qvocx6/base/font.h"
#include "qvocx6/base/persistence.h"
#include "qvocx6/base/picture.h"

namespace {

using namespace qvocx6;

// Five persisted properties cover a string, a non-negative I2, a Font cloned on write, a Picture
// stored as given, and a double, so both loaders meet plain, object and picture values.
class FuzzComponent : public Component {
 public:
  FuzzComponent() : Component(table()) {}
  static const ClassInfo& table() {
    using F = FuzzComponent;
    static const ClassInfo info =
        ClassBuilder<F>("Fuzz")
            .property(
                "Text", 1, VarType::BStr, kReadWrite | kPersisted,
                [](F& f, Variant& out) {
                  out = Variant(f.text);
                  return kOk;
                },
                [](F& f, const Variant& v) {
                  f.text = v.strValue();
                  return kOk;
                })
            .property(
                "Number", 2, VarType::I2, kReadWrite | kPersisted,
                [](F& f, Variant& out) {
                  out = Variant::i2(f.number);
                  return kOk;
                },
                [](F& f, const Variant& v) {
                  // Negative numbers are refused, which stops a load part way and drives the
                  // partial-load paths below.
                  if (v.i2Value() < 0) return kInvalidPropertyValue;
                  f.number = v.i2Value();
                  return kOk;
                })
            .property(
                "Font", -512, VarType::Dispatch, kReadWrite | kPersisted,
                [](F& f, Variant& out) {
                  out = Variant::object(f.font);
                  return kOk;
                },
                [](F& f, const Variant& v) {
                  // Anything but a Font is refused; an accepted font is stored as a clone, not as
                  // the caller's object.
                  auto p = std::dynamic_pointer_cast<Font>(v.objectValue());
                  if (!p) return kInvalidPropertyValue;
                  f.font = p->clone();
                  return kOk;
                })
            .property(
                "Picture", -523, VarType::Dispatch, kReadWrite | kPersisted,
                [](F& f, Variant& out) {
                  out = Variant::object(f.picture);
                  return kOk;
                },
                [](F& f, const Variant& v) {
                  // There is no refusal here: an object that is not a Picture leaves picture null.
                  f.picture = std::dynamic_pointer_cast<Picture>(v.objectValue());
                  return kOk;
                })
            .property(
                "Value", 5, VarType::R8, kReadWrite | kPersisted,
                [](F& f, Variant& out) {
                  out = Variant::r8(f.value);
                  return kOk;
                },
                [](F& f, const Variant& v) {
                  f.value = v.r8Value();
                  return kOk;
                })
            .build();
    return info;
  }
  std::string text;
  std::int16_t number = 0;
  FontPtr font = Font::createDefault();
  PicturePtr picture;
  double value = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no selector byte, so it returns before data[0] is read.
  if (size == 0) return 0;
  auto c = std::make_shared<FuzzComponent>();
  if (data[0] % 2 == 0) {
    // The selector byte is left out; the remaining size - 1 bytes are the stream.
    StreamReader in(std::span(data + 1, size - 1));
    static_cast<void>(loadFromStream(*c, in));  // arbitrary bytes may stop the load part way
    // What loaded must save and load again.
    StreamWriter out;
    // __builtin_trap turns a failed round trip into a crash the fuzzer reports: whatever state the
    // partial load left must save and then load cleanly into a fresh component.
    if (saveToStream(*c, out) != kOk) __builtin_trap();
    auto d = std::make_shared<FuzzComponent>();
    StreamReader again(out.bytes());
    if (loadFromStream(*d, again) != kOk) __builtin_trap();
  } else {
    MemoryPropertyBag bag;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Only inputs that parse as a bag go on; this path checks that saving succeeds and that its
    // JSON text parses again, not a second load.
    if (succeeded(bagFromJson(text, bag))) {
      static_cast<void>(loadFromBag(*c, bag));  // a refused value stops the load
      // What loaded must save, and the saved text must read back.
      MemoryPropertyBag saved;
      if (saveToBag(*c, saved) != kOk) __builtin_trap();
      MemoryPropertyBag again;
      if (bagFromJson(bagToJson(saved), again) != kOk) __builtin_trap();
    }
  }
  return 0;
}
