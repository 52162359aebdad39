// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/component_registry.h"

#include <gtest/gtest.h>

#include "qvocx6/tests/base/sample_component.h"

namespace qvocx6 {
namespace {

TEST(ComponentRegistry, FindsClassesByEveryNameAndRefusesTakenNames) {
  ComponentRegistry registry;
  const Guid id = *Guid::parse("{3B008053-905A-11D1-B4AE-444553540000}");
  int created = 0;
  // The factory counts its calls, so the test can confirm that each create runs it once.
  ASSERT_TRUE(registry.add({"Sample", "Sample.Sample.1", "Sample.Sample", id, [&] {
                              ++created;
                              return std::make_shared<testing::SampleComponent>();
                            }}));
  // The lookup is done by the short name, by both ProgIDs in any case, and by the class id in
  // lower case.
  for (const char* name :
       {"Sample", "sample.sample.1", "SAMPLE.SAMPLE", "{3b008053-905a-11d1-b4ae-444553540000}"}) {
    EXPECT_TRUE(registry.find(name)) << name;
  }
  auto a = registry.create("Sample");
  auto b = registry.create("Sample.Sample");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(created, 2);
  EXPECT_FALSE(registry.create("Other"));
  // "SAMPLE.Sample.1" matches the existing ProgID when case is ignored, so the whole class is
  // refused.
  EXPECT_FALSE(registry.add({"Other", "SAMPLE.Sample.1", "", Guid{}, nullptr}))
      << "a ProgID already taken";
  EXPECT_EQ(registry.classes().size(), 1u);
}

TEST(GuidText, ReadsAndWritesTheBracedForm) {
  // Lower-case hex digits are accepted on parsing; toString writes them in upper case.
  const auto g = Guid::parse("{0be35203-8F91-11CE-9DE3-00AA004BB851}");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->toString(), "{0BE35203-8F91-11CE-9DE3-00AA004BB851}");
  // Converting to bytes and back must give the same id.
  EXPECT_EQ(Guid::fromBytes(g->toBytes().data()), *g);
  // The bad forms are empty text, one digit short, no braces with a '+' separator, and a non-hex
  // digit.
  for (const char* bad :
       {"", "{0BE35203-8F91-11CE-9DE3-00AA004BB85}", "0BE35203+8F91-11CE-9DE3-00AA004BB851",
        "{0BE35203-8F91-11CE-9DE3-00AA004BB85G}"}) {
    EXPECT_FALSE(Guid::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace qvocx6
