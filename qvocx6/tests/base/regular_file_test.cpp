// SPDX-License-Identifier: LGPL-3.0-or-later
// Replacing a file never loses the old one, never replaces what is not a regular file
// the caller could write, and keeps what the old file was (link, mode, owner); reading
// never blocks on a pipe.
#include "qvocx6/base/regular_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "qvocx6/base/file_descriptor.h"

namespace qvocx6 {
namespace {

namespace fs = std::filesystem;

class RegularFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qvocx6-regular-file-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void put(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(RegularFile, ReplacesAndFollowsLinksToTheirTarget) {
  put(path("a"), "old");
  EXPECT_EQ(replaceRegularFile(path("a"), "new"), "");
  EXPECT_EQ(contents(path("a")), "new");

  // A link stays a link and its target takes the text, also through a chain and a
  // relative link; a dangling link gets its target created.
  fs::create_directory(dir_ / "sub");
  put(path("sub/target"), "old");
  fs::create_symlink("sub/target", dir_ / "link1");
  fs::create_symlink("link1", dir_ / "link2");
  fs::create_symlink("absent", dir_ / "sub" / "dangling");
  EXPECT_EQ(replaceRegularFile(path("link2"), "through"), "");
  EXPECT_EQ(replaceRegularFile(path("sub/dangling"), "created"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link1"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "sub" / "dangling"));
  EXPECT_EQ(contents(path("sub/target")), "through");
  EXPECT_EQ(contents(path("sub/absent")), "created");

  fs::create_symlink("loop", dir_ / "loop");
  EXPECT_EQ(replaceRegularFile(path("loop"), "x"), std::strerror(ELOOP));
}

TEST_F(RegularFile, RefusesWhatIsNoRegularFileOrNoFileName) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("pipe", dir_ / "to-pipe");
  std::vector<std::string> nodes = {"pipe", "folder", "to-pipe"};
  // A device node of our own (the null device's numbers), never the machine's.
  if (::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) nodes.push_back("null");
  for (const std::string& node : nodes) {
    SCOPED_TRACE(node);
    EXPECT_EQ(replaceRegularFile(path(node), "x"), kNotRegularFile);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(readRegularFile(path(node), 100, bytes), kNotRegularFile);
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  EXPECT_EQ(entries(), nodes.size());

  // A trailing slash names no file: nothing is created.
  for (const std::string& bad : {path("new/"), path("."), path("sub/.."), std::string()}) {
    EXPECT_NE(replaceRegularFile(bad, "x", {.createFolders = true}), "") << bad;
  }
  EXPECT_FALSE(fs::exists(dir_ / "new"));
  EXPECT_FALSE(fs::exists(dir_ / "sub"));
}

TEST_F(RegularFile, KeepsModeCreatesFoldersAndHonoursTheSizeLimit) {
  for (const mode_t mode : {0666, 0640, 0600, 02755}) {
    put(path("m"), "old");
    ASSERT_EQ(::chmod(path("m").c_str(), mode), 0);
    EXPECT_EQ(replaceRegularFile(path("m"), "new"), "");
    struct stat info {};
    ASSERT_EQ(::stat(path("m").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
  }
  EXPECT_EQ(replaceRegularFile(path("x/y/z"), "deep"), std::strerror(ENOENT));
  EXPECT_EQ(replaceRegularFile(path("x/y/z"), "deep", {.createFolders = true}), "");
  EXPECT_EQ(contents(path("x/y/z")), "deep");

  put(path("limited"), "old");
  EXPECT_NE(replaceRegularFile(path("limited"), "12345", {.maxBytes = 4}), "");
  EXPECT_EQ(replaceRegularFile(path("limited"), "1234", {.maxBytes = 4}), "");
  std::vector<std::uint8_t> bytes;
  EXPECT_NE(readRegularFile(path("limited"), 3, bytes), "");
  EXPECT_EQ(readRegularFile(path("limited"), 4, bytes), "");
  EXPECT_EQ(bytes.size(), 4u);
}

// Restores the file size limit and the SIGXFSZ disposition when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

TEST_F(RegularFile, AFullDiskKeepsTheOriginalAndLeavesNothingBehind) {
  put(path("a"), "original");
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    EXPECT_EQ(replaceRegularFile(path("a"), std::string(10000, 'x')), std::strerror(EFBIG));
  }
  EXPECT_EQ(contents(path("a")), "original");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(RegularFile, RemovesTheTemporaryFilesOfKilledWritersOnly) {
  // A name near the longest a folder takes still leaves room for the temporary name.
  const std::string name(250, 'n');
  put(path(name), "old");
  put(path("." + name.substr(0, 200) + ".tmp-0123456789abcdef"), "left by a killed writer");
  put(path(".other.tmp-0123456789abcdef"), "another file's");
  // A live writer holds the lock on its temporary file.
  put(path("." + name.substr(0, 200) + ".tmp-fedcba9876543210"), "being written");
  const FileDescriptor live(::open(path("." + name.substr(0, 200) + ".tmp-fedcba9876543210").c_str(),
                                   O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(live.get(), LOCK_EX), 0);

  EXPECT_EQ(replaceRegularFile(path(name), "new"), "");
  EXPECT_EQ(contents(path(name)), "new");
  EXPECT_FALSE(fs::exists(path("." + name.substr(0, 200) + ".tmp-0123456789abcdef")));
  EXPECT_TRUE(fs::exists(path("." + name.substr(0, 200) + ".tmp-fedcba9876543210")));
  EXPECT_TRUE(fs::exists(path(".other.tmp-0123456789abcdef")));
  EXPECT_EQ(entries(), 3u);
}

// Runs `work` in a child process as the unprivileged user "nobody" and gives its
// exit code; -1 when this process cannot change its user (not root, or no such user).
int runAsNobody(const std::function<int()>& work) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) return -1;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0) {
      ::_exit(99);
    }
    ::_exit(work());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 98;
  return WEXITSTATUS(status);
}

TEST_F(RegularFile, RefusesFilesTheCallerCouldNotWriteAndKeepsTheirOwner) {
  // No write bit at all: refused even for the superuser.
  put(path("read-only"), "old");
  ASSERT_EQ(::chmod(path("read-only").c_str(), 0444), 0);
  EXPECT_EQ(replaceRegularFile(path("read-only"), "new"), std::strerror(EACCES));
  EXPECT_EQ(contents(path("read-only")), "old");

  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root to change users";
  // The superuser replacing another user's file keeps that user as its owner.
  put(path("theirs"), "old");
  ASSERT_EQ(::chown(path("theirs").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chmod(path("theirs").c_str(), 0640), 0);
  EXPECT_EQ(replaceRegularFile(path("theirs"), "new"), "");
  struct stat info {};
  ASSERT_EQ(::stat(path("theirs").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, nobody->pw_uid);
  EXPECT_EQ(info.st_gid, nobody->pw_gid);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // As an unprivileged user in a folder anyone may write: root's files are refused,
  // whether read-only to that user or writable but impossible to keep root's.
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  put(path("root-read-only"), "old");
  ASSERT_EQ(::chmod(path("root-read-only").c_str(), 0644), 0);
  put(path("root-shared"), "old");
  ASSERT_EQ(::chmod(path("root-shared").c_str(), 0666), 0);
  const std::string mine = path("mine");
  struct Case {
    std::string file;
    bool replaced;
  };
  for (const Case& c : {Case{path("root-read-only"), false}, Case{path("root-shared"), false},
                        Case{mine, true}}) {
    SCOPED_TRACE(c.file);
    const int rc = runAsNobody([&] { return replaceRegularFile(c.file, "new").empty() ? 0 : 1; });
    EXPECT_EQ(rc, c.replaced ? 0 : 1);
    EXPECT_EQ(contents(c.file), c.replaced ? "new" : "old");
  }
  ASSERT_EQ(::stat(path("root-shared").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(entries(), 5u);
}

TEST_F(RegularFile, ReadingAPipeNeitherBlocksNorReads) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(readRegularFile(path("pipe"), 100, bytes), kNotRegularFile);
  EXPECT_EQ(readRegularFile(path("absent"), 100, bytes), std::strerror(ENOENT));
}

}  // namespace
}  // namespace qvocx6
