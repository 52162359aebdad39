// SPDX-License-Identifier: GPL-3.0-or-later
// An export never replaces what is not a regular file: the node stays as it was
// and the user is told why nothing was written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "termlynx/components/atomic_file.h"

namespace termlynx {
namespace {

namespace fs = std::filesystem;

TEST(ExportTargets, NodesThatAreNoRegularFilesAreRefused) {
  const fs::path dir = fs::temp_directory_path() / ("termlynx-targets-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir / "device");
  for (const char* name : {"pipe", "device"}) {
    const std::string path = (dir / name).string();
    EXPECT_EQ(writeFileAtomically(path, "text\r\n"),
              "Cannot write \"" + path + "\": it is not a regular file.");
    EXPECT_FALSE(fs::is_regular_file(path)) << path;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_TRUE(fs::is_symlink(dir / "device"));
  // A regular file is replaced as before.
  EXPECT_EQ(writeFileAtomically((dir / "plain.txt").string(), "a"), "");
  EXPECT_EQ(fs::file_size(dir / "plain.txt"), 1u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace termlynx
