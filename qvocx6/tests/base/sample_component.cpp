// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/tests/base/sample_component.h"

namespace qvocx6::testing {

// Every instance shares the one class table that classTable builds.
SampleComponent::SampleComponent() : Component(classTable()) {}

const ClassInfo& SampleComponent::classTable() {
  using S = SampleComponent;
  // The function-local static is built on the first call and reused after it, so all
  // SampleComponents see the same property, method and event entries.
  static const ClassInfo info =
      ClassBuilder<S>("Sample")
          .property(
              "Caption", 1, VarType::BStr, kReadWrite | kPersisted,
              [](S& s, Variant& out) {
                out = Variant(s.caption);
                return kOk;
              },
              [](S& s, const Variant& v) {
                s.caption = v.strValue();
                ++s.putCount;
                // Caption notifies its dispid 1 after the change. Ratio, Flag and Secret change
                // their values without calling propertyChanged.
                s.propertyChanged(1);
                return kOk;
              })
          .property(
              "Count", 2, VarType::I2, kReadWrite | kPersisted,
              [](S& s, Variant& out) {
                out = Variant::i2(s.count);
                return kOk;
              },
              [](S& s, const Variant& v) {
                // A value outside 0 to 10 returns kInvalidPropertyValue before count or putCount
                // change. For example, 11 leaves count at its old value.
                if (v.i2Value() < 0 || v.i2Value() > 10) return kInvalidPropertyValue;
                s.count = v.i2Value();
                ++s.putCount;
                s.propertyChanged(2);
                return kOk;
              })
          .property(
              "Ratio", 3, VarType::R8, kReadWrite | kPersisted,
              [](S& s, Variant& out) {
                out = Variant::r8(s.ratio);
                return kOk;
              },
              [](S& s, const Variant& v) {
                s.ratio = v.r8Value();
                ++s.putCount;
                return kOk;
              })
          .property(
              "Flag", 4, VarType::Bool, kReadWrite | kPersisted,
              [](S& s, Variant& out) {
                out = Variant::boolean(s.flag);
                return kOk;
              },
              [](S& s, const Variant& v) {
                s.flag = v.boolValue();
                ++s.putCount;
                return kOk;
              })
          .property(
              "Font", dispid::kFont, VarType::Dispatch, kReadWrite | kPersisted,
              [](S& s, Variant& out) {
                out = Variant::object(s.font);
                return kOk;
              },
              [](S& s, const Variant& v) {
                auto f = std::dynamic_pointer_cast<Font>(v.objectValue());
                // Any value that does not hold a Font, including an empty object, is refused.
                if (!f) return kInvalidPropertyValue;
                // If the edit request is refused, the setter reports kOk but leaves the font
                // unchanged.
                if (!s.requestEdit(dispid::kFont)) return kOk;
                // A plain put stores its own copy, so later changes to the caller's font do not
                // reach this component.
                s.font = f->clone();
                ++s.putCount;
                s.propertyChanged(dispid::kFont);
                return kOk;
              })
          .putRef(dispid::kFont,
                  [](S& s, std::int32_t, const Variant& v) {
                    auto f = std::dynamic_pointer_cast<Font>(v.objectValue());
                    if (!f) return kInvalidPropertyValue;
                    if (!s.requestEdit(dispid::kFont)) return kOk;
                    // Unlike the plain put, putRef keeps the caller's own object and does not
                    // raise putCount.
                    s.font = f;
                    s.propertyChanged(dispid::kFont);
                    return kOk;
                  })
          .property(
              "Secret", 6, VarType::I4, kReadWrite | kRunTimeOnly | kPersisted,
              [](S& s, Variant& out) {
                out = Variant::i4(s.secret);
                return kOk;
              },
              [](S& s, const Variant& v) {
                s.secret = v.i4Value();
                ++s.putCount;
                return kOk;
              })
          .indexedProperty(
              "Item", 7, VarType::I2, VarType::I2, kReadWrite,
              [](S& s, std::int32_t i, Variant& out) {
                // Only indexes 0, 1 and 2 of items are valid; others return
                // kInvalidPropertyArrayIndex.
                if (i < 0 || i >= 3) return kInvalidPropertyArrayIndex;
                out = Variant::i2(s.items[static_cast<std::size_t>(i)]);
                return kOk;
              },
              [](S& s, std::int32_t i, const Variant& v) {
                if (i < 0 || i >= 3) return kInvalidPropertyArrayIndex;
                s.items[static_cast<std::size_t>(i)] = v.i2Value();
                return kOk;
              })
          .property("Total", 8, VarType::I4, kRead,
                    [](S& s, Variant& out) {
                      // Total has no setter and is computed on each read. For example, items 1, 2
                      // and 3 give 6.
                      out = Variant::i4(s.items[0] + s.items[1] + s.items[2]);
                      return kOk;
                    })
          .method("Add", 9, VarType::R8, {{"a", VarType::R8}, {"b", VarType::R8, false, true}},
                  [](S&, std::span<Variant> args, Variant& result) {
                    // When only one argument is passed, b falls back to 1.0, so Add(2) returns 3.
                    const double b = args.size() > 1 ? args[1].r8Value() : 1.0;
                    result = Variant::r8(args[0].r8Value() + b);
                    return kOk;
                  })
          .method("Swap", 10, VarType::Empty, {{"x", VarType::I4, true}, {"y", VarType::I4, true}},
                  [](S&, std::span<Variant> args, Variant&) {
                    // The two argument slots are exchanged in place, and no result value is set.
                    std::swap(args[0], args[1]);
                    return kOk;
                  })
          .event("Changed", 1, {{"Value", VarType::I2, true}, {"Name", VarType::BStr}})
          .event("Ping", 2)
          .build();
  return info;
}

}  // namespace qvocx6::testing
