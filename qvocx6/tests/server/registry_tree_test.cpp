// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/registry_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace qvocx6 {
namespace {

// Puts the body between the header line and a closing "end" line, which is the frame
// parseRegistryText needs before it accepts a text as whole. The header gets its own newline, so
// each body line must end with one.
std::string framed(const std::string& body) {
  return std::string(kRegistryHeader) + "\n" + body + "end\n";
}

// A write followed by a read must keep escaped values intact. A quote is written as \", a
// backslash as \\, and control characters as two-digit hex escapes, so "\n\t" in the value comes
// out as \x0A\x09.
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
  // The tree read back must equal the tree written, and writing it again must give the same bytes,
  // so each tree has exactly one text form.
  EXPECT_EQ(read, tree);
  EXPECT_EQ(formatRegistryText(read), text);
  // Parents exist as keys of their own.
  EXPECT_TRUE(read.hasKey("clsid\\{a}"));
}

// Key lookups ignore case, so "clsid\\{a}" removes {A} and everything below it. {A}! and {AB}
// begin with the same characters and, as the value text says, sort next to it, yet both must
// survive: removal matches whole path components, not a string prefix.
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
  // With the subtree gone there is nothing left to remove, so a second removal reports false.
  EXPECT_FALSE(tree.removeTree("CLSID\\{A}"));
  // CLSID still has children, while {B} never had any.
  EXPECT_TRUE(tree.hasSubkeys("CLSID"));
  EXPECT_FALSE(tree.hasSubkeys("CLSID\\{B}"));
}

// Each case starts from a tree holding a stale value, and every refused parse must leave no keys,
// so a failed read never leaves a partial or earlier result. A text missing its final "end\n", or
// cut inside it, counts as truncated; text after the end line counts as malformed.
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
  // Blank lines are skipped, and key and value names are matched without regard to case. Here
  // "[K]" and "N" are found as "k" and "n", and \x41 reads as "A".
  RegistryTree tree;
  EXPECT_EQ(parseRegistryText(framed("\n[K]\n\n\"N\"=\"\\x41\"\n"), tree),
            RegistryTextError::kNone);
  EXPECT_EQ(*tree.value("k", "n"), "A");
}

// Growth on hostile texts, by count. A key path as deep as is taken, with long names,
// is written back at the length it was read: the parents it implies are not written
// each with its whole path again (which made a 16 KB file write 64 MB).
TEST(RegistryTree, DeepPathsAreCappedAndWrittenBackAtTheirOwnLength) {
  // Joins `depth` copies of the component with backslashes; for example path(3, "a") gives a\a\a.
  const auto path = [](std::size_t depth, const std::string& component) {
    std::string p = component;
    for (std::size_t i = 1; i < depth; ++i) p += "\\" + component;
    return p;
  };
  RegistryTree tree;
  // One component past kMaxKeyDepth is refused, both by the parser as kTooDeep and by setValue.
  // The tree stays empty.
  EXPECT_EQ(parseRegistryText(framed("[" + path(kMaxKeyDepth + 1, "a") + "]\n"), tree),
            RegistryTextError::kTooDeep);
  EXPECT_FALSE(tree.setValue(path(kMaxKeyDepth + 1, "a"), "", "x"));
  EXPECT_TRUE(tree.empty());

  // The components are 200 characters long and the path reaches the deepest allowed level. The
  // middle key also carries a value, so a written-back text has to keep it as an explicit key.
  const std::string name(200, 'k');
  const std::string deepest = path(kMaxKeyDepth, name);
  const std::string middle = path(kMaxKeyDepth / 2, name);
  const std::string text = framed("[" + middle + "]\n@=\"m\"\n[" + deepest + "]\n@=\"v\"\n");
  ASSERT_EQ(parseRegistryText(text, tree), RegistryTextError::kNone);
  const std::string written = formatRegistryText(tree);
  // A blank line before each key written and before the end line.
  EXPECT_LE(written.size(), text.size() + 3);
  RegistryTree read;
  ASSERT_EQ(parseRegistryText(written, read), RegistryTextError::kNone);
  EXPECT_EQ(read, tree);
  EXPECT_TRUE(read.hasKey(path(3, name)));  // implied parents are keys all the same
  EXPECT_EQ(*read.value(middle), "m");

  // The limit still stops a long text part way.
  RegistryTree wide;
  // 10000 keys each hold a 200-character value. Under a 64 KiB limit the write must fail and stop
  // within about one entry past the limit; under 64 MiB it must succeed.
  for (int i = 0; i < 10000; ++i) wide.setValue("K" + std::to_string(i), "", name);
  std::string out;
  constexpr std::size_t kLimit = 1 << 16;
  EXPECT_FALSE(formatRegistryText(wide, kLimit, out));
  EXPECT_LE(out.size(), kLimit + name.size() + 16);
  EXPECT_TRUE(formatRegistryText(wide, 64u << 20, out));
}

