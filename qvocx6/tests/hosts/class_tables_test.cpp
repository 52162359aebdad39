// SPDX-License-Identifier: LGPL-3.0-or-later
// The class tables of the three components: what each row declares (saved, shown in a
// designer, help) agrees with the save list and with the access rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "qvocx6/awk/qv_awk.h"
#include "qvocx6/elastic/qv_elastic.h"
#include "qvocx6/indextab/qv_index_tab.h"

namespace qvocx6 {
namespace {

struct Table {
  const char* label;
  const ClassInfo& info;
};

const Table kTables[] = {
    {"elastic", elastic::QvElastic::classTable()},
    {"index tab", indextab::QvIndexTab::classTable()},
    {"awk", awk::QvAwk::classTable()},
};

TEST(ClassTables, SavedRowsAndTheSaveListAgree) {
  for (const Table& t : kTables) {
    const auto& map = t.info.propertyMap();
    for (const PropertyMapEntry& e : map) {
      const MemberInfo* m = t.info.findMember(e.id);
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
      EXPECT_EQ(m.flags & kReadWrite, kReadWrite) << t.label << ": " << m.name;
      EXPECT_FALSE(m.flags & (kRunTimeOnly | kHidden)) << t.label << ": " << m.name;
      EXPECT_FALSE(m.isMethod || m.indexed) << t.label << ": " << m.name;
    }
  }
}

TEST(ClassTables, EveryRowIsFoundByItsIdAndItsName) {
  for (const Table& t : kTables) {
    for (const MemberInfo& m : t.info.members()) {
      EXPECT_EQ(t.info.findMember(m.id), &m) << t.label << ": " << m.name;
      EXPECT_EQ(t.info.findMember(m.name), &m) << t.label << ": " << m.name;
    }
  }
}

// The elastic's help strings are part of its interface: every member and event a user
// browses has one, with the type library's text.
TEST(ClassTables, ElasticHelpStrings) {
  const ClassInfo& info = elastic::QvElastic::classTable();
  for (const MemberInfo& m : info.members()) {
    if (!(m.flags & kHidden)) {
      EXPECT_FALSE(m.help.empty()) << m.name;
    }
  }
  for (const EventInfo& e : info.events()) EXPECT_FALSE(e.help.empty()) << e.name;
  EXPECT_EQ(info.helpString("freezeelastics"),
            "Temporarily disables the automatic alignment feature for all Elastics on all forms.");
  EXPECT_EQ(info.helpString("Splitter"),
            "Returns or sets whether the control acts as a splitter (AutoSizeChildren must be set "
            "to uneven).");
}

}  // namespace
}  // namespace qvocx6
