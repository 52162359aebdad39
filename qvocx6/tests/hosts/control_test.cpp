// SPDX-License-Identifier: LGPL-3.0-or-later
// The shared control base driven through the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvocx6/base/child_table.h"
#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/control.h"
#include "qvocx6/hosts/headless/headless_host.h"
#include "qvocx6/hosts/headless/test_aligned_component.h"

namespace qvocx6::headless {
namespace {

// A control that takes every design-time left button press as its own gesture.
class GestureControl : public Control {
 public:
  GestureControl() : Control(classTable()) {}
  // The table is built once, on first call, by the lambda and shared by every instance.
  static const ClassInfo& classTable() {
    static const ClassInfo info = [] {
      ClassBuilder<GestureControl> b("qvTestGesture");
      Control::addStock(b, {2, 3, 4, 5, 6, 7});
      return b.build();
    }();
    return info;
  }
  // Counts each design-time mouse message it is offered and claims only the left press. The
  // design-mouse test shows a middle-button press is never offered.
  bool handleDesignMouse(const Message& m) override {
    ++gestures;
    return m.id == msg::kLButtonDown;
  }
  int gestures = 0;
};

const ComponentRegistration gestureRegistration({"qvTestGesture", "", "", Guid{}, [] {
                                                   return std::make_shared<GestureControl>();
                                                 }});

class ControlBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the process-wide freeze in case an earlier test left it set.
    FreezeElastics() = false;
    // A reference's address is never null, so this always holds. It calls TestAlignedComponent's
    // classTable before each test.
    ASSERT_NE(&TestAlignedComponent::classTable(), nullptr);
  }
  void TearDown() override { FreezeElastics() = false; }

  // A nonzero align is put through property 10, the id RealignmentCases also uses: 1 top, 2
  // bottom, 3 left, 4 right, 5 fill, as its row names show. Passing 0 leaves the control
  // unaligned, as C's place in the skip-aligned list shows.
  HostItem* aligned(const std::string& name, Rect r, int align, Form& form,
                    HostItem* container = nullptr) {
    HostItem* item = host.addComponent(name, "qvTestAligned", form, container, &r);
    EXPECT_TRUE(item);
    if (align) {
      EXPECT_EQ(item->component->putProperty(10, Variant::i2(static_cast<std::int16_t>(align))),
                kOk);
    }
    return item;
  }
  Rect rectOf(const HostItem* item) { return host.itemRect(*item); }

  HeadlessHost host;
};

TEST_F(ControlBase, EnumerationOptionsAndOrder) {
  Form& f = host.addForm("F", 400, 300, false);
  HostItem* a = aligned("A", {0, 0, 50, 50}, 1, f);
  host.addPlain("P", f, nullptr, {10, 100, 60, 120}, true, true, "", 0);
  host.addPlain("H", f, nullptr, {10, 130, 60, 150}, false, true, "", 0);
  host.addLine("L", f, nullptr, {5, 6, 70, 6}, true, "");
  host.addPlain("N", f, nullptr, {80, 100, 120, 120}, true, false, "", 0);
  HostItem* c = aligned("C", {200, 100, 300, 200}, 0, f);
  host.addPlain("Inside", f, c, {1, 2, 11, 12}, true, true, "", 0);

  struct Case {
    unsigned options;
    ChildSet which;
    std::vector<std::string> names;
  } cases[] = {
      {0, ChildSet::Siblings, {"A", "P", "H", "L", "N", "C"}},
      {kEnumVisibleOnly, ChildSet::Siblings, {"A", "P", "L", "N", "C"}},
      {kEnumSkipAligned, ChildSet::Siblings, {"P", "H", "L", "N", "C"}},
      {kEnumVisibleOnly | kEnumSkipAligned, ChildSet::Siblings, {"P", "L", "N", "C"}},
      {0, ChildSet::Contained, {"Inside"}},
  };
  for (const auto& tc : cases) {
    // Siblings are listed from A, which appears in its own list; contained children are listed
    // from C.
    Control& self = tc.which == ChildSet::Contained ? *c->control() : *a->control();
    const int n = EnumerateChildren(self, tc.options, tc.which);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      Variant v;
      // The name is read through each record's dispatch by name, not through the host.
      EXPECT_EQ(getByName(*childTable()[i].dispatch, "Name", v), kOk);
      names.push_back(v.strValue());
      // Keys are enumeration indexes, and enumeration leaves rect equal to rectRead in every
      // record.
      EXPECT_EQ(childTable()[i].key, i);
      EXPECT_EQ(childTable()[i].rect, childTable()[i].rectRead);
    }
    EXPECT_EQ(names, tc.names) << "options " << tc.options;
  }

  // Flags and geometry as read: embedded controls, the line through X1..Y2.
  const int n = EnumerateChildren(*a->control(), 0, ChildSet::Siblings);
  ASSERT_EQ(n, 6);
  // A and P are embedded, and A's record carries A's own window handle.
  EXPECT_EQ(childTable()[0].flags, kChildEmbedded);
  EXPECT_EQ(childTable()[0].window, a->control()->hwnd());
  EXPECT_EQ(childTable()[1].flags, kChildEmbedded);
  EXPECT_EQ(childTable()[1].rect, (Rect{10, 100, 60, 120}));
  EXPECT_EQ(childTable()[3].flags, kChildLine);
  EXPECT_EQ(childTable()[3].rect, (Rect{5, 6, 70, 6}));
  // N, added with false in the sixth argument, has no flags and no window; the Apply test moves it
  // as windowless.
  EXPECT_EQ(childTable()[4].flags, 0u);
  EXPECT_EQ(childTable()[4].window, 0u);
}

