// SPDX-License-Identifier: LGPL-3.0-or-later
// Baseline: muparser parsing and evaluating each line of the formula file once, checked
// against the same reference. The first line of output is muparser as its users run it:
// one parser reused, `SetExpr` per formula (a fresh parse each time, as `Val` does). The
// second line constructs a new parser per formula, for comparison.
// usage: qvocx6_muparser_eval_rate FORMULAS REF [ROUNDS]
#include "bench/qvocx6/formula_check.h"

#include <muParser.h>

namespace {

double evaluate(mu::Parser& parser, const std::string& formula) {
  try {
    parser.SetExpr(formula);
    return parser.Eval();
  } catch (const mu::Parser::exception_type&) {
    return std::nan("");
  }
}

}  // namespace

int main(int argc, char** argv) {
  mu::Parser reused;
  std::printf("muparser, one parser reused: ");
  std::fflush(stdout);
  const int status = runFormulaDriver(argc, argv, 3, false, [&](const std::string& formula, bool&) {
    return evaluate(reused, formula);
  });
  if (status != 0) return status;
  std::printf("muparser, a new parser per formula: ");
  std::fflush(stdout);
  return runFormulaDriver(argc, argv, 3, false, [](const std::string& formula, bool&) {
    mu::Parser parser;
    return evaluate(parser, formula);
  });
}
