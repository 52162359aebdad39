// SPDX-License-Identifier: GPL-3.0-or-later
// The URL list stops growing at 32,767 entries (its positions are 16-bit) and the
// harvest then ends as usual.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "termlynx/run/scenario_runner.h"
#include "termlynx/tests/support/test_http_server.h"

namespace termlynx {
namespace {

TEST(HarvestBounds, ListStopsAtItsSizeBoundAndThePassEnds) {
  testing::TestHttpServer server;
  std::string body = "<html><head><title>Many</title></head><body>";
  for (int i = 0; i < 33000; ++i) body += "<a href=\"/p" + std::to_string(i) + ".html\">x</a>\n";
  body += "</body></html>";
  server.page("/", body);

  Settings settings;
  settings.engine.connectTo = {"::127.0.0.1:" + std::to_string(server.port())};
  std::ostringstream out;
  run::ScenarioRunner runner(settings, out);
  for (const char* line :
       {"type txtURL www.site.localhost", "set Check2 1", "type txtLength 99999", "click cmdOK",
        "wait 60", "print lblTotal", "print lblStatus", "state cmdExKey"})
    runner.runLine(line);
  EXPECT_EQ(out.str(), "Total Urls : 32767\nProcess done\nenabled=1 visible=1 value=0\n");
  // Only the start page was loaded: the full list ends the pass at once.
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace termlynx
