// qvhost: runs a host script (a file, or standard input) in the headless host.
#include <fstream>
#include <iostream>

#include "qvocx6/hosts/headless/script_runner.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: qvhost [SCRIPT]\n";
    return 2;
  }
  qvocx6::headless::ScriptRunner runner(std::cout);
  if (argc == 2) {
    std::ifstream script(argv[1]);
    if (!script) {
      std::cerr << "qvhost: cannot open " << argv[1] << "\n";
      return 2;
    }
    runner.run(script);
  } else {
    runner.run(std::cin);
  }
  return 0;
}
