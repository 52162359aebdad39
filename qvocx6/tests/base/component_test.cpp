// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvocx6/base/ascii_case.h"
#include "qvocx6/base/property_access.h"
#include "qvocx6/tests/base/sample_component.h"

namespace qvocx6 {
namespace {

using testing::SampleComponent;

// Answers only the UserMode ambient, and only while answers is true; every call, answered or not,
// bumps asked, so tests can see when designMode() goes back to the site.
class FakeSite : public Site {
 public:
  Status ambient(DispId id, Variant& out) override {
    ++asked;
    if (id != dispid::kAmbientUserMode || !answers) return kMemberNotFound;
    out = Variant::boolean(userMode);
    return kOk;
  }
  bool answers = true;
  bool userMode = true;
  int asked = 0;
};

// Logs every change and edit request; with allow false, onRequestEdit returns kFalse, which the
// font test shows refusing the write.
class RecordingSink : public PropertyNotifySink {
 public:
  void onChanged(DispId id) override { changed.push_back(id); }
  Status onRequestEdit(DispId id) override {
    edits.push_back(id);
    return allow ? kOk : kFalse;
  }
  std::vector<DispId> changed, edits;
  bool allow = true;
};

// A component whose table is declared out of DISPID and name order, with the typed
// accessors of the component tables; `effects` records each write's DISPID.
class TableProbe : public Component {
 public:
  TableProbe() : Component(classTable()) {}
  void note(DispId id) { effects.push_back(id); }
  // The table is built once, on first call. Rows are given with DISPIDs 30, 5, -7, 12 and
  // mixed-case names, and events 9 then 2, so lookups cannot depend on declaration order.
  static const ClassInfo& classTable() {
    using P = TableProbe;
    static const ClassInfo info = [] {
      ClassBuilder<P> b("Probe");
      // level accepts 0..4, and each accessor given &P::note runs it with the row's DISPID only
      // when a write is accepted.
      b.row("zeta", 30, VarType::I2, kReadWrite, RangedAccess<&P::level, 0, 4, &P::note>{}, "Z")
          .row("Alpha", 5, VarType::Bool, kReadWrite, FieldAccess<&P::flag, &P::note>{}, "A")
          .row("mid", -7, VarType::Variant, kReadWrite, ColorAccess<&P::color, &P::note>{}, "")
          .row("Fixed", 12, VarType::I2, kReadWrite, ConstantAccess<600>{}, "")
          .event("Later", 9, {}, "An event.")
          .event("Earlier", 2);
      return b.build();
    }();
    return info;
  }
  std::int16_t level = 1;
  bool flag = false;
  OleColor color = 0;
  std::vector<DispId> effects;
};

// Each member must come back as the same pointer by DISPID and by its ASCII-uppercased name; an
// absent id, a prefix and a longer name all miss.
TEST(ClassTable, MembersAndEventsAreFoundByIdAndByNameInAnyDeclarationOrder) {
  const ClassInfo& info = TableProbe::classTable();
  for (const MemberInfo& m : info.members()) {
    std::string upper = m.name;
    for (char& c : upper) c = asciiUpper(c);
    EXPECT_EQ(info.findMember(m.id), &m) << m.name;
    EXPECT_EQ(info.findMember(upper), &m) << m.name;
  }
  EXPECT_EQ(info.findMember(6), nullptr);
  EXPECT_EQ(info.findMember("alph"), nullptr);
  EXPECT_EQ(info.findMember("Alphaa"), nullptr);
  ASSERT_NE(info.findEvent("earlier"), nullptr);
  EXPECT_EQ(info.findEvent(9)->name, "Later");
  // helpString searches members and events alike and gives an empty string for an unknown name.
  EXPECT_EQ(info.helpString("ZETA"), "Z");
  EXPECT_EQ(info.helpString("later"), "An event.");
  EXPECT_EQ(info.helpString("nothing"), "");
}

TEST(ClassTable, TypedAccessorsCheckRangesAndRunTheirEffectWithTheDispId) {
  auto p = std::make_shared<TableProbe>();
  Variant v;
  // 5 is above the 0..4 range, so the write is refused and level keeps 1.
  EXPECT_EQ(p->putProperty(30, Variant::i2(5)), kInvalidPropertyValue);
  EXPECT_EQ(p->level, 1);
  EXPECT_EQ(p->putProperty(30, Variant::i2(4)), kOk);
  // An I2 of -1 written to the Bool row is taken as true.
  EXPECT_EQ(p->putProperty(5, Variant::i2(-1)), kOk);
  EXPECT_TRUE(p->flag);
  // A negative colour is its 32-bit pattern, and reads back as such.
  EXPECT_EQ(p->putProperty(-7, Variant::i4(-2147483633)), kOk);
  // -2147483633 equals -2147483648 + 15, hence 0x8000000F.
  EXPECT_EQ(p->color, 0x8000000Fu);
  ASSERT_EQ(p->getProperty(-7, v), kOk);
  EXPECT_EQ(v, Variant::i4(-2147483633));
  EXPECT_TRUE(failed(p->putProperty(-7, Variant("red"))));
  // The refused writes (level 5, colour "red") ran no effect, so only the three accepted DISPIDs
  // appear, in write order.
  EXPECT_EQ(p->effects, (std::vector<DispId>{30, 5, -7}));
  // A constant takes every write and keeps its value.
  EXPECT_EQ(p->putProperty(12, Variant::i2(1)), kOk);
  ASSERT_EQ(p->getProperty(12, v), kOk);
  EXPECT_EQ(v, Variant::i2(600));
}

TEST(Dispatch, NamesResolveWithoutRegardToCase) {
  auto c = std::make_shared<SampleComponent>();
  DispId id = 0;
  // "cAPTION" matches a member without regard to case, here DISPID 1; the string "4" is converted
  // to the I2 count on the write.
  ASSERT_EQ(c->getIdOfName("cAPTION", id), kOk);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(c->getIdOfName("Nope", id), kUnknownName);
  Variant v;
  ASSERT_EQ(putByName(*c, "count", Variant("4")), kOk);
  ASSERT_EQ(getByName(*c, "COUNT", v), kOk);
  EXPECT_EQ(v, Variant::i2(4));
}

TEST(Dispatch, AccessRulesAndConversions) {
  auto c = std::make_shared<SampleComponent>();
  FakeSite site;
  c->setSite(&site);
  Variant v;
  struct Case {
    const char* label;
    Status status;
  } cases[] = {
      {"range check in setter", c->putProperty(2, Variant::i2(11))},
      {"overflow converting to the declared type", c->putProperty(2, Variant::i4(70000))},
      {"type mismatch", c->putProperty(2, Variant("many"))},
      {"read-only property", c->putProperty(8, Variant::i4(1))},
      {"unknown DISPID", c->getProperty(99, v)},
      {"indexed property without index", c->getProperty(7, v)},
      {"index out of range", c->getProperty(7, 3, v)},
      {"object property given a number", c->putProperty(dispid::kFont, Variant::i2(1))},
  };
  // The statuses were computed in order while cases was built and are matched here by index; 70000
  // exceeds the I2 limit of 32767, giving kOverflow rather than the setter's range error.
  const Status expected[] = {kInvalidPropertyValue,      kOverflow,       kTypeMismatch,
                             kSetNotSupported,           kMemberNotFound, kBadParamCount,
                             kInvalidPropertyArrayIndex, kTypeMismatch};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].status, expected[i]) << cases[i].label;
  }
  EXPECT_EQ(c->count, 1) << "refused values leave the state unchanged";

  ASSERT_EQ(c->putProperty(7, 2, Variant::r8(4.5)), kOk);  // rounds half to even
  ASSERT_EQ(c->getProperty(7, 2, v), kOk);
  EXPECT_EQ(v, Variant::i2(4));
}

