// SPDX-License-Identifier: LGPL-3.0-or-later
// Shared by the formula drivers: reads the formula and reference files, compares a
// value with its reference to a relative tolerance and runs the timed rounds.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

struct FormulaSet {
  std::vector<std::string> formulas;
  std::vector<double> reference;
};

inline bool loadFormulas(const char* formulaPath, const char* refPath, FormulaSet& set) {
  std::ifstream f(formulaPath), r(refPath);
  if (!f || !r) return false;
  std::string line;
  while (std::getline(f, line)) set.formulas.push_back(line);
  while (std::getline(r, line)) set.reference.push_back(std::strtod(line.c_str(), nullptr));
  return set.formulas.size() == set.reference.size();
}

inline bool agrees(double value, double reference) {
  if (!std::isfinite(reference)) return value == reference;
  return std::fabs(value - reference) <= 1e-12 * std::fabs(reference) + 1e-300;
}

// The body of a driver: usage FORMULAS REF [ROUNDS]. `eval(formula, ok)` evaluates one
// formula; a value that disagrees with its reference, or that `eval` marks not ok,
// counts as a mismatch in the first round. The best round's time is printed. With
// `mismatchesFail` any mismatch makes the exit status 1.
template <class Eval>
int runFormulaDriver(int argc, char** argv, int defaultRounds, bool mismatchesFail, Eval eval) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FORMULAS REF [ROUNDS]\n", argv[0]);
    return 2;
  }
  FormulaSet set;
  if (!loadFormulas(argv[1], argv[2], set)) {
    std::fprintf(stderr, "cannot read %s and %s as matching files\n", argv[1], argv[2]);
    return 1;
  }
  const int rounds = argc > 3 ? std::atoi(argv[3]) : defaultRounds;
  long mismatches = 0;
  double best = 1e300;
  double checksum = 0;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < set.formulas.size(); ++i) {
      bool ok = true;
      const double v = eval(set.formulas[i], ok);
      if (round == 0) {
        checksum += v;
        if (!ok || !agrees(v, set.reference[i])) ++mismatches;
      }
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (s < best) best = s;
  }
  std::printf("formulas=%zu seconds=%.4f rate=%.0f mismatches=%ld checksum=%.17g\n",
              set.formulas.size(), best, set.formulas.size() / best, mismatches, checksum);
  return mismatchesFail && mismatches != 0 ? 1 : 0;
}
