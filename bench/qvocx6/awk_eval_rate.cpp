// Evaluates every line of a formula file through the qvAwk component's Val, a fresh parse
// per line, and checks each value against the reference to 1e-12 relative.
// usage: qvocx6_awk_eval_rate FORMULAS REF [ROUNDS]
#include "awk/qv_awk.h"
#include "formula_check.h"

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
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  auto awk = std::make_shared<qvocx6::awk::QvAwk>();
  long mismatches = 0;
  double best = 1e300;
  double checksum = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < set.formulas.size(); ++i) {
      awk->setL(set.formulas[i]);
      const double v = awk->Val();
      if (round == 0) {
        checksum += v;
        if (awk->error() != 0 || !agrees(v, set.reference[i])) ++mismatches;
      }
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (s < best) best = s;
  }
  std::printf("formulas=%zu seconds=%.4f rate=%.0f mismatches=%ld checksum=%.17g\n",
              set.formulas.size(), best, set.formulas.size() / best, mismatches, checksum);
  return mismatches == 0 ? 0 : 1;
}
