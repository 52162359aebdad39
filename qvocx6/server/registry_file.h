// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <string>

#include "qvocx6/base/status.h"
#include "qvocx6/server/registry_tree.h"

namespace qvocx6 {

/// Largest registry file read; a larger one is refused as not ours.
inline constexpr std::size_t kMaxRegistryFileBytes = 16u << 20;

/// Where the registry file lives: $QVOCX6_REGISTRY when set and not empty, else
/// "qvocx6/registry" under $XDG_DATA_HOME (when absolute) or ~/.local/share.
/// Empty when none of these can be found.
std::string registryFilePath();

/// How a missing file is taken by readRegistryFile.
enum class MissingFile { kFails, kEmptyRegistry };

/// Reads and parses the registry file. kSelfRegClass when it cannot be read, is
/// empty, foreign, truncated, malformed or too large, or is missing and `missing` is
/// kFails.
[[nodiscard]] Status readRegistryFile(const std::string& path, RegistryTree& tree,
                                      MissingFile missing);

/// Replaces the registry file with `tree` in one step: the text goes to a new file
/// beside it, which then takes the old one's place, so readers see the old or the
/// new registry, never a part. A file without write permission is refused (even
/// for the superuser), as is a folder that cannot take the new file; missing
/// folders are created. kSelfRegClass on failure, with the file left as it was.
[[nodiscard]] Status writeRegistryFile(const std::string& path, const RegistryTree& tree);

}  // namespace qvocx6
