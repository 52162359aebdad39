// SPDX-License-Identifier: GPL-3.0-or-later
// termlynx-run's command line: --help and --version answer on standard output with
// status 0 whatever else is given, a wrong line answers on standard error with 2.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "termlynx/run/scenario_runner.h"

namespace termlynx {
namespace {

TEST(RunCommandLine, AnswersHelpVersionAndWrongLines) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart;
    std::string errStart;
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: termlynx-run [OPTION]... SCENARIO\n", ""},
      {{"--version", "missing.scn"}, 0, "termlynx-run (termlynx) ", ""},
      {{"--nope", "x.scn"}, 2, "", "termlynx-run: unknown option '--nope'\nUsage: termlynx-run"},
      {{}, 2, "", "termlynx-run: missing SCENARIO\n"},
      {{"/nonexistent/x.scn"}, 2, "", "termlynx-run: cannot read /nonexistent/x.scn\n"},
  };
  for (const Case& c : cases) {
    std::istringstream noInput;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run::runMain(c.args, noInput, out, err), c.status);
    EXPECT_EQ(out.str().substr(0, c.outStart.size()), c.outStart);
    EXPECT_EQ(err.str().substr(0, c.errStart.size()), c.errStart);
    if (c.outStart.empty()) {
      EXPECT_EQ(out.str(), "");
    }
    if (c.errStart.empty()) {
      EXPECT_EQ(err.str(), "");
    }
  }
}

}  // namespace
}  // namespace termlynx
