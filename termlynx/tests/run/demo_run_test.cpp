// SPDX-License-Identifier: GPL-3.0-or-later
// The demo scenario of the README's main command, run through the runner against
// the demo services (on free ports, reached through a host mapping): every tab of
// the program works on the shipped demo.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "termlynx/demo/demo_services.h"
#include "termlynx/run/scenario_runner.h"

namespace termlynx {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DemoRun, EveryTabWorksOnTheShippedDemo) {
  // The ports the services actually got are read back below to build the config.
  demo::DemoServices services(TERMLYNX_DEMO_DIR, demo::DemoPorts{0, 0, 0});
  // The process id keeps concurrent runs from sharing a folder.
  const fs::path work =
      fs::temp_directory_path() / ("termlynx-demo-run-" + std::to_string(getpid()));
  fs::remove_all(work);
  // The data folder is created up front so the runner can write its outputs there.
  fs::create_directories(work / "build" / "demo-output");
  const fs::path config = work / "demo.conf";
  const std::string site = std::to_string(services.sitePort());
  // Three host names on port 8091 all map to the one demo site, so the scenario's fixed addresses
  // reach the loopback server.
  std::ofstream(config) << "connect_to = www.demo.localhost:8091:127.0.0.1:" << site
                        << ", elsewhere.localhost:8091:127.0.0.1:" << site
                        << ", www.elsewhere.localhost:8091:127.0.0.1:" << site << "\n"
                        << "pagerank_host = 127.0.0.1:" << services.pageRankPort() << "\n"
                        << "suggest_host = 127.0.0.1:" << services.suggestPort() << "\n"
                        << "data_dir = " << (work / "build" / "demo-output").string() << "\n";
  // The scenario names its files relative to the repository's root.
  const fs::path before = fs::current_path();
  // The old directory is restored right after runMain, before the checks and the final remove_all,
  // so the work folder is not the current directory when it is deleted.
  fs::current_path(work);
  // An empty input stream means the scenario runs with no interactive input.
  std::istringstream noInput;
  std::ostringstream out, errors;
  const int status =
      run::runMain({"--config", config.string(), TERMLYNX_DEMO_SCENARIO}, noInput, out, errors);
  fs::current_path(before);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(errors.str(), "");
  const std::string printed = out.str();
  EXPECT_NE(printed.find("Process done"), std::string::npos) << printed;
  EXPECT_NE(
      printed.find(" 5\thttp://www.demo.localhost:8091/index.html\tgarden tools, seeds, compost"),
      std::string::npos)
      << printed;
  EXPECT_NE(printed.find("1\tSpade\t4\t33.33"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Termlynx|information|OK|Process Completed"), std::string::npos)
      << printed;
  // No "timeout" anywhere in the output means no wait in the scenario ran out.
  EXPECT_EQ(printed.find("timeout"), std::string::npos) << printed;

  const fs::path output = work / "build" / "demo-output";
  for (const char* file : {"crawl-sheet.xls", "crawl-text.txt", "meta-tag.txt", "density-sheet.xls",
                           "density-keywords.txt"})
    EXPECT_TRUE(fs::exists(output / file)) << file;
  // Each line holds a suggestion, a tab and its count, ends with CRLF, and the file closes with an
  // extra empty CRLF line.
  EXPECT_EQ(readFile(output / "keywords" / "garden_tools.txt"),
            "garden tools\t48210\r\ngarden tools set\t9120\r\ncheap garden tools\t4410\r\ngarden "
            "tools uk\t2210\r\n\r\n");
  // The staging layout: a "Keyword" header, then one keyword per CRLF row.
  EXPECT_EQ(readFile(output / "density-keywords.txt"),
            "Keyword\r\nSpade\r\n-\r\nDemo\r\nGarden\r\nSupply\r\n");
  fs::remove_all(work);
}

}  // namespace
}  // namespace termlynx