TEST(Dispatch, RunTimeOnlyReadsFailInDesignModeAndTheAnswerIsCached) {
  auto c = std::make_shared<SampleComponent>();
  Variant v;
  EXPECT_EQ(c->getProperty(6, v), kGetNotSupported) << "no site counts as design mode";
  FakeSite site;
  site.answers = false;
  c->setSite(&site);
  EXPECT_TRUE(c->designMode());
  EXPECT_TRUE(c->designMode());
  EXPECT_EQ(site.asked, 2) << "asked again while the site gives no answer";
  site.answers = true;
  // Once the site answers, the answer is cached: changing userMode has no effect and asked stays 3
  // until ambientChanged for UserMode drops the cached answer.
  EXPECT_FALSE(c->designMode());
  EXPECT_EQ(c->getProperty(6, v), kOk);
  EXPECT_EQ(v, Variant::i4(7));
  site.userMode = false;
  EXPECT_FALSE(c->designMode()) << "cached once answered";
  EXPECT_EQ(site.asked, 3);
  c->ambientChanged(dispid::kAmbientUserMode);
  EXPECT_TRUE(c->designMode());
  EXPECT_EQ(c->putProperty(6, Variant::i4(9)), kOk) << "writes still work";
  EXPECT_EQ(c->getProperty(6, v), kGetNotSupported);
}

TEST(Dispatch, MethodsConvertArgumentsAndUpdateByReferenceOnes) {
  auto c = std::make_shared<SampleComponent>();
  Variant result;
  std::vector<Variant> args = {Variant("1.5"), Variant::i2(2)};
  // "1.5" converts to 1.5 and adds the I2 2 to give 3.5; with one argument the result 2.5 shows
  // the left-out one counts as 1; with none the required argument is missing.
  ASSERT_EQ(c->callMethod(9, args, &result), kOk);
  EXPECT_EQ(result, Variant::r8(3.5));
  EXPECT_EQ(args[0], Variant("1.5")) << "by-value arguments are not changed";
  args.resize(1);
  ASSERT_EQ(c->callMethod(9, args, &result), kOk) << "optional argument left out";
  EXPECT_EQ(result, Variant::r8(2.5));
  args.clear();
  EXPECT_EQ(c->callMethod(9, args, &result), kBadParamCount);

  std::vector<Variant> swap = {Variant::i4(1), Variant::i4(2)};
  // Method 10 exchanges its two by-reference arguments in place, and a null result pointer is
  // accepted.
  ASSERT_EQ(c->callMethod(10, swap, nullptr), kOk);
  EXPECT_EQ(swap[0], Variant::i4(2));
  EXPECT_EQ(swap[1], Variant::i4(1));
}