TEST_F(ControlBase, ApplyMovesOnlyChangedChildrenByTheirOwnMeans) {
  // The form runs at 120 dpi, which the Move calls convert to twips.
  Form& f = host.addForm("F", 400, 300, false, {120, 120});
  HostItem* a = aligned("A", {0, 0, 50, 50}, 0, f);
  HostItem* p = host.addPlain("P", f, nullptr, {10, 100, 60, 120}, true, true, "", 0);
  HostItem* line = host.addLine("L", f, nullptr, {5, 6, 70, 6}, true, "");
  HostItem* n = host.addPlain("N", f, nullptr, {80, 100, 120, 120}, true, false, "", 0);
  ASSERT_EQ(EnumerateChildren(*a->control(), 0, ChildSet::Siblings), 4);
  childTable()[1].rect = {20, 30, 70, 60};  // through Move, in twips at 120 dpi
  childTable()[2].rect = {1, 2, 3, 4};      // a line: X1..Y2
  childTable()[3].rect = {-5, 0, -10, 10};  // windowless: Move with a negative width
  // Three records were edited and three moves are counted; A's untouched record is not moved.
  EXPECT_EQ(ApplyChildRects(*a->control(), 4), 3);
  EXPECT_EQ(rectOf(p), (Rect{20, 30, 70, 60}));
  EXPECT_EQ(line->rect, (Rect{1, 2, 3, 4}));
  // A right edge left of the left edge comes out as width 0, with right equal to left.
  EXPECT_EQ(rectOf(n), (Rect{-5, 0, -5, 10}));
  EXPECT_EQ(rectOf(a), (Rect{0, 0, 50, 50}));
}

// A site without the host's control enumeration: the base lists windows instead.
class WindowOnlySite : public ControlSite {
 public:
  WindowOnlySite(HeadlessWindowSystem& ws, WindowHandle holder) : ws_(ws), holder_(holder) {}
  Status ambient(DispId id, Variant& out) override {
    if (id != dispid::kAmbientUserMode) return kMemberNotFound;
    out = Variant::boolean(true);
    return kOk;
  }
  WindowSystem& windows() override { return ws_; }
  WindowHandle containerWindow() override { return holder_; }
  Rect positionRect() override { return {100, 100, 150, 150}; }
  Resolution resolution() override { return {}; }
  Status enumerateControls(ChildSet, std::vector<HostControl>&) override { return kNotImplemented; }
  DispatchPtr extendedControl() override { return nullptr; }

 private:
  HeadlessWindowSystem& ws_;
  WindowHandle holder_;
};

