// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/components/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace termlynx {
namespace {

std::string failure(const std::string& path, int error) {
  return "Cannot write \"" + path + "\": " + std::strerror(error);
}

// Closes the descriptor and removes the temporary file unless released.
class TempFile {
 public:
  TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }
  void release() { path_.clear(); }

 private:
  std::string path_;
  int fd_;
};

}  // namespace

std::string writeFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return "No file name was given.";
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return failure(path, EISDIR);
  // A device, pipe or socket is not replaced by a file: renaming over it would take
  // its place (for instance /dev/null's, when run with the rights to).
  struct stat node {};
  if (::stat(path.c_str(), &node) == 0 && !S_ISREG(node.st_mode))
    return "Cannot write \"" + path + "\": it is not a regular file.";

  const std::filesystem::path target(path);
  std::string pattern =
      (target.has_parent_path() ? target.parent_path() / "" : std::filesystem::path()).string() +
      "." + target.filename().string() + ".XXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return failure(path, errno);
  TempFile temp(pattern, fd);

  // Keep the mode an existing file had; a new file gets the usual 0666 less umask.
  struct stat existing {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(temp.fd(), mode);

  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(temp.fd(), data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure(path, errno);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(temp.fd()) != 0) return failure(path, errno);
  if (temp.close() != 0) return failure(path, errno);
  if (::rename(temp.path().c_str(), path.c_str()) != 0) return failure(path, errno);
  temp.release();
  return {};
}

}  // namespace termlynx
