// Shared by the formula drivers: reads the formula and reference files and compares a
// value with its reference to a relative tolerance.
#pragma once

#include <cmath>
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
