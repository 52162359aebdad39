// SPDX-License-Identifier: LGPL-3.0-or-later
// A script line splits into arguments that remember which characters came from quotes,
// so a quoted "True" stays a string and a quoted '=' does not split NAME=VALUE.
#include <gtest/gtest.h>

#include "qvocx6/hosts/headless/script_line.h"

namespace qvocx6::headless {
namespace {

// This is shorthand for the "no position" value that quoteAt and equalsAt return.
constexpr std::size_t npos = std::string::npos;

// One '"' per character that came from quotes, '.' for the others.
std::string quoteMarks(const ScriptToken& t) {
  // For example, the token from a"b c"d gives .""". because only b, the space and c were quoted.
  std::string marks;
  for (const bool q : t.quoted) marks += q ? '"' : '.';
  return marks;
}

std::vector<ScriptToken> tokens(const std::string& line) {
  std::vector<ScriptToken> out;
  std::string error;
  // The check is EXPECT rather than ASSERT, so a failed split still returns whatever tokens were
  // collected, and the message shows the tokenizer's error.
  EXPECT_TRUE(tokenizeLine(line, out, error)) << line << ": " << error;
  return out;
}

TEST(ScriptLine, SplitsArgumentsAndMarksQuotedCharacters) {
  struct Token {
    std::string text, quotes;
    std::size_t quoteAt;
  };
  const struct {
    std::string line;
    std::vector<Token> expected;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"  set\tA.X   7 ", {{"set", "...", npos}, {"A.X", "...", npos}, {"7", ".", npos}}},
      {R"("")", {{"", "", 0}}},
      {R"(a"b c"d)", {{"ab cd", R"(.""".)", 1}}},
      {R"(x="1""2")", {{"x=12", R"(.."")", 2}}},
      {R"("\"\\\t\r\n")", {{"\"\\\t\r\n", R"(""""")", 0}}},
  };
  // quoteAt is the index of the first quoted character, or npos. A bare "" still yields one empty
  // token with quoteAt 0, and x="1""2" gives x=12 with quoteAt 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::vector<ScriptToken> got = tokens(c.line);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.expected[i].text);
      EXPECT_EQ(quoteMarks(got[i]), c.expected[i].quotes);
      EXPECT_EQ(got[i].quoteAt, c.expected[i].quoteAt);
    }
  }
}

TEST(ScriptLine, RefusesUnclosedQuotesAndUnknownEscapes) {
  const struct {
    std::string line, error;
  } cases[] = {
      {R"(echo "open)", "unterminated quote"},
      {R"(echo "ends in \)", "unterminated quote"},
      {R"(echo "ok" "x\q")", "unknown escape \\q"},
  };
  // A line that fails gives its error text; an unterminated quote is caught even when a backslash
  // is the last character.
  for (const auto& c : cases) {
    std::vector<ScriptToken> out;
    std::string error;
    EXPECT_FALSE(tokenizeLine(c.line, out, error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

TEST(ScriptLine, FindsUnquotedEqualsAndWhollyQuotedValues) {
  const struct {
    std::string arg;
    std::size_t equalsAt;
    bool valueQuoted;  // quotedFrom just past the '=' (or from 0 when there is none)
  } cases[] = {
      {R"(Caption="")", 7, true},
      {R"(Caption="True")", 7, true},
      {"Caption=True", 7, false},
      {R"(Caption="x"y)", 7, false},
      {R"("a=b"=c)", 3, false},
      {R"("a=b")", npos, true},
      {R"(a"b")", npos, false},
  };
  // equalsAt ignores '=' inside quotes: "a=b"=c gives the text a=b=c, and its first unquoted '='
  // is at index 3. quotedFrom holds when every character from that index on was quoted, so the
  // empty value of Caption="" counts as quoted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    const std::vector<ScriptToken> got = tokens(c.arg);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].equalsAt(), c.equalsAt);
    EXPECT_EQ(got[0].quotedFrom(c.equalsAt == npos ? 0 : c.equalsAt + 1), c.valueQuoted);
  }
}

TEST(ScriptLine, ReadsValuesAsTheirType) {
  const struct {
    std::string text;
    bool quoted;
    Variant expected;
  } cases[] = {
      {"True", true, Variant(std::string("True"))},
      {"", true, Variant(std::string())},
      {"true", false, Variant::boolean(true)},
      {"FALSE", false, Variant::boolean(false)},
      {"nothing", false, Variant::object(nullptr)},
      {"Empty", false, Variant()},
      {"+12", false, Variant::i4(12)},
      {"-2147483648", false, Variant::i4(-2147483647 - 1)},
      {"2147483648", false, Variant::r8(2147483648.0)},
      {"9.75", false, Variant::r8(9.75)},
      {"1e3", false, Variant::r8(1000.0)},
      {"", false, Variant(std::string())},
      {"+", false, Variant(std::string("+"))},
      {"12px", false, Variant(std::string("12px"))},
  };
  // Quoted text always stays a string. Unquoted words are matched without regard to case.
  // 2147483648 does not fit 32 bits, so it becomes a double, while -2147483648 still fits.
  // Non-numbers such as + or 12px stay strings.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + (c.quoted ? " quoted" : ""));
    EXPECT_TRUE(parseValue(c.text, c.quoted) == c.expected);
  }
}

TEST(ScriptLine, SplitsMemberTargets) {
  const struct {
    std::string text;
    bool ok;
    std::string obj, member, index;
    bool indexed;
  } cases[] = {
      {"A.Caption", true, "A", "Caption", "", false},
      {"List.Item(3)", true, "List", "Item", "3", true},
      {"List.Item()", true, "List", "Item", "", true},
      {"Caption", false, "", "", "", false},
      {".Caption", false, "", "", "", false},
      {"A.", false, "", "", "", false},
      {"A.Item(3", false, "", "", "", false},
      {"A.(3)", false, "", "", "", false},
  };
  // An object and a member must sit on either side of the '.', with an optional index in
  // parentheses; () sets indexed with an empty index. On failure the outputs are not checked.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string obj, member, index;
    bool indexed = false;
    ASSERT_EQ(splitTarget(c.text, obj, member, index, indexed), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(obj, c.obj);
    EXPECT_EQ(member, c.member);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(indexed, c.indexed);
  }
}

}  // namespace
}  // namespace qvocx6::headless
