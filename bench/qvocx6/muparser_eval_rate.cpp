// Baseline: muparser parsing and evaluating each line of the formula file once, checked
// against the same reference.
// usage: qvocx6_muparser_eval_rate FORMULAS REF [ROUNDS]
#include "formula_check.h"

#include <muParser.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FORMULAS REF [ROUNDS]\n", argv[0]);
    return 2;
  }
  FormulaSet set;
  if (!loadFormulas(argv[1], argv[2], set)) {
    std::fprintf(stderr, "cannot read %s and %s as matching files\n", argv[1], argv[2]);
    return 1;
  }
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  long mismatches = 0;
  double best = 1e300;
  double checksum = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < set.formulas.size(); ++i) {
      double v = 0;
      try {
        mu::Parser parser;
        parser.SetExpr(set.formulas[i]);
        v = parser.Eval();
      } catch (const mu::Parser::exception_type&) {
        v = std::nan("");
      }
      if (round == 0) {
        checksum += v;
        if (!agrees(v, set.reference[i])) ++mismatches;
      }
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (s < best) best = s;
  }
  std::printf("formulas=%zu seconds=%.4f rate=%.0f mismatches=%ld checksum=%.17g\n",
              set.formulas.size(), best, set.formulas.size() / best, mismatches, checksum);
  return 0;
}