TEST_F(ControlBase, WithoutAnEnumerationServiceWindowsAreListedInZOrder) {
  Form& f = host.addForm("F", 400, 300, false);
  HeadlessWindowSystem& ws = host.windows();
  const WindowHandle w1 = ws.createWindow(f.window, {0, 0, 10, 10}, true, true, nullptr);
  ws.createWindow(f.window, {0, 20, 10, 30}, false, true, nullptr);  // hidden: never listed
  const WindowHandle w3 = ws.createWindow(f.window, {5, 40, 15, 50}, true, true, nullptr);
  // w3 carries the alignment property, so kEnumSkipAligned drops it.
  ws.setProp(w3, kAlignWindowProperty, 2);
  WindowOnlySite site(ws, f.window);
  auto c = std::make_shared<TestAlignedComponent>();
  c->setSite(&site);
  ASSERT_EQ(c->createControlWindow(), kOk);
  // inner is the control's one child window, the only window a Contained enumeration should list.
  const WindowHandle inner = ws.createWindow(c->hwnd(), {1, 2, 3, 4}, true, true, nullptr);

  struct Case {
    unsigned options;
    ChildSet which;
    std::vector<WindowHandle> windows;
  } cases[] = {
      {0, ChildSet::Siblings, {c->hwnd(), w3, w1}},
      {kEnumSkipAligned, ChildSet::Siblings, {c->hwnd(), w1}},
      {0, ChildSet::Contained, {inner}},
  };
  // Siblings come newest first: the control's own window, created last, then w3, then w1.
  for (const auto& tc : cases) {
    const int n = EnumerateChildren(*c, tc.options, tc.which);
    std::vector<WindowHandle> listed;
    for (int i = 0; i < n; ++i) listed.push_back(childTable()[i].window);
    EXPECT_EQ(listed, tc.windows) << tc.options;
  }
  // The table still holds the Contained case: a single record with inner's rectangle.
  EXPECT_EQ(childTable()[0].rect, (Rect{1, 2, 3, 4}));
  // Windows without the embedded flag are moved directly, sizes clamped at 0.
  childTable()[0].rect = {7, 8, 5, 9};
  EXPECT_EQ(ApplyChildRects(*c, 1), 1);
  EXPECT_EQ(ws.windowRect(inner), (Rect{7, 8, 7, 9}));
  // Leaves the component without a window or a site before the local site goes out of scope.
  c->destroyControlWindow();
  c->setSite(nullptr);
}

// A child whose Move takes three arguments at most.
class ThreeArgumentMove : public Dispatch {
 public:
  // Only "Move" resolves, always to id 1.
  Status getIdOfName(std::string_view name, DispId& id) const override {
    if (!sameName(name, "Move")) return kUnknownName;
    id = 1;
    return kOk;
  }
  Status invoke(DispId, InvokeKind, std::span<Variant> args, Variant*) override {
    calls.push_back(args.size());
    if (args.size() > 3) return kBadParamCount;
    for (const auto& a : args) received.push_back(a.i4Value());
    return kOk;
  }
  std::string_view typeName() const override { return "ThreeArgumentMove"; }
  std::vector<std::size_t> calls;
  std::vector<std::int32_t> received;
};

TEST_F(ControlBase, MoveFallsBackToThreeArguments) {
  auto child = std::make_shared<ThreeArgumentMove>();
  ChildRecord rec;
  rec.flags = kChildEmbedded;
  rec.dispatch = child;
  rec.rect = {1, 2, 11, 22};
  // The four-argument Move is refused, so it is retried with three: left, top and width in twips.
  // At 96 dpi that is 15 twips per pixel, so 1, 2 and width 10 become 15, 30 and 150; the height
  // is dropped.
  MoveChild(host.windows(), rec, {96, 96});
  EXPECT_EQ(child->calls, (std::vector<std::size_t>{4, 3}));
  EXPECT_EQ(child->received, (std::vector<std::int32_t>{15, 30, 150}));
}

