// termlynx-demo: serves the demo web site, the page-rank service and the
// keyword-suggestion service on loopback until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "termlynx/demo/demo_services.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: termlynx-demo [--root DIR] [--site-port N] [--pagerank-port N] "
               "[--suggest-port N]\n"
               "Serves the demo site (http://www.demo.localhost:8091/), the page-rank service\n"
               "(127.0.0.1:8092) and the suggestion service (127.0.0.1:8093) until interrupted.\n");
}

// The data folder: TERMLYNX_DEMO_ROOT, else the source tree the program was built
// from, else the installed copy beside the program (PREFIX/share/termlynx/demo).
std::string demoRoot() {
  if (const char* env = std::getenv("TERMLYNX_DEMO_ROOT")) return env;
  const std::string built = TERMLYNX_DEMO_DIR;
  if (std::filesystem::exists(built + "/pagerank.txt")) return built;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed =
        program.parent_path().parent_path() / "share" / "termlynx" / "demo";
    if (std::filesystem::exists(installed / "pagerank.txt")) return installed.string();
  }
  return built;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = demoRoot();
  termlynx::demo::DemoPorts ports;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      usage();
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--root") {
      root = value;
    } else if (arg == "--site-port") {
      ports.site = std::atoi(value.c_str());
    } else if (arg == "--pagerank-port") {
      ports.pageRank = std::atoi(value.c_str());
    } else if (arg == "--suggest-port") {
      ports.suggest = std::atoi(value.c_str());
    } else {
      usage();
      return 2;
    }
  }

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
