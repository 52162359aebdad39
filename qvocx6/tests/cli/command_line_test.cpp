// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qvocx6::cli {
namespace {

// The program every test parses against: one required FILE operand, --config taking a FILE value
// and the --quiet flag. Its environment and exit-status entries show up only in the help text.
Program sample() {
  Program program;
  program.name = "prog";
  program.operands = "FILE";
  program.minOperands = 1;
  program.maxOperands = 1;
  program.summary = "Does things.";
  program.options = {{"--config", "FILE", "read the settings from FILE"},
                     {"--quiet", "", "say less"}};
  program.environment = {{"PROG_HOME", "where it lives"}};
  program.exitStatus = {{"0", "done"}, {"2", "wrong command line"}};
  return program;
}

// An empty status means parse accepted the line and the program goes on; a value is the status to
// exit with.
struct Outcome {
  std::optional<int> status;
  Arguments parsed;
  std::string out;
  std::string err;
};

// Fresh streams on each call keep each case's output apart, so the tests can compare the whole of
// out and err.
Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  outcome.status = parse(sample(), args, outcome.parsed, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(CommandLine, AcceptedLinesFillOptionsAndOperands) {
  struct Case {
    std::vector<std::string> args;
    std::string config;
    bool quiet;
    std::string operand;
  };
  // An option may come after the operand. --config= gives an empty value, and a lone - counts as
  // an operand. After --, every word, --quiet here, is an operand.
  const Case cases[] = {
      {{"a.txt"}, "", false, "a.txt"},
      {{"--config", "c.conf", "a.txt"}, "c.conf", false, "a.txt"},
      {{"--config=c.conf", "a.txt"}, "c.conf", false, "a.txt"},
      {{"--config=", "a.txt"}, "", false, "a.txt"},
      {{"a.txt", "--quiet"}, "", true, "a.txt"},
      {{"-"}, "", false, "-"},
      {{"--", "--quiet"}, "", false, "--quiet"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.args);
    // front() needs a non-empty args, which every row here has.
    SCOPED_TRACE(c.args.front());
    EXPECT_FALSE(outcome.status.has_value());
    EXPECT_EQ(outcome.parsed.value("--config"), c.config);
    EXPECT_EQ(outcome.parsed.options.count("--quiet") == 1, c.quiet);
    ASSERT_EQ(outcome.parsed.operands.size(), 1u);
    EXPECT_EQ(outcome.parsed.operands.front(), c.operand);
    EXPECT_EQ(outcome.out + outcome.err, "");
  }
}

TEST(CommandLine, WrongLinesGiveOneLineAndTheUsageOnErrorWithStatusTwo) {
  // Each wrong line yields its one-line message, prefixed by the program name and followed by the
  // usage line, on standard error with status 2; standard output stays empty.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus", "a.txt"}, "prog: unknown option '--bogus'"},
      {{"-x", "a.txt"}, "prog: unknown option '-x'"},
      {{"a.txt", "--config"}, "prog: option '--config' needs a value FILE"},
      {{"--quiet=1", "a.txt"}, "prog: option '--quiet' takes no value"},
      {{}, "prog: missing FILE"},
      {{"a.txt", "b.txt"}, "prog: unexpected operand 'b.txt'"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome outcome = run(args);
    EXPECT_EQ(outcome.status, 2) << message;
    EXPECT_EQ(outcome.err, message + "\nUsage: prog [OPTION]... FILE\n");
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputBeforeAnyOperandCheck) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // --help and --version are listed after the program's own options. Each section pads its names
  // to its widest plus two spaces, so --quiet gets eight spaces to line up with "--config FILE".
  EXPECT_EQ(help.out,
            "Usage: prog [OPTION]... FILE\n"
            "Does things.\n"
            "\n"
            "Options:\n"
            "  --config FILE  read the settings from FILE\n"
            "  --quiet        say less\n"
            "  --help         show this help and exit\n"
            "  --version      show the version and exit\n"
            "\n"
            "Environment:\n"
            "  PROG_HOME  where it lives\n"
            "\n"
            "Exit status:\n"
            "  0  done\n"
            "  2  wrong command line\n");

  // The two operands would fail as unexpected, yet --version, even placed last, still answers with
  // status 0.
  const Outcome version = run({"a.txt", "b.txt", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  // rfind at position 0 checks a prefix: the program name, the package and the QVOCX6_VERSION
  // string.
  EXPECT_EQ(version.out.rfind("prog (qvOcx6) " QVOCX6_VERSION "\n", 0), 0u) << version.out;
  EXPECT_NE(version.out.find("LGPLv3+"), std::string::npos);
}

}  // namespace
}  // namespace qvocx6::cli
