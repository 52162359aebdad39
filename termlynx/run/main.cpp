// SPDX-License-Identifier: GPL-3.0-or-later
// termlynx-run: drives the keyword-research window headless from a scenario file.
#include <iostream>
#include <string>
#include <vector>

#include "termlynx/run/scenario_runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return termlynx::run::runMain(args, std::cin, std::cout, std::cerr);
}