TEST(Events, ListenersRunInConnectionOrderAndByReferenceChangesComeBack) {
  auto c = std::make_shared<SampleComponent>();
  std::vector<std::string> log;
  // Listeners share one argument array in connection order: the first sees 1 and leaves 11 for the
  // second, while its write to the by-value name is dropped before the second runs.
  c->connectEvents([&](Component&, const EventInfo& e, std::span<Variant> args) {
    log.push_back("first " + e.name + " " + std::to_string(args[0].i2Value()));
    args[0] = Variant::i2(static_cast<std::int16_t>(args[0].i2Value() + 10));
    args[1] = Variant("changed");  // by value: discarded
  });
  c->connectEvents([&](Component&, const EventInfo&, std::span<Variant> args) {
    log.push_back("second " + std::to_string(args[0].i2Value()) + " " + args[1].strValue());
    args[0] = Variant("22");  // converted back to the declared 16-bit type
  });
  Variant args[] = {Variant::i2(1), Variant("name")};
  c->fireEvent(1, args);
  EXPECT_EQ(log, (std::vector<std::string>{"first Changed 1", "second 11 name"}));
  EXPECT_EQ(args[0], Variant::i2(22));
  EXPECT_EQ(args[1], Variant("name"));

  // A value that does not convert is not taken.
  const ConnectionId bad = c->connectEvents(
      [](Component&, const EventInfo&, std::span<Variant> a) { a[0] = Variant("not a number"); });
  c->fireEvent(1, args);
  EXPECT_EQ(args[0], Variant::i2(22)) << "the second listener's value stands";
  c->disconnectEvents(bad);
}

TEST(Events, HandlersMayReenterAndReconnect) {
  auto c = std::make_shared<SampleComponent>();
  std::vector<std::string> log;
  ConnectionId second = 0;
  // On Ping the first listener logs before re-entering, so the nested Changed reaches both
  // listeners; disconnecting second only afterwards keeps it from ever seeing Ping.
  c->connectEvents([&](Component& src, const EventInfo& e, std::span<Variant>) {
    log.push_back("a " + e.name);
    if (e.name == "Ping") {
      // Re-enter: set a property and fire a nested event, then drop the next listener.
      EXPECT_EQ(src.putProperty(2, Variant::i2(5)), kOk);
      Variant args[] = {Variant::i2(0), Variant("")};
      src.fireEvent(1, args);
      src.disconnectEvents(second);
      c.reset();  // the host lets go while the event runs
    }
  });
  second = c->connectEvents(
      [&](Component&, const EventInfo& e, std::span<Variant>) { log.push_back("b " + e.name); });
  // The call goes through raw because the handler resets c mid-event; fireEvent has to keep the
  // component alive until it returns, and weak shows it is freed right after.
  std::weak_ptr<Component> weak = c;
  auto* raw = c.get();
  raw->fireEvent(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a Ping", "a Changed", "b Changed"}));
  EXPECT_TRUE(weak.expired()) << "released once the event returned";
}

TEST(PropertyChange, SettersMarkDirtyNotifyAndAskBeforeObjectEdits) {
  auto c = std::make_shared<SampleComponent>();
  auto sink = std::make_shared<RecordingSink>();
  const ConnectionId id = c->connectPropertyNotify(sink);
  EXPECT_FALSE(c->isDirty());
  // An accepted put marks the component dirty and notifies the sink with the property's DISPID.
  ASSERT_EQ(c->putProperty(1, Variant("x")), kOk);
  EXPECT_TRUE(c->isDirty());
  EXPECT_EQ(sink->changed, std::vector<DispId>{1});

  auto other = Font::create("Arial", 12);
  sink->allow = false;
  // A refused edit still returns kOk but changes nothing and adds no change notice, so changed
  // ends with three entries: caption, the font put and the putref.
  ASSERT_EQ(c->putProperty(dispid::kFont, Variant::object(other)), kOk);
  EXPECT_EQ(c->font->name(), "MS Sans Serif") << "refused edit changes nothing";
  EXPECT_EQ(sink->edits, std::vector<DispId>{dispid::kFont});

  sink->allow = true;
  ASSERT_EQ(c->putProperty(dispid::kFont, Variant::object(other)), kOk);
  EXPECT_NE(c->font, other) << "put stores a clone";
  EXPECT_TRUE(c->font->sameAs(*other));
  ASSERT_EQ(c->putRefProperty(dispid::kFont, Variant::object(other)), kOk);
  EXPECT_EQ(c->font, other) << "putref stores the object itself";
  EXPECT_EQ(sink->changed.back(), dispid::kFont);

  c->disconnectPropertyNotify(id);
  // After disconnecting, a change notice no longer reaches the sink, so the count stays 3.
  c->propertyChanged(kDispIdUnknown);
  EXPECT_EQ(sink->changed.size(), 3u);
}

}  // namespace
}  // namespace qvocx6
