// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/line_reader.h"

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/base/ascii_case.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qvocx6::awk {

namespace {
// Large enough that a whole read piece always fits after compaction, large enough that
// a scan of a big file makes few system calls.
constexpr std::size_t kBufferBytes = 256 * 1024;
static_assert(kBufferBytes > 2 * kReadLimitBytes);
}  // namespace

LineReader::LineReader(SearchLevel level) : level_(level) {}

LineReader::~LineReader() {
  close();
}

bool LineReader::open(const std::string& path) {
  close();
  if (path.empty()) return false;
  // Opened without blocking: a pipe that no one writes to would otherwise hold the
  // open for ever. Reads block again afterwards, as a stream's reads do; a pipe
  // without a writer then reads as an empty file.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  fd_.emplace(fd);  // owned from here: every failure below closes it
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    fd_.reset();
    return false;
  }
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferBytes);
  forgetBuffer();
  offset_ = 0;
  atEnd_ = false;
  pieceHasNul_ = false;
  return true;
}

void LineReader::close() {
  fd_.reset();
  forgetBuffer();
  offset_ = 0;
  atEnd_ = false;
  pieceHasNul_ = false;
}

void LineReader::forgetBuffer() {
  begin_ = end_ = nul_ = 0;
  nextEnd_ = endCount_ = indexed_ = 0;
}

std::optional<std::int64_t> LineReader::length() const {
  if (!fd_) return std::nullopt;
  struct stat st {};
  if (::fstat(fd_->get(), &st) != 0) return std::nullopt;
  return static_cast<std::int64_t>(st.st_size);
}

bool LineReader::seek(std::int64_t n) {
  if (!fd_ || n < 0) return false;
  if (::lseek(fd_->get(), static_cast<off_t>(n), SEEK_SET) == static_cast<off_t>(-1)) return false;
  forgetBuffer();
  offset_ = n;
  atEnd_ = false;
  return true;
}

void LineReader::findNulFrom(std::size_t from) {
  const char* base = buffer_.get();
  const void* nul = std::memchr(base + from, '\0', end_ - from);
  nul_ = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - base) : end_;
}

bool LineReader::refill() {
  if (begin_ > 0) {
    // Called only once every listed line feed is taken, so the list is empty and
    // only the bytes listed so far move with the rest.
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    nul_ -= begin_;
    indexed_ -= begin_;
    begin_ = 0;
  }
  for (;;) {
    const ssize_t n = ::read(fd_->get(), buffer_.get() + end_, kBufferBytes - end_);
    if (n > 0) {
      const std::size_t old = end_;
      end_ += static_cast<std::size_t>(n);
      if (nul_ == old) findNulFrom(old);  // no NUL before: search only the new bytes
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;  // end of file, or a read error that ends the file the same way
  }
}

// Lists the line feeds of the next stretch of unlisted bytes; false when every byte is
// listed already. Called with the list used up.
bool LineReader::indexMore() {
  if (indexed_ == end_) return false;
  const char* base = buffer_.get();
  const ByteIndex found = indexByte(base + indexed_, base + end_, '\n', base, lineEnds_.data(),
                                    lineEnds_.size(), level_);
  nextEnd_ = 0;
  endCount_ = found.count;
  indexed_ = static_cast<std::size_t>(found.stop - base);
  return true;
}

std::span<char> LineReader::readRawSlow() {
  if (!fd_) return {};
  for (;;) {
    const std::size_t avail = end_ - begin_;
    if (nextEnd_ < endCount_) {
      // The next line feed is listed: the piece through it, or a piece at the read limit
      // when it lies past that.
      const std::size_t lf = lineEnds_[nextEnd_];
      if (lf - begin_ < kReadLimitBytes) {
        ++nextEnd_;
        return take(lf - begin_ + 1);
      }
      return take(kReadLimitBytes);
    }
    // No line feed listed: list more of the buffer, else every byte up to end_ is known
    // to hold none.
    if (indexMore()) continue;
    if (avail >= kReadLimitBytes) return take(kReadLimitBytes);
    if (!atEnd_ && refill()) continue;
    // The last bytes of the file (refill may have moved them to the buffer's start).
    atEnd_ = true;
    return take(avail);
  }
}

void convertCase(std::span<char> text, CaseSettings mode) {
  if (mode == csUpper) {
    for (char& c : text) {
      if (c == '\0') break;
      c = asciiUpper(c);
    }
  } else if (mode == csLower) {
    for (char& c : text) {
      if (c == '\0') break;
      c = asciiLower(c);
    }
  }
}

std::size_t lengthBeforeNul(std::span<const char> text) {
  const void* nul = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size());
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
}

}  // namespace qvocx6::awk
