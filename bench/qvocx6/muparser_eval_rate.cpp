// Baseline: muparser parsing and evaluating each line of the formula file once, checked
// against the same reference.
// usage: qvocx6_muparser_eval_rate FORMULAS REF [ROUNDS]
#include "formula_check.h"

#include <muParser.h>

int main(int argc, char** argv) {
  return runFormulaDriver(argc, argv, 3, false, [](const std::string& formula, bool&) {
    try {
      mu::Parser parser;
      parser.SetExpr(formula);
      return parser.Eval();
    } catch (const mu::Parser::exception_type&) {
      return std::nan("");
    }
  });
}
