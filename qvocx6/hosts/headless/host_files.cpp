/*
 * Reads and writes whole files for the headless host with POSIX calls, giving an empty string on
 * success and a strerror text on failure. Reading refuses anything but a regular file and stops
 * once the size passes a limit. Writing fills a hidden temporary file beside the target, flushes
 * it, gives it the right mode and renames it over the target.
 */
#include "qvocx6/hosts/headless/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "qvocx6/base/file_descriptor.h"

namespace qvocx6::headless {
namespace {

std::string reason(int error) {
  return std::strerror(error);
}

}  // namespace

std::string readRegularFile(const std::string& path, std::size_t limit,
                            std::vector<std::uint8_t>& bytes) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return reason(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return reason(errno);
  if (!S_ISREG(info.st_mode)) return std::string(kNotRegularFile);
  bytes.clear();
  // The size check runs after each chunk, so a file of exactly limit bytes succeeds, and a longer
  // one fails after at most one extra chunk, with bytes keeping what was read.
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return reason(errno);
    }
    if (n == 0) return {};
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > limit) return "larger than " + std::to_string(limit) + " bytes";
  }
}

std::string writeFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return "no file name";
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return std::string(kNotRegularFile);

  const std::size_t slash = path.rfind('/');
  // For "dir/a.txt" the temporary is "dir/.a.txt.XXXXXX" and for "a.txt" it is ".a.txt.XXXXXX";
  // mkstemp fills in the X's and creates the file in the target's own folder.
  std::string temp = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + "." +
                     path.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
  FileDescriptor fd(::mkstemp(temp.data()));
  if (!fd.valid()) return reason(errno);
  const auto fail = [&](int error) {
    ::unlink(temp.c_str());
    return reason(error);
  };
  // Keep an existing file's mode; a new one gets 0666 less the umask.
  mode_t mode = existing.st_mode & 07777;
  if (!exists) {
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd.get(), mode) != 0) return fail(errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename so the target's name never points at contents not yet on disk.
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (!fd.close()) return fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  return {};
}

}  // namespace qvocx6::headless
