// qvhost: runs a host script (a file, or standard input) in the headless host.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "qvocx6/hosts/headless/script_runner.h"

namespace {

// A folder opens as a file but cannot be read; say so before running anything. Pipes
// and devices stay allowed: a script may come from a process.
bool isFolder(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: qvhost [SCRIPT]\n";
    return 2;
  }
  qvocx6::headless::ScriptRunner runner(std::cout);
  if (argc == 2) {
    struct stat info {};
    if (::stat(argv[1], &info) == 0 && S_ISDIR(info.st_mode)) {
      std::cerr << "qvhost: cannot read " << argv[1] << ": " << std::strerror(EISDIR) << "\n";
      return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
      std::cerr << "qvhost: cannot open " << argv[1] << ": " << std::strerror(errno) << "\n";
      return 2;
    }
    return runner.run(script) ? 0 : 2;
  }
  if (isFolder(0)) {
    std::cerr << "qvhost: cannot read the standard input: " << std::strerror(EISDIR) << "\n";
    return 2;
  }
  return runner.run(std::cin) ? 0 : 2;
}