TEST_F(ControlBase, SortsAreStable) {
  ChildRecord recs[5];
  const std::int32_t tops[] = {30, 10, 30, 10, 20};
  for (int i = 0; i < 5; ++i) {
    recs[i].key = static_cast<std::int16_t>(i);
    // Left falls as i grows, from 100 to 96; right and bottom stay 0.
    recs[i].rect = {100 - i, tops[i], 0, 0};
  }
  // Equal tops keep their order: the 10s give keys 1 and 3, the 20 gives 4, and the 30s give 0 and
  // 2.
  SortChildrenByTop(recs, 5);
  std::vector<int> order;
  for (const auto& r : recs) order.push_back(r.key);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 0, 2}));
  // The lefts are all distinct, so this yields 4, 3, 2, 1, 0 whatever the previous order.
  SortChildrenByLeft(recs, 5);
  order.clear();
  for (const auto& r : recs) order.push_back(r.key);
  EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, 0}));
  // Sorting by key restores enumeration order.
  SortChildrenByKey(recs, 5);
  order.clear();
  for (const auto& r : recs) order.push_back(r.key);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Non-filling controls are placed in reverse of the order they were aligned, and the fill goes
// last. Third case traced: the picture leaves 0..400 by 40..300. Right takes 380..400 and Left
// 0..10. Bottom takes 270..300 between them and Top 40..70. Fill gets 10..380 by 70..270.
TEST_F(ControlBase, RealignmentCases) {
  struct Placed {
    const char* name;
    int align;
    Rect start;
    Rect expected;
  };
  struct Case {
    const char* label;
    bool hostPictureTop;
    std::vector<Placed> controls;
  } cases[] = {
      {"two asTop: the later one ends up on top",
       false,
       {{"A", 1, {0, 0, 10, 30}, {0, 20, 400, 50}}, {"B", 1, {5, 5, 10, 25}, {0, 0, 400, 20}}}},
      {"a host-aligned picture box shrinks the area first",
       true,
       {{"A", 1, {0, 0, 10, 30}, {0, 40, 400, 70}}}},
      {"non-filling controls go in reverse order, then the fill takes what is left",
       true,
       {{"Fill", 5, {0, 0, 1, 1}, {10, 70, 380, 270}},
        {"Top", 1, {0, 0, 10, 30}, {10, 40, 380, 70}},
        {"Bottom", 2, {0, 0, 10, 30}, {10, 270, 380, 300}},
        {"Left", 3, {0, 0, 10, 30}, {0, 40, 10, 300}},
        {"Right", 4, {0, 0, 20, 30}, {380, 40, 400, 300}}}},
      {"heights are kept past the area; a fill left nothing clamps to empty",
       false,
       {{"A", 1, {0, 0, 10, 250}, {0, 100, 400, 350}},
        {"B", 1, {0, 0, 10, 100}, {0, 0, 400, 100}},
        {"C", 5, {0, 0, 10, 10}, {0, 350, 400, 350}}}},
  };
  // Fourth case: B, aligned later, is placed first at 0..100. A keeps its height of 250 at
  // 100..350, past the bottom at 300. The fill starts at 350 with nothing left, so its height is
  // 0.
  for (const auto& tc : cases) {
    // A fresh host for each case, so controls from earlier cases do not share the form.
    HeadlessHost h;
    Form& f = h.addForm("F", 400, 300, false);
    // The last argument 1 makes this plain box the host-aligned picture that takes the top 40
    // pixels.
    if (tc.hostPictureTop) h.addPlain("Pic", f, nullptr, {0, 0, 400, 40}, true, true, "", 1);
    std::vector<HostItem*> items;
    for (const auto& p : tc.controls) {
      items.push_back(h.addComponent(p.name, "qvTestAligned", f, nullptr, &p.start));
    }
    // Align them in order, as a form's loading would.
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Each put realigns at once, so the order of the puts sets the stacking.
      ASSERT_EQ(items[i]->component->putProperty(
                    10, Variant::i2(static_cast<std::int16_t>(tc.controls[i].align))),
                kOk);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(h.itemRect(*items[i]), tc.controls[i].expected)
          << tc.label << ": " << tc.controls[i].name;
      // Every aligned control reports being aligned by its parent.
      EXPECT_TRUE(items[i]->control()->alignedByParent());
    }
  }
}

