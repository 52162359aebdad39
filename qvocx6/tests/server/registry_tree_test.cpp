// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/registry_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace qvocx6 {
namespace {

std::string framed(const std::string& body) {
  return std::string(kRegistryHeader) + "\n" + body + "end\n";
}

TEST(RegistryTree, TextRoundTripsValuesWithEscapes) {
  RegistryTree tree;
  tree.setValue("Other.Thing\\CLSID", "", "{X}");
  tree.setValue("CLSID\\{A}\\InprocServer32", "", "/opt/my \"lib\"\\x\n\ty.so");
  tree.setValue("CLSID\\{A}\\InprocServer32", "ThreadingModel", "Apartment");
  tree.createKey("CLSID\\{A}\\Control");

  const std::string text = formatRegistryText(tree);
  EXPECT_NE(text.find("@=\"/opt/my \\\"lib\\\"\\\\x\\x0A\\x09y.so\"\n"), std::string::npos) << text;
  RegistryTree read;
  ASSERT_EQ(parseRegistryText(text, read), RegistryTextError::kNone);
  EXPECT_EQ(read, tree);
  EXPECT_EQ(formatRegistryText(read), text);
  // Parents exist as keys of their own.
  EXPECT_TRUE(read.hasKey("clsid\\{a}"));
}

TEST(RegistryTree, RemovesWholeSubtreesOnlyWithoutRegardToCase) {
  RegistryTree tree;
  tree.setValue("CLSID\\{A}\\Verb\\0", "", "x");
  tree.setValue("CLSID\\{A}!", "", "neighbour sorting between");
  tree.setValue("CLSID\\{AB}", "", "longer name");
  tree.setValue("CLSID\\{B}", "", "other");

  EXPECT_TRUE(tree.removeTree("clsid\\{a}"));
  EXPECT_FALSE(tree.hasKey("CLSID\\{A}\\Verb\\0"));
  EXPECT_FALSE(tree.hasKey("CLSID\\{A}"));
  EXPECT_TRUE(tree.hasKey("CLSID\\{A}!"));
  EXPECT_TRUE(tree.hasKey("CLSID\\{AB}"));
  EXPECT_TRUE(tree.hasKey("CLSID\\{B}"));
  EXPECT_FALSE(tree.removeTree("CLSID\\{A}"));
  EXPECT_TRUE(tree.hasSubkeys("CLSID"));
  EXPECT_FALSE(tree.hasSubkeys("CLSID\\{B}"));
}

TEST(RegistryTree, RefusesTextsThatAreNotWholeRegistries) {
  const std::string whole = framed("[K]\n@=\"v\"\n");
  const struct {
    const char* name;
    std::string text;
    RegistryTextError error;
  } cases[] = {
      {"empty", "", RegistryTextError::kEmpty},
      {"foreign", "Windows Registry Editor Version 5.00\n[K]\n", RegistryTextError::kForeign},
      {"other version", "qvocx6 registry 2\nend\n", RegistryTextError::kForeign},
      {"header only, no newline", std::string(kRegistryHeader), RegistryTextError::kTruncated},
      {"cut before the end line", whole.substr(0, whole.size() - 4), RegistryTextError::kTruncated},
      {"cut inside the end line", whole.substr(0, whole.size() - 1), RegistryTextError::kTruncated},
      {"value before any key", framed("@=\"v\"\n"), RegistryTextError::kMalformed},
      {"unterminated quote", framed("[K]\n@=\"v\n"), RegistryTextError::kMalformed},
      {"bad escape", framed("[K]\n@=\"\\q\"\n"), RegistryTextError::kMalformed},
      {"short hex escape", framed("[K]\n@=\"\\x4\"\n"), RegistryTextError::kMalformed},
      {"text after value", framed("[K]\n@=\"v\" x\n"), RegistryTextError::kMalformed},
      {"empty value name", framed("[K]\n\"\"=\"v\"\n"), RegistryTextError::kMalformed},
      {"empty key component", framed("[A\\\\B]\n"), RegistryTextError::kMalformed},
      {"empty key", framed("[]\n"), RegistryTextError::kMalformed},
      {"lines after the end", whole + "[K]\n", RegistryTextError::kMalformed},
  };
  for (const auto& c : cases) {
    RegistryTree tree;
    tree.setValue("Stale", "", "x");
    EXPECT_EQ(parseRegistryText(c.text, tree), c.error) << c.name;
    EXPECT_TRUE(tree.keys().empty()) << c.name;
  }
  RegistryTree tree;
  EXPECT_EQ(parseRegistryText(framed("\n[K]\n\n\"N\"=\"\\x41\"\n"), tree),
            RegistryTextError::kNone);
  EXPECT_EQ(*tree.value("k", "n"), "A");
}

TEST(RegistryTree, DeepPathsAreCappedAndTheirTextIsBounded) {
  const auto path = [](std::size_t depth, const std::string& component) {
    std::string p = component;
    for (std::size_t i = 1; i < depth; ++i) p += "\\" + component;
    return p;
  };
  RegistryTree tree;
  EXPECT_EQ(parseRegistryText(framed("[" + path(kMaxKeyDepth + 1, "a") + "]\n"), tree),
            RegistryTextError::kTooDeep);
  EXPECT_FALSE(tree.setValue(path(kMaxKeyDepth + 1, "a"), "", "x"));
  EXPECT_TRUE(tree.empty());

  // The deepest path taken, with long names: the text repeats each parent's path, so
  // a limit stops it early instead of building all of it.
  const std::string deepest = path(kMaxKeyDepth, std::string(200, 'k'));
  ASSERT_EQ(parseRegistryText(framed("[" + deepest + "]\n@=\"v\"\n"), tree),
            RegistryTextError::kNone);
  EXPECT_EQ(*tree.value(deepest), "v");
  std::string text;
  constexpr std::size_t kLimit = 1 << 20;
  EXPECT_FALSE(formatRegistryText(tree, kLimit, text));
  EXPECT_LE(text.size(), kLimit + deepest.size() + 4);
  EXPECT_TRUE(formatRegistryText(tree, 64u << 20, text));
}

TEST(RegistryTree, ValuesKeepTheirFirstPlaceAndNameWithoutRegardToCase) {
  RegistryTree tree;
  for (int i = 0; i < 1000; ++i) tree.setValue("K", "v" + std::to_string(i), "first");
  tree.setValue("k", "V500", "second");
  tree.setValue("K", "", "default");
  const RegistryTree::Values& values = *tree.values("K");
  ASSERT_EQ(values.size(), 1001u);
  EXPECT_EQ(values[500], (std::pair<std::string, std::string>("v500", "second")));
  EXPECT_EQ(values.back().first, "");
  EXPECT_EQ(*tree.value("K", "V999"), "first");
  EXPECT_EQ(tree.value("K", "v1000"), nullptr);

  RegistryTree moved = std::move(tree);
  EXPECT_TRUE(tree.empty());  // NOLINT(bugprone-use-after-move): a moved-from tree is empty
  EXPECT_FALSE(moved.empty());
}

}  // namespace
}  // namespace qvocx6