// n values under one key compare O(log n) names each, to set and to read; a scan per
// value (which took over 20 s for 120,000) compares n^2 / 2.
TEST(RegistryTree, ValuesUnderOneKeyCompareLogarithmicallyManyNames) {
  // While n values are parsed, the comparisons counted by registryValueNameComparisons must stay
  // under 2·n·log2 n. For n = 30000 that bound is about 2 × 30000 × 14.87 ≈ 892,000.
  for (const std::size_t n : {30000u, 120000u}) {
    std::string body = "[K]\n";
    for (std::size_t i = 0; i < n; ++i) body += "\"v" + std::to_string(i) + "\"=\"x\"\n";
    const std::string text = framed(body);
    const double bound = 2.0 * static_cast<double>(n) * std::log2(static_cast<double>(n));
    RegistryTree tree;
    std::size_t before = registryValueNameComparisons();
    ASSERT_EQ(parseRegistryText(text, tree), RegistryTextError::kNone);
    EXPECT_LE(static_cast<double>(registryValueNameComparisons() - before), bound) << n;
    before = registryValueNameComparisons();
    // Every 97th value is looked up with an upper-case name. These lookups must cost no more than
    // a 97th of the bound plus 64.
    for (std::size_t i = 0; i < n; i += 97)
      ASSERT_NE(tree.value("k", "V" + std::to_string(i)), nullptr);
    EXPECT_LE(static_cast<double>(registryValueNameComparisons() - before), bound / 97 + 64) << n;
    // The written text is two bytes longer than the text read: a blank line before the key and one
    // before the end line.
    EXPECT_EQ(formatRegistryText(tree).size(), text.size() + 2);
  }
}

// Setting "V500" under "k" replaces the value of "v500" in place. The entry keeps index 500 and
// its first-written name "v500". The default value, set last, is appended at the end.
TEST(RegistryTree, ValuesKeepTheirFirstPlaceAndNameWithoutRegardToCase) {
  RegistryTree tree;
  for (int i = 0; i < 1000; ++i) tree.setValue("K", "v" + std::to_string(i), "first");
  tree.setValue("k", "V500", "second");
  tree.setValue("K", "", "default");
  const RegistryTree::Values& values = *tree.values("K");
  ASSERT_EQ(values.size(), 1001u);
  EXPECT_EQ(values[500], (std::pair<std::string, std::string>("v500", "second")));
  EXPECT_EQ(values.back().first, "");
  // Lookup ignores case, so "V999" finds "v999"; a name that was never set returns nullptr.
  EXPECT_EQ(*tree.value("K", "V999"), "first");
  EXPECT_EQ(tree.value("K", "v1000"), nullptr);

  RegistryTree moved = std::move(tree);
  EXPECT_TRUE(tree.empty());  // NOLINT(bugprone-use-after-move): a moved-from tree is empty
  EXPECT_FALSE(moved.empty());
}

}  // namespace
}  // namespace qvocx6
