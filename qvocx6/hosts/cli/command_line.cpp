// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/cli/command_line.h"

#include <algorithm>

namespace qvocx6::cli {

namespace {

// Both are flags with an empty valueName, so parse refuses "--help=x".
const Option kHelp{"--help", "", "show this help and exit"};
const Option kVersion{"--version", "", "show the version and exit"};

std::vector<Option> allOptions(const Program& program) {
  std::vector<Option> options = program.options;
  // They are appended after the program's own options, so they come last in the help text.
  // findOption also returns a program option of the same name first.
  options.push_back(kHelp);
  options.push_back(kVersion);
  return options;
}

std::string optionTerm(const Option& option) {
  // A flag shows only its name; an option with a value shows it as "--registry FILE".
  return option.valueName.empty() ? option.name : option.name + " " + option.valueName;
}

// Rows of "  TERM  meaning" with the meanings in one column.
std::string table(const std::vector<std::pair<std::string, std::string>>& rows) {
  // The widest term sets the column. Example: with terms "--help" (6) and "--registry FILE" (15),
  // "--help" is padded with 11 spaces and the longer term with 2.
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  std::string text;
  for (const auto& [term, meaning] : rows)
    text += "  " + term + std::string(width - term.size() + 2, ' ') + meaning + "\n";
  return text;
}

const Option* findOption(const std::vector<Option>& options, const std::string& name) {
  // This is a linear search with exact string comparison, and the first match wins.
  for (const Option& option : options)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

std::string Arguments::value(const std::string& name, const std::string& fallback) const {
  const auto found = options.find(name);
  // A flag that was given maps to "", so value returns "" for it rather than the fallback.
  return found == options.end() ? fallback : found->second;
}

std::string usageLine(const Program& program) {
  std::string line = "Usage: " + program.name + " [OPTION]...";
  // With no operands the line ends at "[OPTION]...".
  if (!program.operands.empty()) line += " " + program.operands;
  return line;
}

std::string helpText(const Program& program) {
  std::vector<std::pair<std::string, std::string>> options;
  for (const Option& option : allOptions(program)) options.emplace_back(optionTerm(option), option.help);
  std::string text = usageLine(program) + "\n" + program.summary + "\n\nOptions:\n" + table(options);
  // The Environment and Exit status sections appear only when the program lists something for
  // them.
  if (!program.environment.empty()) text += "\nEnvironment:\n" + table(program.environment);
  if (!program.exitStatus.empty()) text += "\nExit status:\n" + table(program.exitStatus);
  return text;
}

std::string versionText(const Program& program) {
  return program.name + " (qvOcx6) " QVOCX6_VERSION
                       "\n"
                       "Copyright (C) 2026 the qvOcx6 developers.\n"
                       "License LGPLv3+: GNU LGPL version 3 or later "
                       "<https://gnu.org/licenses/lgpl.html>.\n"
                       "This is free software: you are free to change and redistribute it.\n"
                       "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::optional<int> parse(const Program& program, const std::vector<std::string>& args,
                         Arguments& parsed, std::ostream& out, std::ostream& err) {
  const std::vector<Option> options = allOptions(program);
  // Every refusal writes the program name, the problem and the usage line to err, and gives status
  // 2.
  auto refuse = [&](const std::string& problem) {
    err << program.name << ": " << problem << "\n" << usageLine(program) << "\n";
    return std::optional<int>(2);
  };
  // parsed is cleared first. After a refusal it may still hold the options and operands read
  // before the problem.
  parsed = Arguments{};
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // rfind('-', 0) tests whether the argument starts with a dash. After "--", the lone "-" and
    // anything not starting with a dash are operands, so "-x" is taken as an option name and
    // refused as unknown.
    if (optionsEnded || arg == "-" || arg.rfind('-', 0) != 0) {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // The name is everything before the first '='. Without an '=' it is the whole argument and
    // equals is npos.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = findOption(options, name);
    if (option == nullptr) return refuse("unknown option '" + name + "'");
    std::string value;
    if (option->valueName.empty()) {
      if (equals != std::string::npos) return refuse("option '" + name + "' takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken even if it starts with a dash, so "--registry --help" gives
      // "--help" as the value.
      value = args[++i];
    } else {
      return refuse("option '" + name + "' needs a value " + option->valueName);
    }
    // --help and --version answer at once, whatever else the line holds.
    if (name == kHelp.name) {
      out << helpText(program);
      return 0;
    }
    if (name == kVersion.name) {
      out << versionText(program);
      return 0;
    }
    // A repeated option overwrites the earlier value, so the last one wins.
    parsed.options[name] = value;
  }
  // The operand counts are checked only after every argument is read. That is why --help or
  // --version anywhere still returns 0.
  if (parsed.operands.size() < program.minOperands)
    return refuse("missing " + program.operands);
  if (parsed.operands.size() > program.maxOperands)
    return refuse("unexpected operand '" + parsed.operands[program.maxOperands] + "'");
  return std::nullopt;
}

std::vector<std::string> arguments(int argc, char** argv) {
  // argv[0] is skipped. An argc of 0 gives the empty range [argv, argv).
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 1));
}

}  // namespace qvocx6::cli
