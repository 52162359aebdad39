// SPDX-License-Identifier: LGPL-3.0-or-later
// qvhost: runs a host script (a file, or standard input) in the headless host.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "qvocx6/hosts/cli/command_line.h"
#include "qvocx6/hosts/headless/script_runner.h"

namespace {

qvocx6::cli::Program program() {
  qvocx6::cli::Program program;
  program.name = "qvhost";
  program.operands = "[SCRIPT]";
  program.maxOperands = 1;
  program.summary =
      "Runs a host script in the headless host: forms, components and plain controls,\n"
      "property gets and puts, methods, input, painting, events and persistence. Without\n"
      "SCRIPT, or with \"-\", the script is read from standard input.";
  program.exitStatus = {{"0", "the script ran (its own errors are printed as it runs)"},
                        {"2", "the command line is wrong or the script cannot be read"}};
  return program;
}

// A folder opens as a file but cannot be read; say so before running anything. Pipes
// and devices stay allowed: a script may come from a process.
bool isFolder(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  qvocx6::cli::Arguments arguments;
  if (const auto status = qvocx6::cli::parse(program(), qvocx6::cli::arguments(argc, argv),
                                             arguments, std::cout, std::cerr))
    return *status;
  qvocx6::headless::ScriptRunner runner(std::cout);
  if (!arguments.operands.empty() && arguments.operands.front() != "-") {
    const std::string& path = arguments.operands.front();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      std::cerr << "qvhost: cannot read " << path << ": " << std::strerror(EISDIR) << "\n";
      return 2;
    }
    std::ifstream script(path);
    if (!script) {
      std::cerr << "qvhost: cannot open " << path << ": " << std::strerror(errno) << "\n";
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
