// SPDX-License-Identifier: GPL-3.0-or-later
// A scenario line longer than the runner reads is reported and ends the run, so an
// endless input costs no more than that bound.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "termlynx/run/scenario_runner.h"

namespace termlynx {
namespace {

TEST(ScenarioInput, AnOverlongLineIsReportedAndEndsTheRun) {
  const std::string reported = "error: line longer than 65536 bytes; the rest of the scenario is ignored\n";
  {
    std::istringstream scenario("page\r\n" + std::string(70000, 'x') + "\npage\n");
    std::ostringstream out;
    run::ScenarioRunner runner(Settings{}, out);
    runner.run(scenario);
    EXPECT_EQ(out.str(), "0\n" + reported);
  }
  std::istringstream noInput;
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(run::runMain({"/dev/zero"}, noInput, out, errors), 0);
  EXPECT_EQ(out.str(), reported);
}

}  // namespace
}  // namespace termlynx
