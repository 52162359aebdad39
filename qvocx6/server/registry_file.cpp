#include "qvocx6/server/registry_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "qvocx6/base/file_descriptor.h"
#include "qvocx6/server/server_status.h"

namespace qvocx6 {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name beside `path` that no other writer uses.
std::string scratchName(const std::string& path) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000007);
}

}  // namespace

std::string registryFilePath() {
  std::string path = environment("QVOCX6_REGISTRY");
  if (!path.empty()) return path;
  std::string data = environment("XDG_DATA_HOME");
  if (data.empty() || data.front() != '/') {
    const std::string home = environment("HOME");
    if (home.empty()) return {};
    data = home + "/.local/share";
  }
  return data + "/qvocx6/registry";
}

Status readRegistryFile(const std::string& path, RegistryTree& tree, MissingFile missing) {
  tree = RegistryTree{};
  if (path.empty()) return kSelfRegClass;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    return errno == ENOENT && missing == MissingFile::kEmptyRegistry ? kOk : kSelfRegClass;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) > kMaxRegistryFileBytes) {
    return kSelfRegClass;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kSelfRegClass;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMaxRegistryFileBytes) return kSelfRegClass;
  }
  return parseRegistryText(text, tree) == RegistryTextError::kNone ? kOk : kSelfRegClass;
}

Status writeRegistryFile(const std::string& path, const RegistryTree& tree) {
  namespace fs = std::filesystem;
  if (path.empty()) return kSelfRegClass;
  std::error_code ec;
  // Through a symbolic link the file it names is replaced, not the link.
  fs::path target = fs::path(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::canonical(target, ec);
    if (ec) return kSelfRegClass;
  }

  mode_t mode = 0666;  // narrowed by the umask when the file is new
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::access(target.c_str(), W_OK) != 0) {
      return kSelfRegClass;
    }
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return kSelfRegClass;
  } else if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return kSelfRegClass;
  }

  const std::string text = formatRegistryText(tree);
  std::string scratch;
  int raw = -1;
  for (int attempt = 0; attempt < 8 && raw < 0; ++attempt) {
    scratch = scratchName(target.string());
    raw = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) return kSelfRegClass;
  }
  FileDescriptor fd(raw);
  if (!fd.valid()) return kSelfRegClass;
  const bool written = (mode == 0666 || ::fchmod(fd.get(), mode) == 0) &&
                       writeAll(fd.get(), text) && ::fsync(fd.get()) == 0 && fd.close();
  if (!written || ::rename(scratch.c_str(), target.c_str()) != 0) {
    ::unlink(scratch.c_str());
    return kSelfRegClass;
  }
  // Make the rename itself durable.
  FileDescriptor folder(
      ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());
  return kOk;
}

}  // namespace qvocx6
