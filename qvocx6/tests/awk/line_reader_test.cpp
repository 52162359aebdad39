// SPDX-License-Identifier: LGPL-3.0-or-later
// Opening what is no plain file: a pipe without a writer must not hold the open.
#include "qvocx6/awk/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace qvocx6::awk {
namespace {

TEST(LineReader, APipeWithoutWriterReadsAsAnEmptyFile) {
  const std::filesystem::path pipe =
      std::filesystem::temp_directory_path() / ("qvawk-pipe-" + std::to_string(getpid()));
  std::filesystem::remove(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  LineReader reader;
  ASSERT_TRUE(reader.open(pipe.string()));
  EXPECT_TRUE(reader.readRaw().empty());
  EXPECT_TRUE(reader.atEnd());
  reader.close();
  EXPECT_FALSE(reader.open(std::filesystem::temp_directory_path().string()));
  std::filesystem::remove(pipe);
}

}  // namespace
}  // namespace qvocx6::awk
