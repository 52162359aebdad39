// SPDX-License-Identifier: LGPL-3.0-or-later
// Evaluates every line of a formula file through the qvAwk component's Val, a fresh parse
// per line, and checks each value against the reference to 1e-12 relative.
// usage: qvocx6_awk_eval_rate FORMULAS REF [ROUNDS]
#include "bench/qvocx6/formula_check.h"
#include "qvocx6/awk/qv_awk.h"

int main(int argc, char** argv) {
  auto awk = std::make_shared<qvocx6::awk::QvAwk>();
  return runFormulaDriver(argc, argv, 5, true, [&](const std::string& formula, bool& ok) {
    awk->setL(formula);
    const double v = awk->Val();
    ok = awk->error() == 0;
    return v;
  });
}
