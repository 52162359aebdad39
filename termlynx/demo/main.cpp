// termlynx-demo: serves the demo web site, the page-rank service and the
// keyword-suggestion service on loopback until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "demo_services.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: termlynx-demo [--root DIR] [--site-port N] [--pagerank-port N] "
               "[--suggest-port N]\n"
               "Serves the demo site (http://www.demo.localhost:8091/), the page-rank service\n"
               "(127.0.0.1:8092) and the suggestion service (127.0.0.1:8093) until interrupted.\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = TERMLYNX_DEMO_DIR;
  if (const char* env = std::getenv("TERMLYNX_DEMO_ROOT")) root = env;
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
