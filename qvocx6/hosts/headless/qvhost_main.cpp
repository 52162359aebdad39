// qvhost: runs a host script (a file, or standard input) in the headless host.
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
                        {"2", "the command line is wrong or the script cannot be opened"}};
  return program;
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
    std::ifstream script(path);
    if (!script) {
      std::cerr << "qvhost: cannot open " << path << "\n";
      return 2;
    }
    runner.run(script);
  } else {
    runner.run(std::cin);
  }
  return 0;
}
