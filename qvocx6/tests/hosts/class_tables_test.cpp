// SPDX-License-Identifier: LGPL-3.0-or-later
// The class tables of the three components: what each row declares (saved, shown in a
// designer, help) agrees with the save list and with the access rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "qvocx6/awk/qv_awk.h"
#include "qvocx6/elastic/qv_elastic.h"
#include "qvocx6/indextab/qv_index_tab.h"

namespace qvocx6 {
namespace {

// Pairs a label for failure messages with a reference to a component's static class table.
struct Table {
  const char* label;
  const ClassInfo& info;
};

const Table kTables[] = {
    {"elastic", elastic::QvElastic::classTable()},
    {"index tab", indextab::QvIndexTab::classTable()},
    {"awk", awk::QvAwk::classTable()},
};

// Checks both directions: each saved-list entry names a persisted property, and each persisted
// member appears in the saved list.
TEST(ClassTables, SavedRowsAndTheSaveListAgree) {
  for (const Table& t : kTables) {
    const auto& map = t.info.propertyMap();
    for (const PropertyMapEntry& e : map) {
      const MemberInfo* m = t.info.findMember(e.id);
      // ASSERT, so m is never dereferenced when the lookup fails.
      ASSERT_NE(m, nullptr) << t.label << ": " << e.name;
      EXPECT_FALSE(m->isMethod) << t.label << ": " << e.name;
      EXPECT_TRUE(m->flags & kPersisted) << t.label << ": " << e.name << " is saved";
    }
    for (const MemberInfo& m : t.info.members()) {
      if (!(m.flags & kPersisted)) continue;
      const bool listed = std::any_of(map.begin(), map.end(),
                                      [&](const PropertyMapEntry& e) { return e.id == m.id; });
      EXPECT_TRUE(listed) << t.label << ": " << m.name << " is marked saved";
    }
  }
}

TEST(ClassTables, DesignableRowsCanBeSetInTheDesigner) {
  for (const Table& t : kTables) {
    for (const MemberInfo& m : t.info.members()) {
      if (!(m.flags & kDesignable)) continue;
      // Comparing with kReadWrite itself requires every bit of it, not just one.
      EXPECT_EQ(m.flags & kReadWrite, kReadWrite) << t.label << ": " << m.name;
      EXPECT_FALSE(m.flags & (kRunTimeOnly | kHidden)) << t.label << ": " << m.name;
      // A designable row must be a plain property; methods and indexed members cannot be set in a
      // designer.
      EXPECT_FALSE(m.isMethod || m.indexed) << t.label << ": " << m.name;
    }
  }
}

TEST(ClassTables, EveryRowIsFoundByItsIdAndItsName) {
  for (const Table& t : kTables) {
    for (const MemberInfo& m : t.info.members()) {
      // Pointer equality for both lookups means no two rows share an id or a name, since a
      // duplicate would find the other row.
      EXPECT_EQ(t.info.findMember(m.id), &m) << t.label << ": " << m.name;
      EXPECT_EQ(t.info.findMember(m.name), &m) << t.label << ": " << m.name;
    }
  }
}

// Help strings are part of each component's interface (the type library's text, the
// widgets' reference, the designer's tooltips): every member and event a user browses
// has one, a single sentence.
void expectOneSentence(std::string_view label, const std::string& name, std::string_view help) {
  // ASSERT returns from the helper, so front() and back() are never reached on an empty string.
  ASSERT_FALSE(help.empty()) << label << ": " << name << " has no help string";
  EXPECT_TRUE(help.front() >= 'A' && help.front() <= 'Z') << label << ": " << name;
  EXPECT_EQ(help.back(), '.') << label << ": " << name;
  EXPECT_EQ(help.find('\n'), std::string_view::npos) << label << ": " << name;
  // Two spaces after a period mark a second sentence; a single space after a period is not
  // checked.
  EXPECT_EQ(help.find(".  "), std::string_view::npos) << label << ": " << name;
}

TEST(ClassTables, EveryBrowsedMemberAndEventHasHelp) {
  for (const Table& t : kTables) {
    for (const MemberInfo& m : t.info.members()) {
      // Hidden members are skipped; every event is checked.
      if (!(m.flags & kHidden)) expectOneSentence(t.label, m.name, m.help);
    }
    for (const EventInfo& e : t.info.events()) expectOneSentence(t.label, e.name, e.help);
  }
}

// Where the interface fixes a text, it is kept exactly; the others are spot-checked on
// members whose text says what a caller must know (lookups ignore case).
TEST(ClassTables, HelpStringsKeepTheirTexts) {
  struct Case {
    const ClassInfo& info;
    std::string_view name;
    std::string_view help;
  };
  const ClassInfo& elastic = elastic::QvElastic::classTable();
  const ClassInfo& tab = indextab::QvIndexTab::classTable();
  const ClassInfo& awk = awk::QvAwk::classTable();
  // Lower-case names such as "freezeelastics" and "switch" exercise the case-insensitive lookup.
  const Case cases[] = {
      {elastic, "freezeelastics",
       "Temporarily disables the automatic alignment feature for all Elastics on all forms."},
      {elastic, "Splitter",
       "Returns or sets whether the control acts as a splitter (AutoSizeChildren must be set "
       "to uneven)."},
      {tab, "Caption", "Returns or sets the captions of all tabs, separated by '|'."},
      {tab, "TabCaption",
       "Returns or sets the caption of a tab; setting it to an empty string removes the tab."},
      {tab, "switch",
       "Fired before the current tab changes; the handler may cancel the change or choose "
       "another tab."},
      {tab, "FontBold", "Returns or sets whether the font is bold."},
      {tab, "Click", "Fired after the current tab has changed."},
      {elastic, "Click",
       "Fired when the user presses and releases a mouse button over the control."},
      {awk, "F",
       "Returns or sets a field of the current line by its number; field 0 is the whole line."},
      {awk, "RN", "Returns the number of the current line, counting from 0."},
      {awk, "Variable",
       "Fired when Val meets a name it does not know, so the handler can supply its value."},
      {awk, "AboutBox", "Shows the about box of the control."},
  };
  // helpString is compared whole, so any change of wording fails.
  for (const Case& c : cases) EXPECT_EQ(c.info.helpString(c.name), c.help) << c.name;
}

}  // namespace
}  // namespace qvocx6