TEST_F(ControlBase, RealignmentHonoursFreezeAndHiddenParentsAndFollowsTheSizeHook) {
  Form& f = host.addForm("F", 400, 300, false);
  HostItem* a = aligned("A", {0, 0, 10, 30}, 0, f);
  FreezeElastics() = true;
  // While frozen, the put records the alignment on the window (value 2 here) but moves nothing.
  ASSERT_EQ(a->component->putProperty(10, Variant::i2(1)), kOk);
  EXPECT_EQ(rectOf(a), (Rect{0, 0, 10, 30})) << "frozen";
  EXPECT_EQ(host.windows().getProp(a->control()->hwnd(), kAlignWindowProperty), 2);
  FreezeElastics() = false;

  host.windows().showWindow(f.window, false);
  // With the parent hidden no sibling is realigned; once it is shown, one is.
  EXPECT_EQ(RealignSiblings(*a->control()), 0) << "parent not visible";
  host.windows().showWindow(f.window, true);
  EXPECT_EQ(RealignSiblings(*a->control()), 1);
  EXPECT_EQ(rectOf(a), (Rect{0, 0, 400, 30}));
  // After the pass every record's dispatch is empty, so the table holds no reference to a child.
  for (int i = 0; i < kChildTableSize; ++i) {
    EXPECT_FALSE(childTable()[i].dispatch) << "the pass lets go of its children, entry " << i;
  }

  // Resizing the form goes through the size hook, which realigns A to the new width 250.
  host.resizeForm(f, 250, 100);  // the size hook realigns
  EXPECT_EQ(rectOf(a), (Rect{0, 0, 250, 30}));

  // Moving an aligned control puts it back; destroying it realigns the rest.
  HostItem* b = aligned("B", {0, 0, 10, 20}, 1, f);
  EXPECT_EQ(rectOf(b), (Rect{0, 0, 250, 20}));
  EXPECT_EQ(rectOf(a), (Rect{0, 20, 250, 50}));
  // A, moved to 5..60, is put back at the top below B and keeps its new height of 55.
  host.setItemRect(*a, {5, 5, 50, 60});
  EXPECT_EQ(rectOf(a), (Rect{0, 20, 250, 75}));
  // Destroying B's window realigns A into the freed top place.
  b->control()->destroyControlWindow();
  EXPECT_EQ(rectOf(a), (Rect{0, 0, 250, 55}));
}

TEST_F(ControlBase, MousePointerRangeAndCursor) {
  Form& f = host.addForm("F", 400, 300, false);
  HostItem* a = aligned("A", {10, 10, 110, 60}, 0, f);
  Component& c = *a->component;
  struct Case {
    int value;
    Status status;
  } cases[] = {{0, kOk},
               {1, kOk},
               {15, kOk},
               {99, kOk},
               {16, kInvalidPropertyValue},
               {-1, kInvalidPropertyValue},
               {98, kInvalidPropertyValue}};
  // 0 to 15 and 99 are accepted; 16, -1 and 98 are refused.
  for (const auto& tc : cases) {
    EXPECT_EQ(c.putProperty(dispid::kMousePointer, Variant::i4(tc.value)), tc.status) << tc.value;
  }
  Variant v;
  ASSERT_EQ(c.getProperty(dispid::kMousePointer, v), kOk);
  EXPECT_EQ(v, Variant::i2(99)) << "refused values leave the last good one";

  // The pointer is over the control: a new MousePointer shows at once.
  Message move;
  move.window = a->control()->hwnd();
  move.id = msg::kMouseMove;
  move.pos = {5, 5};
  // A move at client point (5, 5) puts the pointer over the control, so a later MousePointer
  // change updates the cursor at once; 11 is expected to show the wait cursor.
  host.windows().postInput(move);
  ASSERT_EQ(c.putProperty(dispid::kMousePointer, Variant::i2(11)), kOk);
  EXPECT_EQ(host.windows().currentCursor(), kCursorWait);
  auto icon = Picture::create(PictureKind::Icon, 847, 847, 32, 32);
  ASSERT_EQ(c.putRefProperty(dispid::kMouseIcon, Variant::object(icon)), kOk);
  // With an icon set, 99 shows the icon's own handle.
  ASSERT_EQ(c.putProperty(dispid::kMousePointer, Variant::i2(99)), kOk);
  EXPECT_EQ(host.windows().currentCursor(), icon->handle());
  // A request outside the client area is not the control's to answer.
  host.windows().setCursor(kCursorArrow);
  // x = 150 is past the control's 100-pixel width, so the request goes unanswered and the arrow
  // set just before remains.
  move.pos = {150, 5};
  host.windows().postInput(move);
  EXPECT_EQ(host.windows().currentCursor(), kCursorArrow);
  for (int mp = 1; mp <= 15; ++mp) {
    // Every value from 1 to 15 maps to some cursor, and 5 and 15 share one.
    EXPECT_NE(cursorForPointer(static_cast<std::int16_t>(mp)), kCursorNone) << mp;
  }
  EXPECT_EQ(cursorForPointer(5), cursorForPointer(15));
}

