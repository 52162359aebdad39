// SPDX-License-Identifier: LGPL-3.0-or-later
// The registry file as outside input and as a file shared with other writers: a pipe
// in its place never blocks, a registry too large to be read back is never written,
// and what the file was (mode, long name, leftovers of killed writers) is respected.
#include "qvocx6/server/registry_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvocx6/server/server_status.h"

namespace qvocx6 {
namespace {

namespace fs = std::filesystem;

class RegistryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qvocx6-registry-file-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  static RegistryTree oneKey() {
    RegistryTree tree;
    tree.setValue("CLSID\\{1}\\InprocServer32", "", "/lib/x.so");
    return tree;
  }
  fs::path dir_;
};

TEST_F(RegistryFile, APipeInItsPlaceIsRefusedAtOnce) {
  const fs::path pipe = dir_ / "registry";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  RegistryTree tree;
  for (const MissingFile missing : {MissingFile::kFails, MissingFile::kEmptyRegistry}) {
    EXPECT_EQ(readRegistryFile(pipe.string(), tree, missing), kSelfRegClass);
  }
  EXPECT_EQ(writeRegistryFile(pipe.string(), oneKey()), kSelfRegClass);
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(RegistryFile, ARegistryTooLargeToReadBackIsNotWritten) {
  const fs::path file = dir_ / "registry";
  ASSERT_EQ(writeRegistryFile(file.string(), oneKey()), kOk);
  const std::string before = contents(file);
  RegistryTree large = oneKey();
  large.setValue("Other", "Blob", std::string(kMaxRegistryFileBytes, 'x'));
  EXPECT_EQ(writeRegistryFile(file.string(), large), kSelfRegClass);
  EXPECT_EQ(contents(file), before);
  EXPECT_EQ(entries(), 1u);

  // Just within the limit it is written and read back.
  RegistryTree fits = oneKey();
  const std::size_t overhead = formatRegistryText(oneKey()).size() + 32;
  fits.setValue("Other", "Blob", std::string(kMaxRegistryFileBytes - overhead, 'x'));
  ASSERT_LE(formatRegistryText(fits).size(), kMaxRegistryFileBytes);
  EXPECT_EQ(writeRegistryFile(file.string(), fits), kOk);
  RegistryTree read;
  EXPECT_EQ(readRegistryFile(file.string(), read, MissingFile::kFails), kOk);
  EXPECT_EQ(read, fits);
}

TEST_F(RegistryFile, KeepsModeTakesLongNamesAndClearsLeftovers) {
  const fs::path shared = dir_ / "shared";
  ASSERT_EQ(writeRegistryFile(shared.string(), oneKey()), kOk);
  ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
  EXPECT_EQ(writeRegistryFile(shared.string(), RegistryTree{}), kOk);
  struct stat info {};
  ASSERT_EQ(::stat(shared.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666u);

  // The longest name a folder takes.
  const fs::path longName = dir_ / std::string(255, 'r');
  EXPECT_EQ(writeRegistryFile(longName.string(), oneKey()), kOk);
  EXPECT_EQ(writeRegistryFile(longName.string(), RegistryTree{}), kOk);

  // A killed writer's temporary file goes with the next write.
  const fs::path leftover = dir_ / ".shared.tmp-00000000deadbeef";
  std::ofstream(leftover) << "partial";
  EXPECT_EQ(writeRegistryFile(shared.string(), oneKey()), kOk);
  EXPECT_FALSE(fs::exists(leftover));

  // A trailing slash names a folder, not a file: refused before anything is made.
  EXPECT_EQ(writeRegistryFile((dir_ / "sub" / "").string(), oneKey()), kSelfRegClass);
  EXPECT_FALSE(fs::exists(dir_ / "sub"));
  EXPECT_EQ(entries(), 2u);
}

}  // namespace
}  // namespace qvocx6
