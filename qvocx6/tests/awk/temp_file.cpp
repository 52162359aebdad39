// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/tests/awk/temp_file.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace qvocx6::awk::testing {

// mkstemp fills in the X's of the pattern in place and creates the file, so path_ names a new file
// under TMPDIR, or under /tmp when TMPDIR is unset.
TempFile::TempFile(std::string_view bytes) {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/qvawk_XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0) ::close(fd);
  path_ = pattern;
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copies are deleted, so only one object removes its file.
TempFile::~TempFile() {
  std::remove(path_.c_str());
}

}  // namespace qvocx6::awk::testing
