// SPDX-License-Identifier: LGPL-3.0-or-later
// qvhost's load takes regular files only and never waits on a pipe without a writer;
// its save leaves no partial or temporary file behind when it fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "qvocx6/hosts/headless/script_runner.h"
#include "qvocx6/hosts/headless/test_aligned_component.h"

namespace qvocx6::headless {
namespace {

namespace fs = std::filesystem;

TEST(HostFiles, LoadRefusesAPipeAndSaveLeavesNothingBehind) {
  // The folder name carries the process id, so parallel test processes get separate folders, and
  // remove_all first clears what an earlier run with the same id left behind.
  const fs::path dir = fs::temp_directory_path() / ("qvhost-files-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The pipe never gets a writer, so a load that opened it with a blocking open would hang the
  // test instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  (void)TestAlignedComponent::classTable();  // links the component's registration in
  std::ostringstream out;
  ScriptRunner runner(out);
  runner.runLine("form F 300 200");
  runner.runLine("new A qvTestAligned in F at 0 0 100 50");
  // Both load formats are tried against the pipe, and each must be refused before it is read; that
  // gives the first two expected error lines.
  for (const char* kind : {"bag", "stream"})
    runner.runLine(std::string("load A ") + kind + " " + (dir / "pipe").string());
  // Saving over the pipe is refused too, which gives the third line; the pipe must not be replaced
  // by a regular file.
  runner.runLine("save A bag " + (dir / "pipe").string());
  const std::string refused = ": not a regular file\n";
  EXPECT_EQ(out.str(), "error: cannot read " + (dir / "pipe").string() + refused +
                           "error: cannot read " + (dir / "pipe").string() + refused +
                           "error: cannot write " + (dir / "pipe").string() + refused);
  // The pipe is still a pipe after the refused save, so it was neither overwritten nor renamed
  // over.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  // Exactly one entry, the pipe itself, means the refused save left no temporary file in the
  // folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // This cleanup runs only when the ASSERT above passed; otherwise the folder stays until a later
  // run with the same id removes it.
  fs::remove_all(dir);
}

// A scratch folder with a runner that has one component A on form F.
struct HostFixture {
  // Every fixture in one process uses the same folder name, so each constructor removes the folder
  // and creates it again.
  fs::path dir = fs::temp_directory_path() / ("qvhost-host-" + std::to_string(getpid()));
  std::ostringstream out;
  ScriptRunner runner{out};
  HostFixture() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    (void)TestAlignedComponent::classTable();
    runner.runLine("form F 300 200");
    runner.runLine("new A qvTestAligned in F at 0 0 100 50");
    // This drops the output of the setup lines, so a test compares only what its own commands
    // print.
    out.str("");
  }
  ~HostFixture() {
    // The error_code overload of remove_all is used so that a failed cleanup in the destructor
    // cannot throw.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string file(const char* name) const { return (dir / name).string(); }
};

TEST(HostFiles, SaveFollowsLinksAndLoadSaysWhy) {
  HostFixture f;
  // The link's target is relative and does not exist yet, so the save must create target.bag
  // beside the link.
  fs::create_symlink("target.bag", f.dir / "link.bag");
  f.runner.runLine("save A bag " + f.file("link.bag"));
  // The link is still a link and the target is now a regular file, so the save wrote through the
  // link rather than replacing it.
  EXPECT_TRUE(fs::is_symlink(f.dir / "link.bag"));
  EXPECT_TRUE(fs::is_regular_file(f.dir / "target.bag"));
  // A missing file reports the system's error text, while a directory reports the same refusal as
  // the pipe.
  f.runner.runLine("load A stream " + f.file("absent.bin"));
  f.runner.runLine("load A bag " + f.dir.string());
  EXPECT_EQ(f.out.str(), "error: cannot read " + f.file("absent.bin") +
                             ": No such file or directory\n"
                             "error: cannot read " + f.dir.string() + ": not a regular file\n");
}

TEST(HostFiles, AStreamValueTheSetterRefusesIsReported) {
  HostFixture f;
  // Setting 13 puts a known value in the stream, so its bytes can be found below.
  f.runner.runLine("set A.MousePointer 13");
  f.runner.runLine("save A stream " + f.file("a.bin"));
  std::string bytes;
  {
    std::ifstream in(f.file("a.bin"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // MousePointer as a tagged 16-bit integer: type 2, value 13; 200 is out of range.
  const std::string value("\x02\x00\x0D\x00", 4);
  // This finds the first place where the type tag and the value appear together.
  const std::size_t at = bytes.find(value);
  ASSERT_NE(at, std::string::npos);
  // Offset 2 is the value's low byte, so the stored value goes from 13 to 200 and the bytes become
  // 02 00 C8 00.
  bytes[at + 2] = static_cast<char>(200);
  std::ofstream(f.file("bad.bin"), std::ios::binary) << bytes;
  // Cut short right after that value: nothing to report.
  std::ofstream(f.file("short.bin"), std::ios::binary) << bytes.substr(0, at + 2);
  // This clears the save's output, so only the two loads are compared.
  f.out.str("");
  f.runner.runLine("load A stream " + f.file("bad.bin"));
  f.runner.runLine("load A stream " + f.file("short.bin"));
  EXPECT_EQ(f.out.str(), "error 380\n");
}

TEST(HostScript, UnreadableScriptsAndBinaryCommandsAreReported) {
  HostFixture f;
  // Nine bytes, including a NUL. The expected text shows the unprintable bytes and the backslash
  // as uppercase \x escapes, so the reported name cannot be confused with an ordinary escape.
  f.runner.runLine(std::string("bo\0gus\x01\xff\\", 9));
  EXPECT_EQ(f.out.str(), "error: unknown command bo\\x00gus\\x01\\xFF\\x5C\n");
  f.out.str("");
  // The stream opens on the directory here, as the ASSERT checks, but reading from it fails; run
  // must return false and report the failure once.
  std::ifstream folder(f.dir);
  ASSERT_TRUE(folder.is_open());
  EXPECT_FALSE(f.runner.run(folder));
  EXPECT_EQ(f.out.str(), "error: cannot read the script; the rest of it is ignored\n");
}

// Thousands of components nested one in the next: names are found without regard to
// case, each container lists exactly its own children, and
// every window knows its form's top-level window.
TEST(HostIndex, DeepNestingFindsNamesChildrenAndTopLevel) {
  std::ostringstream out;
  ScriptRunner runner(out);
  (void)TestAlignedComponent::classTable();
  runner.runLine("form F 300 200");
  runner.runLine("new C0 qvTestAligned in F at 0 0 100 50");
  constexpr int kDepth = 3000;
  for (int i = 1; i < kDepth; ++i) {
    // Each component is placed inside the previous one by a lowercase name, which only works
    // because lookup ignores case.
    runner.runLine("new C" + std::to_string(i) + " qvTestAligned in c" + std::to_string(i - 1) +
                   " at 0 0 100 50");
  }
  // c5 clashes with C5 regardless of case, so this is the only error line. D becomes a second
  // direct child of F beside C0.
  runner.runLine("new c5 qvTestAligned in F at 0 0 10 10");
  runner.runLine("new D qvTestAligned in F at 0 0 10 10");
  EXPECT_EQ(out.str(), "error: name c5 is taken\n");
  HeadlessHost& host = runner.host();
  const WindowHandle top = host.findForm("F")->window;
  // The test samples the first, second, middle and deepest components.
  for (const int i : {0, 1, kDepth / 2, kDepth - 1}) {
    HostItem* item = host.findItem("c" + std::to_string(i));
    ASSERT_NE(item, nullptr) << i;
    // The stored name keeps the case it was created with, even though it was looked up in
    // lowercase.
    EXPECT_EQ(item->name, "C" + std::to_string(i));
    EXPECT_EQ(host.windows().topLevel(item->control()->hwnd()), top);
    const auto children = host.listControls(*item, ChildSet::Contained);
    // Every component holds exactly one child, except the deepest, which holds none.
    EXPECT_EQ(children.size(), i == kDepth - 1 ? 0u : 1u) << i;
  }
  // F's direct children are C0 and D, so two are expected.
  EXPECT_EQ(host.listControls(*host.findItem("C0"), ChildSet::Siblings).size(), 2u);
  // The loop stops at C2999, so C3000 never exists.
  EXPECT_EQ(host.findItem("C" + std::to_string(kDepth)), nullptr);
}

}  // namespace
}  // namespace qvocx6::headless
