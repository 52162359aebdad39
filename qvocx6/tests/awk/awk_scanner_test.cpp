// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/awk_scanner.h"

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/tests/awk/temp_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qvocx6::awk {
namespace {

using testing::TempFile;

// Records events as text and lets a test act inside any of them.
struct Recorder : AwkEvents {
  // Set by the fixture after construction, since the scanner is built with a pointer to this
  // recorder.
  AwkScanner* scanner = nullptr;
  std::vector<std::string> log;
  std::function<void()> inScan;
  std::function<bool(std::string_view, double&)> variable;
  void onBegin() override { log.push_back("Begin"); }
  void onScan() override {
    log.push_back("Scan " + std::to_string(scanner->recordNumber()) + " [" +
                  std::string(scanner->line()) + "]");
    if (inScan) inScan();
  }
  void onEnd() override { log.push_back("End"); }
  void onError() override { log.push_back("Error " + std::to_string(scanner->error())); }
  bool onVariable(std::string_view name, double& value) override {
    log.push_back("Variable " + std::string(name));
    // Without a handler the variable is reported as unknown.
    return variable && variable(name, value);
  }
};

struct ScannerFixture : ::testing::Test {
  Recorder events;
  AwkScanner scanner{&events};
  ScannerFixture() { events.scanner = &scanner; }
  // inScan captures the local vector by reference, so it is reset before returning to keep later
  // scans from writing into it; the temporary file lives until the scan ends.
  std::vector<std::string> scanLines(const std::string& bytes) {
    TempFile file(bytes);
    scanner.setFileName(file.path());
    std::vector<std::string> lines;
    events.inScan = [&] { lines.emplace_back(scanner.line()); };
    scanner.scan();
    events.inScan = nullptr;
    return lines;
  }
};

struct ReadCase {
  const char* name;
  std::string bytes;
  FileTypeSettings type;
  CaseSettings caseMode;
  std::string separators;
  std::vector<std::string> lines;
};

class LineReadTest : public ScannerFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LineReadTest, ReadsTheseLines) {
  const ReadCase& c = GetParam();
  scanner.setFileType(c.type);
  scanner.setCaseMode(c.caseMode);
  scanner.setSeparators(c.separators);
  EXPECT_EQ(scanLines(c.bytes), c.lines);
}

// The default separator set as a string.
const std::string kDefault(SeparatorSet::kDefault);

// In text mode a lone CR stays inside the line, a NUL ends the line and drops the bytes up to the
// LF, and trailing blanks are trimmed only when the separators include a space, down to one blank
// for an all-blank line; binary mode keeps each line's terminator. Case conversion leaves the
// UTF-8 bytes of the accented letter as they were.
INSTANTIATE_TEST_SUITE_P(
    Files, LineReadTest,
    ::testing::Values(
        ReadCase{"lf", "a\nb\n", ftText, csNone, kDefault, {"a", "b"}},
        ReadCase{"crlf", "a\r\nb\r\n", ftText, csNone, kDefault, {"a", "b"}},
        ReadCase{"crlf_binary", "a\r\nb\r\n", ftBinary, csNone, ",", {"a\r\n", "b\r\n"}},
        ReadCase{"lone_cr_kept", "a\rb\n", ftText, csNone, kDefault, {"a\rb"}},
        ReadCase{"no_final_lf", "a\nb", ftText, csNone, kDefault, {"a", "b"}},
        ReadCase{"no_final_lf_longer_than_the_line_before",
                 "a\nbcd",
                 ftText,
                 csNone,
                 kDefault,
                 {"a", "bcd"}},
        ReadCase{"empty_file", "", ftText, csNone, kDefault, {}},
        ReadCase{"blank_lines", "\n\n", ftText, csNone, kDefault, {"", ""}},
        ReadCase{"nul_ends_line",
                 std::string("ab\0cd\nef\n", 9),
                 ftText,
                 csNone,
                 kDefault,
                 {"ab", "ef"}},
        ReadCase{
            "upper", "Mixed \xC3\xA9 Case\n", ftText, csUpper, kDefault, {"MIXED \xC3\xA9 CASE"}},
        ReadCase{"lower", "Mixed Case\n", ftText, csLower, kDefault, {"mixed case"}},
        ReadCase{
            "trailing_blanks_trimmed", "a b   \n     \n", ftText, csNone, kDefault, {"a b", " "}},
        ReadCase{"no_trim_without_space", "a b   \n", ftText, csNone, ",", {"a b   "}},
        ReadCase{"no_trim_for_none", "a b   \n", ftText, csNone, "", {"a b   "}},
        ReadCase{"binary_blanks_before_lf_kept", "a  \n", ftBinary, csNone, kDefault, {"a  \n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line of 2 × limit + 5 bytes arrives as pieces of limit, limit and 5 bytes, then "end": 4
// lines.
TEST_F(ScannerFixture, LongLinesArriveInPiecesOfTheReadLimit) {
  const std::string longLine(kReadLimitBytes * 2 + 5, 'x');
  const auto lines = scanLines(longLine + "\nend\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), kReadLimitBytes);
  EXPECT_EQ(lines[1].size(), kReadLimitBytes);
  EXPECT_EQ(lines[2], "xxxxx");
  EXPECT_EQ(lines[3], "end");
}

// Records count from 0; after the scan the file is closed but the record number and the last
// line's two fields remain.
TEST_F(ScannerFixture, ScanFiresBeginScanEnd) {
  TempFile file("one\ntwo three\n");
  scanner.setFileName(file.path());
  scanner.scan();
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"Begin", "Scan 0 [one]", "Scan 1 [two three]", "End"}));
  EXPECT_EQ(scanner.recordNumber(), 1);
  EXPECT_FALSE(scanner.isOpen());
  EXPECT_EQ(scanner.fieldCount(), 2u);
}

TEST_F(ScannerFixture, ScanOfAMissingFileFiresOnlyError) {
  scanner.setFileName("/nonexistent/qvawk");
  scanner.scan();
  EXPECT_EQ(events.log, std::vector<std::string>{"Error 1"});
  scanner.setFileName("");
  scanner.nextLine();
  EXPECT_EQ(scanner.error(), aerCantOpen);
  EXPECT_FALSE(scanner.isOpen());
}

// Closing inside onScan stops further reads, yet End still fires; the record number resets to -1.
TEST_F(ScannerFixture, CloseInsideScanEndsTheScan) {
  TempFile file("a\nb\nc\n");
  scanner.setFileName(file.path());
  events.inScan = [&] { scanner.close(); };
  scanner.scan();
  EXPECT_EQ(events.log, (std::vector<std::string>{"Begin", "Scan 0 [a]", "End"}));
  EXPECT_EQ(scanner.recordNumber(), -1);
}

// The nested nextLine reads "b" as record 1, so the next Scan event is record 2.
TEST_F(ScannerFixture, NextLineInsideScanMovesTheSharedStream) {
  TempFile file("a\nb\nc\nd\n");
  scanner.setFileName(file.path());
  events.inScan = [&] {
    if (scanner.line() == "a") scanner.nextLine();
  };
  scanner.scan();
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"Begin", "Scan 0 [a]", "Scan 2 [c]", "Scan 3 [d]", "End"}));
}

