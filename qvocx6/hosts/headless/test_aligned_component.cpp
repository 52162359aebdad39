// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/headless/test_aligned_component.h"

#include "qvocx6/base/child_table.h"
#include "qvocx6/base/component_registry.h"

namespace qvocx6::headless {

namespace {
// Constructed during static initialization, this entry gives the registry a factory that makes a
// new TestAlignedComponent for each request.
const ComponentRegistration registration({"qvTestAligned", "qvTest.Aligned.1", "qvTest.Aligned",
                                          Guid{},
                                          [] { return std::make_shared<TestAlignedComponent>(); }});
}  // namespace

TestAlignedComponent::TestAlignedComponent() : Control(classTable()) {}

const ClassInfo& TestAlignedComponent::classTable() {
  using T = TestAlignedComponent;
  // The table is built once, on the first call, by an immediately invoked lambda; every instance
  // and every later call share that same ClassInfo.
  static const ClassInfo info = [] {
    ClassBuilder<T> b("qvTestAligned");
    Control::addStock(b, {4, 5, 6, 7, 8, 9});
    b.property(
         "Align", 10, VarType::I2, kReadWrite,
         [](T& t, Variant& out) {
           out = Variant::i2(t.align());
           return kOk;
         },
         [](T& t, const Variant& v) {
           const Status st = t.setAlign(v.i2Value());
           // The change is announced only when setAlign accepts the value, so a rejected Align
           // sends no notification.
           if (succeeded(st)) t.propertyChanged(10);
           return st;
         })
        .property(
            "Caption", dispid::kCaption, VarType::BStr, kReadWrite,
            [](T& t, Variant& out) {
              out = Variant(t.caption_);
              return kOk;
            },
            [](T& t, const Variant& v) {
              t.caption_ = v.strValue();
              t.propertyChanged(dispid::kCaption);
              // Repaints so that the centred caption follows the new text at once.
              t.invalidate();
              return kOk;
            })
        .property(
            "FreezeElastics", 26, VarType::Bool, kReadWrite,
            [](T&, Variant& out) {
              // Neither accessor touches the instance: both go through the value FreezeElastics()
              // returns, so a set on one component is seen by every other.
              out = Variant::boolean(FreezeElastics());
              return kOk;
            },
            [](T&, const Variant& v) {
              FreezeElastics() = v.boolValue();
              return kOk;
            })
        .method(
            "ListChildren", 27, VarType::BStr,
            {{"Options", VarType::I2}, {"Contained", VarType::Bool, false, true}},
            [](T& t, std::span<Variant> args, Variant& result) {
              // Contained may be left out; with only Options given, args has one element and the
              // siblings are listed.
              const bool contained = args.size() > 1 && args[1].boolValue();
              // Options is converted to unsigned, so a negative I2 such as -1 becomes a mask with
              // every bit set.
              const int n = EnumerateChildren(t, static_cast<unsigned>(args[0].i2Value()),
                                              contained ? ChildSet::Contained : ChildSet::Siblings);
              std::string text;
              for (int i = 0; i < n; ++i) {
                // EnumerateChildren fills a shared table; only its first n entries are read, and
                // only before ReleaseChildTable below.
                const ChildRecord& r = childTable()[i];
                Variant name;
                // A child without a dispatch object, or whose Name cannot be read, is listed under
                // the text of an Empty value.
                if (r.dispatch && failed(getByName(*r.dispatch, "Name", name))) name = Variant();
                // Two children give, for example, "a 3 0 0 50 20; b 3 50 0 100 20": the separator
                // goes before every entry but the first.
                text += (i ? "; " : "") + name.strValue() + " " + std::to_string(r.flags) + " " +
                        std::to_string(r.rect.left) + " " + std::to_string(r.rect.top) + " " +
                        std::to_string(r.rect.right) + " " + std::to_string(r.rect.bottom);
              }
              // Released after the loop on every path, including when n is 0.
              ReleaseChildTable();
              result = Variant(text);
              return kOk;
            })
        .event("RealignFrame", 1)
        .persist("Font", dispid::kFont)
        .persist("Enabled", dispid::kEnabled)
        .persist("MousePointer", dispid::kMousePointer)
        .persist("MouseIcon", dispid::kMouseIcon)
        .persist("BackColor", dispid::kBackColor)
        .persist("ForeColor", dispid::kForeColor)
        .persist("Caption", dispid::kCaption)
        .persist("Align", 10);
    return b.build();
  }();
  return info;
}

void TestAlignedComponent::paintControl(Canvas& canvas) {
  WindowSystem* ws = windows();
  // With no window system or no window, nothing is drawn and a pending RealignFrame waits for a
  // later paint.
  if (!ws || !hwnd()) return;
  const Rect client = ws->clientRect(hwnd());
  canvas.fillRect(client, colorToRgb(backColor()));
  canvas.frameRect(client, colorToRgb(foreColor()));
  if (!caption_.empty()) {
    canvas.drawText(client, caption_, *font(), colorToRgb(foreColor()), kTextCenter | kTextVCenter);
  }
  if (realignFramePending()) {
    // Cleared before firing, so a handler that causes another paint fires nothing more unless a
    // new realignment sets the flag again.
    clearRealignFramePending();
    fireEvent(1);
  }
}

}  // namespace qvocx6::headless
