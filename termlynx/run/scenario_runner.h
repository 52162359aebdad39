// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "termlynx/core/settings.h"

namespace termlynx::run {

/// Drives the window logic with the real browser engine from scenario commands and
/// writes what the commands print. One runner is one program run: the window loads
/// when the runner is made.
class ScenarioRunner {
 public:
  ScenarioRunner(Settings settings, std::ostream& out);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  /// Runs one scenario line. False once the window has been closed (the program
  /// ends; later lines are not run).
  bool runLine(const std::string& line);
  /// Runs every line of a scenario; a line longer than 64 KiB is reported and ends it.
  void run(std::istream& scenario);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The program: `termlynx-run [--config FILE] SCENARIO` ("-" reads `in`). Returns the
/// exit status: 0 unless the arguments are wrong or the scenario cannot be read.
int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace termlynx::run
