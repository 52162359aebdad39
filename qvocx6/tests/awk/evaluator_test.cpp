// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/evaluator.h"

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/awk/math_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace qvocx6::awk {
namespace {

// The host's side of a test: a few known variables, and a record of every name asked.
struct Host {
  // The evaluator passes the host whole stretches of text such as "Max(a, b)", "rate[2]" and
  // "a.b", so these are keys here. "Sqr" is also a variable, yet "Sqr(16)" still calls the
  // function: a function name counts only when "(" follows it directly.
  std::map<std::string, double> known{{"x", 3},         {"Sqr", 5}, {"Max(a, b)", 10},
                                      {"rate[2]", 0.5}, {"a.b", 7}, {"\xC3\xA9t\xC3\xA9", 2}};
  // Every name the evaluator asks for is appended here in order, repeats and failed lookups
  // included, so tests can check how often and in what order lookups happen.
  std::vector<std::string> asked;
  // Returning false leaves value unchanged; the table expects the evaluator to report code 7 in
  // that case (see "y+1").
  bool operator()(std::string_view name, double& value) {
    asked.emplace_back(name);
    const auto it = known.find(std::string(name));
    if (it == known.end()) return false;
    value = it->second;
    return true;
  }
};

// An error of 0 means success. Every failing row pairs its nonzero code with a value of 0, so the
// value is checked on failures too.
struct FormulaCase {
  const char* formula;
  double value;
  int error;
};

class FormulaTest : public ::testing::TestWithParam<FormulaCase> {};

// The error is compared before the value, and EXPECT_DOUBLE_EQ allows a few units in the last
// place, so "0.1+0.2" matches the same sum computed in double.
TEST_P(FormulaTest, GivesValueOrErrorCode) {
  const FormulaCase& c = GetParam();
  Host host;
  const Evaluation r = evaluate(c.formula, VariableLookup(host));
  EXPECT_EQ(r.error, c.error) << c.formula;
  EXPECT_DOUBLE_EQ(r.value, c.value) << c.formula;
}

// Expected values are read as follows. "2^3^2" is 64, so ^ groups from the left as (2^3)^2. "-2^2"
// is 4, so a leading sign binds tighter than ^. "-7 % 3" is -1, so the remainder keeps the
// dividend's sign. The backslash division truncates toward zero. Truth is -1, and "2 & 3" is -1,
// so & and | are logical. "Int(4294967298.5)" is 2 because Int wraps through 32 bits: 4294967298 -
// 2^32 = 2. "-Sqr(4)" and "--1" fail, while "-(Sqr(4))" passes, so a sign may precede neither a
// function nor another sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FormulaTest,
    ::testing::Values(
        // levels, precedence and associativity
        FormulaCase{"1+2*3", 7, 0}, FormulaCase{"(1+2)*3", 9, 0}, FormulaCase{"2^3^2", 64, 0},
        FormulaCase{"-2^2", 4, 0}, FormulaCase{"2^-1", 0.5, 0}, FormulaCase{"10-4-3", 3, 0},
        FormulaCase{"+5", 5, 0}, FormulaCase{" \t1 +\r\n2 ", 3, 0},
        // multiplicative
        FormulaCase{"7 % 3", 1, 0}, FormulaCase{"-7 % 3", -1, 0}, FormulaCase{"7 \\ 2", 3, 0},
        FormulaCase{"-7 \\ 2", -3, 0}, FormulaCase{"7/2", 3.5, 0}, FormulaCase{"1/0", 0, 9},
        FormulaCase{"1%0", 0, 9}, FormulaCase{"1\\0", 0, 9}, FormulaCase{"1/(2-2)+Sqr(-1)", 0, 9},
        // comparisons and logic: truth is -1
        FormulaCase{"3 > 2", -1, 0}, FormulaCase{"3 >= 3", -1, 0}, FormulaCase{"1 <> 1", 0, 0},
        FormulaCase{"2 <> 1", -1, 0}, FormulaCase{"1 < 2", -1, 0}, FormulaCase{"2 <= 1", 0, 0},
        FormulaCase{"1 = 1 = -1", -1, 0}, FormulaCase{"1 < 2 < 3", -1, 0},
        FormulaCase{"1 & 0 | 1", -1, 0}, FormulaCase{"2 & 3", -1, 0}, FormulaCase{"0 | 0", 0, 0},
        FormulaCase{"1+1 = 2 & 3 > 2", -1, 0},
        // numbers
        FormulaCase{".5+3.", 3.5, 0}, FormulaCase{".", 0, 0}, FormulaCase{"1.2.3", 0, 6},
        FormulaCase{"0.1+0.2", 0.1 + 0.2, 0},
        FormulaCase{"12345678901234567890", 12345678901234567890.0, 0}, FormulaCase{"1e5", 0, 7},
        FormulaCase{"0.0000000000000000000000000000000000000000000000000000000000000000000000"
                    "0000000000000000000000000000000000000000000000000000000000000000000000"
                    "0000000000000000000000000000000000000000000000000000000000000000000000"
                    "0000000000000000000000000000000000000000000000000000000000000000000000"
                    "0000000000000000000000000000000000000000000000000000000000000000000001+1",
                    1, 0},
        // functions: case-blind, only before "("
        FormulaCase{"sqr(16)", 4, 0}, FormulaCase{"SQR(16)", 4, 0}, FormulaCase{"Sqr(16)^2", 16, 0},
        FormulaCase{"Abs(-3)", 3, 0}, FormulaCase{"Sin(0)", 0, 0}, FormulaCase{"Cos(0)", 1, 0},
        FormulaCase{"Tan(0)", 0, 0}, FormulaCase{"Atn(1)*4", 3.14159265358979323846, 0},
        FormulaCase{"Log(1)", 0, 0}, FormulaCase{"Exp(0)", 1, 0}, FormulaCase{"Log10(1000)", 3, 0},
        FormulaCase{"Int(-2.5)", -2, 0}, FormulaCase{"Frac(-2.5)", -0.5, 0},
        FormulaCase{"Floor(-2.5)", -3, 0}, FormulaCase{"Ceil(-2.5)", -2, 0},
        FormulaCase{"Int(4294967298.5)", 2, 0}, FormulaCase{"-(Sqr(4))", -2, 0},
        FormulaCase{"-Sqr(4)", 0, 6}, FormulaCase{"--1", 0, 6},
        // variables
        FormulaCase{"x*x", 9, 0}, FormulaCase{"Max(a, b)+1", 11, 0}, FormulaCase{"rate[2]*4", 2, 0},
        FormulaCase{"a.b", 7, 0}, FormulaCase{"\xC3\xA9t\xC3\xA9+1", 3, 0},
        FormulaCase{"Sqr (16)", 0, 8}, FormulaCase{"y+1", 0, 7}, FormulaCase{"2 x", 0, 6},
        // structure errors
        FormulaCase{"(1+2", 0, 8}, FormulaCase{"1+2)", 0, 8}, FormulaCase{"2 3", 0, 6},
        FormulaCase{"#1", 0, 7}, FormulaCase{"1+#", 0, 7}, FormulaCase{"-", 0, 6},
        FormulaCase{"   ", 0, 6}, FormulaCase{"1+", 0, 6}, FormulaCase{"()", 0, 6},
        FormulaCase{"Sqr(4", 0, 8}, FormulaCase{"$1", 0, 7}, FormulaCase{"1 Sqr(4)", 0, 6},
        // maths errors
        FormulaCase{"Log(0)", 0, 11}, FormulaCase{"Log10(0)", 0, 11}, FormulaCase{"Log(-1)", 0, 10},
        FormulaCase{"Sqr(-1)", 0, 10}, FormulaCase{"(-8)^0.5", 0, 10},
        FormulaCase{"(-8)^1.5", 0, 10}, FormulaCase{"(-2)^3", -8, 0},
        FormulaCase{"(-2)^-2", 0.25, 0}, FormulaCase{"0^-1", 0, 11},
        FormulaCase{"Exp(1000)", 0, 12}, FormulaCase{"10^400", 0, 12},
        FormulaCase{"Exp(-1000)", 0, 15}, FormulaCase{"0.5^2000", 0, 15},
        FormulaCase{"Sin(20000000000000000)", 0, 14}, FormulaCase{"Cos(20000000000000000)", 0, 14},
        FormulaCase{"(Sqr(-1)+2)", 0, 10}, FormulaCase{"2^0.5", 1.4142135623730951, 0},
        FormulaCase{"2^10", 1024, 0}));

// Each occurrence of a name costs one lookup and nothing is cached: "x" is asked twice, giving
// 3*3+10 = 19.
TEST(EvaluatorTest, FiresOneLookupPerOccurrenceInTextOrder) {
  Host host;
  EXPECT_EQ(evaluate("x*x+Max(a, b)", VariableLookup(host)).value, 19);
  EXPECT_EQ(host.asked, (std::vector<std::string>{"x", "x", "Max(a, b)"}));

  Host unanswered;
  unanswered.known.clear();
  // The first unanswered name ends the evaluation, which is why "x" is asked only once here, not
  // twice.
  EXPECT_EQ(evaluate("x*x", VariableLookup(unanswered)).error, aerBadToken);
  EXPECT_EQ(unanswered.asked, std::vector<std::string>{"x"});
}

// 256 nested pairs of parentheses evaluate to 1, but a 257th pair is a syntax error. A run of
// 100,000 opening parentheses also ends as a syntax error, so the depth bound is checked while
// parsing, before any stack grows that deep.
TEST(EvaluatorTest, NestingIsBounded) {
  const std::string deep = std::string(256, '(') + "1" + std::string(256, ')');
  EXPECT_EQ(evaluate(deep).value, 1);
  EXPECT_EQ(evaluate("(" + deep + ")").error, aerSyntax);
  EXPECT_EQ(evaluate(std::string(100000, '(')).error, aerSyntax);
}

// Without a lookup every name fails as a bad token, the same code an unanswered lookup gives.
TEST(EvaluatorTest, NoLookupMeansBadToken) {
  EXPECT_EQ(evaluate("x").error, aerBadToken);
}

// Once a name starts, its stretch takes in parentheses, commas and blanks to the end of the text.
// The unbalanced "f(1, (2)" therefore reaches the host as one name instead of failing as a
// parenthesis error.
TEST(EvaluatorTest, NameStretchRunsToTheEndOfTheText) {
  Host host;
  evaluate("f(1, (2)", VariableLookup(host));
  EXPECT_EQ(host.asked, std::vector<std::string>{"f(1, (2)"});
}

TEST(EvaluatorTest, NestedEvaluationKeepsTheOuterErrorState) {
  // A lookup that evaluates a failing formula of its own must not disturb the outer one.
  int inner = 0;
  // The lookup evaluates a failing formula of its own while the outer evaluation is suspended.
  // Outer state is shared across the nesting, so the inner failure must not leak out; the outer
  // result 2*3 = 6 with error 0 proves it does not.
  auto lookup = [&](std::string_view, double& value) {
    inner = evaluate("1/0").error;
    value = 2;
    return true;
  };
  const Evaluation r = evaluate("v*3", VariableLookup(lookup));
  EXPECT_EQ(inner, aerDivBy0);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.value, 6);
}