TEST_F(ControlBase, FontShortcutsInDesignModeAndTheAmbientFont) {
  Form& f = host.addForm("F", 400, 300, true);
  f.ambientFont = Font::create("Arial", 10);
  HostItem* a = aligned("A", {10, 10, 110, 60}, 0, f);
  Component& c = *a->component;
  Variant v;
  ASSERT_EQ(c.getProperty(dispid::kFont, v), kOk);
  auto font = std::dynamic_pointer_cast<Font>(v.objectValue());
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name(), "Arial") << "a copy of the ambient font";
  // The control holds its own copy, not the form's font object.
  EXPECT_NE(font, f.ambientFont);

  // Dirty is cleared first so the check at the end shows that the accepted puts set it again.
  c.setDirty(false);
  // Ids 4 and 9 refuse gets, and 4 refuses puts as well, with kGetNotSupported; puts through 5 and
  // 9 change the copied font.
  EXPECT_EQ(c.getProperty(4, v), kGetNotSupported);
  EXPECT_EQ(c.putProperty(4, Variant("Courier")), kGetNotSupported);
  EXPECT_EQ(c.getProperty(9, v), kGetNotSupported);
  EXPECT_EQ(c.putProperty(5, Variant::boolean(true)), kOk);
  EXPECT_EQ(c.putProperty(9, Variant::r8(12.5)), kOk);
  EXPECT_EQ(c.putProperty(9, Variant::i2(0)), kInvalidPropertyValue);
  EXPECT_EQ(c.putProperty(9, Variant::r8(500000)), kInvalidPropertyValue)
      << "a size the font's stream form cannot hold";
  EXPECT_TRUE(font->bold());
  // 12.5 is held scaled by 10000, as 125000.
  EXPECT_EQ(font->sizeCy(), 125000);
  EXPECT_TRUE(c.isDirty());
}

TEST_F(ControlBase, DesignMouseHookRoutesGesturesFirst) {
  Form& design = host.addForm("D", 400, 300, true);
  Rect r{0, 0, 50, 50};
  HostItem* g = host.addComponent("G", "qvTestGesture", design, nullptr, &r);
  ASSERT_TRUE(g);
  std::vector<std::string> events;
  g->component->connectEvents(
      [&](Component&, const EventInfo& e, std::span<Variant>) { events.push_back(e.name); });
  // The registration above creates a GestureControl for this name.
  auto* gesture = static_cast<GestureControl*>(g->control());
  Message m;
  m.window = gesture->hwnd();
  // Left press, left release, middle press, in that order.
  for (const std::uint32_t id : {msg::kLButtonDown, msg::kLButtonUp, msg::kMButtonDown}) {
    m.id = id;
    host.windows().postInput(m);
  }
  // Both left messages reach the hook, but only the press is claimed. The release goes on to raise
  // MouseUp and Click, and the middle press raises MouseDown without passing through the hook.
  EXPECT_EQ(gesture->gestures, 2) << "middle button messages pass untouched";
  EXPECT_EQ(events, (std::vector<std::string>{"MouseUp", "Click", "MouseDown"}))
      << "the handled press never reached the control";
}

}  // namespace
}  // namespace qvocx6::headless
