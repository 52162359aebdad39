// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/regular_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

#include "qvocx6/base/file_descriptor.h"

namespace qvocx6 {
namespace {

std::string reason(int error) {
  return std::strerror(error);
}

// Links followed before giving up, as the kernel does (ELOOP).
constexpr int kMaxLinkHops = 40;
// Bytes of the target's name kept in a temporary name, so that the temporary name
// stays within the 255-byte limit of a name whatever the target's length.
constexpr std::size_t kTempNameStem = 200;
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempSuffixDigits = 16;

struct SplitPath {
  std::string folder;  // "" for the current folder, else ending in '/'
  std::string name;
};

SplitPath splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool isFileName(std::string_view name) {
  return !name.empty() && name != "." && name != "..";
}

// Follows symbolic links from `path` to the file they name, which may not exist yet.
// Fills `info` when that file exists; `exists` says whether it does.
std::string followLinks(std::string& path, struct stat& info, bool& exists) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return reason(errno);
      exists = false;
      return {};
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      return {};
    }
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) return reason(errno);
    // A link that grew since lstat: read it again on the next hop.
    if (static_cast<std::size_t>(n) >= link.size()) continue;
    link.resize(static_cast<std::size_t>(n));
    path = link.front() == '/' ? link : splitPath(path).folder + link;
  }
  return reason(ELOOP);
}

// The caller may replace an existing file only where it could write it in place.
std::string checkWritable(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return std::string(kNotRegularFile);
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return reason(EACCES);
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return reason(errno);
  return {};
}

std::string tempPrefix(const std::string& name) {
  return "." + name.substr(0, kTempNameStem) + std::string(kTempMarker);
}

std::string randomSuffix() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits(kTempSuffixDigits, '0');
  std::uint64_t bits = random();
  for (char& d : digits) {
    d = kHex[bits & 15];
    bits >>= 4;
  }
  return digits;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Removes the temporary files of earlier writes to `name` whose writer is gone: a
// writer holds a lock on its temporary file until the rename, so one that can be
// locked now belongs to no live writer. Best effort: a leftover that cannot be
// removed does not stop this write.
void removeStaleTemps(const std::string& folder, const std::string& name) {
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return;
  const std::string prefix = tempPrefix(name);
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate.size() != prefix.size() + kTempSuffixDigits || !candidate.starts_with(prefix))
      continue;
    const FileDescriptor fd(::openat(::dirfd(dir.get()), entry->d_name,
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    static_cast<void>(::unlinkat(::dirfd(dir.get()), entry->d_name, 0));
  }
}

// Creates and locks a new temporary file beside the target. The lock is taken on a
// name that may already have been removed by another writer's clean-up between the
// create and the lock, so the name is checked to still be this file.
std::string createTemp(const std::string& folder, const std::string& name, std::string& temp,
                       FileDescriptor& out) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp = folder + tempPrefix(name) + randomSuffix();
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      return reason(errno);
    }
    struct stat mine {};
    struct stat named {};
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.get(), &mine) != 0 ||
        ::stat(temp.c_str(), &named) != 0 || mine.st_ino != named.st_ino ||
        mine.st_dev != named.st_dev) {
      continue;
    }
    out.reset(fd.release());
    return {};
  }
  return reason(EEXIST);
}

std::string writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return reason(errno);
    if (n == 0) return reason(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Gives the temporary file the owner, group and mode of the file it replaces. The
// owner goes first: changing it clears the set-user-id and set-group-id bits.
std::string keepAttributes(int fd, const struct stat& old) {
  struct stat mine {};
  if (::fstat(fd, &mine) != 0) return reason(errno);
  if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return "cannot keep its owner and group: " + reason(errno);
  }
  if (::fchmod(fd, old.st_mode & 07777) != 0) return reason(errno);
  return {};
}

}  // namespace

std::string readRegularFile(const std::string& path, std::size_t limit,
                            std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return reason(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return reason(errno);
  if (!S_ISREG(info.st_mode)) return std::string(kNotRegularFile);
  const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
  if (static_cast<std::uint64_t>(info.st_size) > limit) return tooLarge;
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return reason(errno);
    }
    if (n == 0) return {};
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > limit - bytes.size()) return tooLarge;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}

std::string replaceRegularFile(const std::string& path, std::string_view bytes,
                               const ReplaceOptions& options) {
  if (path.empty()) return "no file name";
  if (bytes.size() > options.maxBytes) {
    return "larger than " + std::to_string(options.maxBytes) + " bytes, which readers refuse";
  }
  std::string target = path;
  struct stat old {};
  bool exists = false;
  if (!isFileName(splitPath(target).name)) return "not a file name";
  if (std::string problem = followLinks(target, old, exists); !problem.empty()) return problem;
  const SplitPath where = splitPath(target);
  if (!isFileName(where.name)) return "not a file name";
  if (exists) {
    if (std::string problem = checkWritable(target, old); !problem.empty()) return problem;
  } else if (options.createFolders && !where.folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(where.folder, error);
    if (error) return error.message();
  }

  removeStaleTemps(where.folder, where.name);
  std::string temp;
  FileDescriptor fd(-1);
  if (std::string problem = createTemp(where.folder, where.name, temp, fd); !problem.empty())
    return problem;
  std::string problem = exists ? keepAttributes(fd.get(), old) : std::string();
  if (problem.empty()) problem = writeAll(fd.get(), bytes);
  if (problem.empty() && ::fsync(fd.get()) != 0) problem = reason(errno);
  if (problem.empty() && ::rename(temp.c_str(), target.c_str()) != 0) problem = reason(errno);
  if (!problem.empty()) {
    ::unlink(temp.c_str());
    return problem;
  }
  // Make the rename itself durable. The file is replaced by now and its data is on
  // disk, so a folder that cannot be synced (some file systems refuse) is no failure.
  const FileDescriptor folder(
      ::open(where.folder.empty() ? "." : where.folder.c_str(), O_RDONLY | O_CLOEXEC));
  if (folder.valid()) static_cast<void>(::fsync(folder.get()));
  return {};
}

}  // namespace qvocx6
