// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/registry_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "qvocx6/base/regular_file.h"
#include "qvocx6/server/server_status.h"

namespace qvocx6 {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

// Lookup order: an explicit override, then an absolute XDG_DATA_HOME, then HOME. A relative
// XDG_DATA_HOME is ignored. For example HOME=/home/u gives /home/u/.local/share/qvocx6/registry.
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
  // The tree is reset first, so every failing return leaves the caller with an empty tree.
  tree = RegistryTree{};
  if (path.empty()) return kSelfRegClass;
  std::vector<std::uint8_t> bytes;
  if (const std::string problem = readRegularFile(path, kMaxRegistryFileBytes, bytes);
      !problem.empty()) {
    // errno from access separates a missing file (ENOENT) from one that exists but fails to read.
    // Only the missing case, and only with kEmptyRegistry, counts as success.
    const bool absent = ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
    return absent && missing == MissingFile::kEmptyRegistry ? kOk : kSelfRegClass;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Every parse error kind collapses to kSelfRegClass.
  return parseRegistryText(text, tree) == RegistryTextError::kNone ? kOk : kSelfRegClass;
}

Status writeRegistryFile(const std::string& path, const RegistryTree& tree) {
  if (path.empty()) return kSelfRegClass;
  // A text that later reads would refuse is not written (nor built past the limit).
  std::string text;
  // Formatting stops once the text passes the limit, so an oversized tree fails before anything
  // touches the file.
  if (!formatRegistryText(tree, kMaxRegistryFileBytes, text)) return kSelfRegClass;
  return replaceRegularFile(path, text, {.createFolders = true}).empty() ? kOk : kSelfRegClass;
}

}  // namespace qvocx6
