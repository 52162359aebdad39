// qvhost's load takes regular files only and never waits on a pipe without a writer;
// its save leaves no partial or temporary file behind when it fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "qvocx6/hosts/headless/script_runner.h"
#include "qvocx6/hosts/headless/test_aligned_component.h"

namespace qvocx6::headless {
namespace {

namespace fs = std::filesystem;

TEST(HostFiles, LoadRefusesAPipeAndSaveLeavesNothingBehind) {
  const fs::path dir = fs::temp_directory_path() / ("qvhost-files-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  (void)TestAlignedComponent::classTable();  // links the component's registration in
  std::ostringstream out;
  ScriptRunner runner(out);
  runner.runLine("form F 300 200");
  runner.runLine("new A qvTestAligned in F at 0 0 100 50");
  for (const char* kind : {"bag", "stream"})
    runner.runLine(std::string("load A ") + kind + " " + (dir / "pipe").string());
  runner.runLine("save A bag " + (dir / "pipe").string());
  const std::string refused = ": not a regular file\n";
  EXPECT_EQ(out.str(), "error: cannot read " + (dir / "pipe").string() + refused +
                           "error: cannot read " + (dir / "pipe").string() + refused +
                           "error: cannot write " + (dir / "pipe").string() + refused);
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qvocx6::headless