// The math error classes map onto codes 0 and 10 to 15 in declaration order, the same codes the
// table expects from Log(-1), Log(0), Exp(1000), Sin of a huge argument and Exp(-1000).
TEST(MathFunctionsTest, EveryClassHasItsCode) {
  const std::pair<MathError, int> codes[] = {
      {MathError::none, 0},      {MathError::domain, 10},      {MathError::singularity, 11},
      {MathError::overflow, 12}, {MathError::partialLoss, 13}, {MathError::totalLoss, 14},
      {MathError::underflow, 15}};
  for (auto [e, code] : codes) EXPECT_EQ(awkErrorCode(e), code);
}

TEST(MathFunctionsTest, NonFiniteArguments) {
  // HUGE_VAL is positive infinity on IEEE platforms, so each call below gets a non-finite
  // argument.
  const double inf = HUGE_VAL;
  EXPECT_EQ(applyFunction(MathFunction::Sin, inf).error, MathError::domain);
  EXPECT_EQ(applyFunction(MathFunction::Int, inf).error, MathError::domain);
  EXPECT_EQ(applyFunction(MathFunction::Exp, -inf).error, MathError::none);
  EXPECT_EQ(libraryPower(inf, 2.5).error, MathError::none);
  // -2147483649 lies one below the 32-bit minimum and wraps modulo 2^32: -2147483649 + 4294967296
  // = 2147483647.
  EXPECT_EQ(truncateToInt32(-2147483649.0), 2147483647.0);
}

}  // namespace
}  // namespace qvocx6::awk
