// SPDX-License-Identifier: LGPL-3.0-or-later
// The command lines of qvOcx6's programs: one description per program gives the
// parse, the --help text (from which the man pages are made) and the --version text.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qvocx6::cli {

/// An option a program takes, always spelled long (`--registry FILE`).
struct Option {
  std::string name;       ///< with its dashes: "--registry"
  std::string valueName;  ///< "FILE" when the option takes a value, else empty
  std::string help;       ///< one line
};

/// Everything `--help` says about a program, and what its parse accepts.
struct Program {
  std::string name;      ///< "qvhost"
  std::string operands;  ///< the usage line after the options: "[SCRIPT]", or empty
  std::size_t minOperands = 0;
  std::size_t maxOperands = 0;
  std::string summary;  ///< what the program does, a paragraph
  std::vector<Option> options;  ///< --help and --version are added to every program
  std::vector<std::pair<std::string, std::string>> environment;  ///< variable, meaning
  std::vector<std::pair<std::string, std::string>> exitStatus;   ///< code, meaning
};

/// A successful parse: option values by name (a flag maps to "") and the operands.
struct Arguments {
  std::map<std::string, std::string> options;
  std::vector<std::string> operands;

  /// The value of `name`, or `fallback` when it was not given.
  std::string value(const std::string& name, const std::string& fallback = {}) const;
};

/// `Usage: NAME [OPTION]... OPERANDS`, one line.
std::string usageLine(const Program& program);
/// The whole --help text: usage, summary, options, environment, exit status.
std::string helpText(const Program& program);
/// The --version text: program, product and version, copyright and licence.
std::string versionText(const Program& program);

/// Parses `args` (without the program name). `--help` and `--version` print to `out`
/// and give exit status 0; a wrong command line prints one line and the usage to `err`
/// and gives 2. Otherwise returns no status and fills `parsed`. "--" ends the options;
/// "-" is an operand; `--name=value` and `--name value` are the same.
std::optional<int> parse(const Program& program, const std::vector<std::string>& args,
                         Arguments& parsed, std::ostream& out, std::ostream& err);

/// `argv[1..argc)` as strings.
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace qvocx6::cli