// Scanning while the file is open only closes it; the next scan starts again from the beginning.
TEST_F(ScannerFixture, ScanWhileOpenClosesAndFiresNothing) {
  TempFile file("a\nb\n");
  scanner.setFileName(file.path());
  scanner.nextLine();
  EXPECT_EQ(scanner.line(), "a");
  scanner.scan();
  EXPECT_TRUE(events.log.empty());
  EXPECT_FALSE(scanner.isOpen());
  scanner.scan();
  EXPECT_EQ(events.log, (std::vector<std::string>{"Begin", "Scan 0 [a]", "Scan 1 [b]", "End"}));
}

// After "ab\n", 3 of 6 bytes are read: 50 percent. Reads past the end keep "cd", record 1 and
// position 6 (100 percent); close resets the record number and the percentage but keeps the line.
TEST_F(ScannerFixture, NextLineAtTheEndKeepsTheLineAndReportsTheLength) {
  TempFile file("ab\ncd\n");
  scanner.setFileName(file.path());
  EXPECT_EQ(scanner.percentDone(), 0);
  scanner.nextLine();
  EXPECT_EQ(scanner.percentDone(), 50);
  scanner.nextLine();
  scanner.nextLine();
  EXPECT_EQ(scanner.line(), "cd");
  EXPECT_EQ(scanner.recordNumber(), 1);
  EXPECT_EQ(scanner.currPos(), 6);
  EXPECT_EQ(scanner.percentDone(), 100);
  EXPECT_TRUE(scanner.isOpen());
  scanner.close();
  EXPECT_EQ(scanner.recordNumber(), -1);
  EXPECT_EQ(scanner.line(), "cd");
  EXPECT_EQ(scanner.percentDone(), 0);
}

