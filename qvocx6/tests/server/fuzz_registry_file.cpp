// SPDX-License-Identifier: LGPL-3.0-or-later
// The registry file layer on arbitrary bytes: the file is read as registration reads
// it, and a registry read is written back over it and read again. Whatever the bytes,
// a refused file leaves nothing read and the file as it was; an accepted one is written
// as its text form, no longer than what was read (but for the blank lines the writer
// puts between keys and the escapes of raw control bytes), reads back to the same
// registry, and leaves no temporary file.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "qvocx6/server/registry_file.h"

namespace {

namespace fs = std::filesystem;

// A new folder for each input, in memory where the machine has such a folder, since
// every write syncs the file and its folder; removed when the input is done.
class Folder {
 public:
  Folder() {
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "qvocx6-fuzz-registry-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~Folder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qvocx6;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Folder folder;
  const fs::path file = folder.path() / "registry";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    check(out.good());
  }
  RegistryTree tree;
  if (failed(readRegistryFile(file.string(), tree, MissingFile::kFails))) {
    check(tree.empty());
    check(contents(file) == bytes);
    return 0;
  }
  // Rewritten in place, as registration does after merging.
  check(succeeded(writeRegistryFile(file.string(), tree)));
  const std::string written = contents(file);
  check(written == formatRegistryText(tree));
  std::size_t keys = 0;
  for (std::size_t at = written.find("\n["); at != std::string::npos;
       at = written.find("\n[", at + 1)) {
    ++keys;
  }
  // Each key written was named by a line of its own in what was read; a blank line goes
  // before each key and the end line, and a control byte read raw is written escaped.
  const auto controls =
      static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F;
      }));
  check(written.size() <= bytes.size() + keys + 1 + 3 * controls);
  RegistryTree again;
  check(succeeded(readRegistryFile(file.string(), again, MissingFile::kFails)));
  check(again == tree);
  // Only the registry itself is left in the folder.
  check(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()) == 1);
  return 0;
}
