// SPDX-License-Identifier: GPL-3.0-or-later
// termlynx-demo: serves the demo web site, the page-rank service and the
// keyword-suggestion service on loopback until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <filesystem>
#include <string>

#include "termlynx/cli/command_line.h"
#include "termlynx/demo/demo_services.h"

namespace {

termlynx::cli::Program program() {
  termlynx::cli::Program program;
  program.name = "termlynx-demo";
  program.summary =
      "Serves the demo site (http://www.demo.localhost:8091/), the page-rank service\n"
      "(127.0.0.1:8092) and the suggestion service (127.0.0.1:8093) on loopback until\n"
      "interrupted; a port of 0 takes a free one.";
  program.options = {{"--root", "DIR", "serve the demo data in DIR"},
                     {"--site-port", "N", "the demo site's port"},
                     {"--pagerank-port", "N", "the page-rank service's port"},
                     {"--suggest-port", "N", "the suggestion service's port"}};
  program.environment = {
      {"TERMLYNX_DEMO_ROOT", "the demo data folder (default: the installed share/termlynx/demo)"}};
  program.exitStatus = {{"0", "stopped by SIGINT or SIGTERM"},
                        {"1", "a service could not start"},
                        {"2", "the command line is wrong"}};
  return program;
}

// The data folder: TERMLYNX_DEMO_ROOT, else the installed copy beside the program
// (PREFIX/share/termlynx/demo), else the source tree the program was built from. The
// installed copy comes first so that an installed program never reads a build machine's
// tree.
std::string demoRoot() {
  if (const char* env = std::getenv("TERMLYNX_DEMO_ROOT")) return env;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed =
        program.parent_path().parent_path() / "share" / "termlynx" / "demo";
    if (std::filesystem::exists(installed / "pagerank.txt")) return installed.string();
  }
  return TERMLYNX_DEMO_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  termlynx::cli::Arguments arguments;
  if (const auto status = termlynx::cli::parse(program(), termlynx::cli::arguments(argc, argv),
                                               arguments, std::cout, std::cerr))
    return *status;
  const std::string root = arguments.value("--root", demoRoot());
  auto port = [&](const char* option, int fallback) {
    const auto given = arguments.options.find(option);
    return given == arguments.options.end() ? fallback : std::atoi(given->second.c_str());
  };
  termlynx::demo::DemoPorts ports;
  ports.site = port("--site-port", ports.site);
  ports.pageRank = port("--pagerank-port", ports.pageRank);
  ports.suggest = port("--suggest-port", ports.suggest);

  // Wait for the end signal on this thread; the servers' threads never see it.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    termlynx::demo::DemoServices services(root, ports);
    std::printf(
        "termlynx-demo: site http://www.demo.localhost:%d/  page rank 127.0.0.1:%d  "
        "suggestions 127.0.0.1:%d\n",
        services.sitePort(), services.pageRankPort(), services.suggestPort());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "termlynx-demo: %s\n", error.what());
    return 1;
  }
  return 0;
}