// 2,400,000,000 × 100 exceeds 32 bits, yet the percentage comes out as 2.4e9 / 3e9 = 80; the first
// nextLine read record 0 at offset 0.
TEST_F(ScannerFixture, PercentDoneOfAFileBeyondTwoGigabytes) {
  // A sparse file: offsets whose hundredfold no longer fits in 32 bits.
  TempFile file("");
  std::filesystem::resize_file(file.path(), 3'000'000'000);
  scanner.setFileName(file.path());
  scanner.nextLine();
  scanner.setCurrPos(2'400'000'000);
  EXPECT_EQ(scanner.currPos(), 2'400'000'000);
  scanner.nextLine();
  EXPECT_EQ(scanner.line(), "");  // zeros: the line ends at its first NUL
  EXPECT_EQ(scanner.percentDone(), 80);
  EXPECT_EQ(scanner.recordNumber(), 1);
}

TEST_F(ScannerFixture, FindLineAndCurrPos) {
  TempFile file("alpha 1\nbeta 2\ngamma 3\nbeta 4\n");
  scanner.setFileName(file.path());

  struct Step {
    std::function<void()> act;
    std::string line;
    std::int64_t rn;
    std::int64_t pos;
  };
  // Offsets: "alpha 1\n" is 8 bytes, so "beta 2" starts at 8, "gamma 3" at 15, "beta 4" at 23 and
  // the end is 30; currPos reports the start of the current line. findLine("") matches the next
  // line, and a negative position is ignored.
  const Step steps[] = {
      {[&] { scanner.findLine("beta"); }, "beta 2", 1, 8},
      {[&] { scanner.findLine("beta"); }, "beta 4", 3, 23},
      // Unsuccessful: the line empties, the read that met the end counted.
      {[&] { scanner.findLine("beta"); }, "", 4, 30},
      // At the end a repeated search ends at once.
      {[&] { scanner.findLine("alpha"); }, "", 4, 30},
      // Seeking clears the end; the line and RN stay until the next read.
      {[&] { scanner.setCurrPos(8); }, "", 4, 8},
      {[&] { scanner.nextLine(); }, "beta 2", 5, 8},
      {[&] { scanner.findLine(""); }, "gamma 3", 6, 15},
      {[&] { scanner.setCurrPos(-1); }, "gamma 3", 6, 15},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    steps[i].act();
    EXPECT_EQ(scanner.line(), steps[i].line) << "step " << i;
    EXPECT_EQ(scanner.recordNumber(), steps[i].rn) << "step " << i;
    EXPECT_EQ(scanner.currPos(), steps[i].pos) << "step " << i;
  }
  EXPECT_EQ(scanner.fieldCount(), 2u);
}

// The search text is compared with the converted line, so "World" cannot match under csUpper;
// close rewinds for the second search.
TEST_F(ScannerFixture, FindLineMatchesAfterCaseConversion) {
  TempFile file("Hello World\n");
  scanner.setFileName(file.path());
  scanner.setCaseMode(csUpper);
  scanner.findLine("World");
  EXPECT_EQ(scanner.line(), "");
  scanner.close();
  scanner.findLine("WORLD");
  EXPECT_EQ(scanner.line(), "HELLO WORLD");
  EXPECT_EQ(scanner.recordNumber(), 0);
}

// Field 0 is the whole line and fields count from 1. Reading an index out of range stores
// aerBadFieldSet and writing one stores aerBadFieldGet, each firing an Error event; a successful
// set resets the error to 0. The last set passes a view into the line itself, and the result is
// "c".
TEST_F(ScannerFixture, FieldAccessStoresIndexErrors) {
  scanner.setLine("a, b, c");
  EXPECT_EQ(scanner.field(0), "a, b, c");
  EXPECT_EQ(scanner.field(3), "c");
  EXPECT_EQ(scanner.error(), 0);
  EXPECT_EQ(scanner.field(4), "");
  EXPECT_EQ(scanner.error(), aerBadFieldSet);
  EXPECT_EQ(scanner.field(-1), "");
  scanner.setField(4, "x");
  EXPECT_EQ(scanner.error(), aerBadFieldGet);
  EXPECT_EQ(scanner.line(), "a, b, c");
  scanner.setField(2, "X");
  EXPECT_EQ(scanner.error(), 0);
  EXPECT_EQ(scanner.line(), "a, X, c");
  scanner.setField(2, std::string(70000, 'y'));
  EXPECT_EQ(scanner.error(), aerFieldTooLong);
  scanner.setField(0, scanner.field(3));  // a view of the line itself
  EXPECT_EQ(scanner.line(), "c");
  EXPECT_EQ(events.log, (std::vector<std::string>{"Error 5", "Error 5", "Error 4", "Error 3"}));

  // An empty line has no fields, but field 0 can still be set.
  scanner.setLine("");
  EXPECT_EQ(scanner.fieldCount(), 0u);
  EXPECT_EQ(scanner.field(1), "");
  EXPECT_EQ(scanner.error(), aerBadFieldSet);
  scanner.setField(1, "z");
  EXPECT_EQ(scanner.error(), aerBadFieldGet);
  scanner.setField(0, "z");
  EXPECT_EQ(scanner.line(), "z");
}

// Without quote matching the quoted comma splits "x,'a,b',y" into 4 fields; with it, 3, and
// filtering strips the quotes from the middle one. With ";" as the only separator, the line is one
// field.
TEST_F(ScannerFixture, SplittingRulesRecount) {
  scanner.setLine("x,'a,b',y");
  EXPECT_EQ(scanner.fieldCount(), 4u);
  scanner.setMatchQuotes(true);
  EXPECT_EQ(scanner.fieldCount(), 3u);
  scanner.setFilterQuotes(true);
  EXPECT_EQ(scanner.field(2), "a,b");
  scanner.setSeparators(";");
  EXPECT_EQ(scanner.fieldCount(), 1u);
}

// The handler gives x the value 3, so x*x is 9. Division by zero yields 0 and fires one Error
// event; an empty line yields 0 without evaluating, keeping the previous error and firing nothing.
TEST_F(ScannerFixture, ValReportsErrorsOnceAndSkipsEmptyLines) {
  events.variable = [](std::string_view, double& v) {
    v = 3;
    return true;
  };
  scanner.setLine("x*x");
  EXPECT_EQ(scanner.val(), 9);
  scanner.setLine("1/0");
  EXPECT_EQ(scanner.val(), 0);
  EXPECT_EQ(scanner.error(), aerDivBy0);
  scanner.setLine("");
  EXPECT_EQ(scanner.val(), 0);
  EXPECT_EQ(scanner.error(), aerDivBy0);
  EXPECT_EQ(events.log, (std::vector<std::string>{"Variable x", "Variable x", "Error 9"}));
}

// The nested val fails on the rewritten line, yet the outer val still evaluates "v+1" with v = 41,
// giving 42 with no error, while the line stays "1/0".
TEST_F(ScannerFixture, VariableHandlerMayRewriteTheLineAndEvaluate) {
  scanner.setLine("v+1");
  events.variable = [&](std::string_view, double& v) {
    scanner.setLine("1/0");
    scanner.val();  // fails on its own
    v = 41;
    return true;
  };
  EXPECT_EQ(scanner.val(), 42);
  EXPECT_EQ(scanner.error(), 0);
  EXPECT_EQ(scanner.line(), "1/0");
}

}  // namespace
}  // namespace qvocx6::awk
