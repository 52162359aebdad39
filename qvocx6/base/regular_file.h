// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace qvocx6 {

/// The reason readRegularFile() and replaceRegularFile() give for a target that
/// exists but is no regular file (a folder, a pipe, a device, a socket).
inline constexpr std::string_view kNotRegularFile = "not a regular file";

/// Reads the whole regular file at `path` (at most `limit` bytes) into `bytes`. The
/// file is opened without blocking and its kind checked on the open descriptor, so a
/// pipe without a writer or a device can neither hang the caller nor be read.
/// Returns an empty string on success, else the reason (kNotRegularFile, the system's
/// error text, or the limit passed).
[[nodiscard]] std::string readRegularFile(const std::string& path, std::size_t limit,
                                          std::vector<std::uint8_t>& bytes);

/// How replaceRegularFile() treats what is around the file.
struct ReplaceOptions {
  /// Create the missing folders above the file instead of failing.
  bool createFolders = false;
  /// Refuse content longer than this, which its readers would refuse.
  std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
};

/// Replaces the file at `path` with `bytes` only once all of them are on disk: they
/// go to a temporary file beside it (exclusive create, locked while written), which
/// is synced and renamed over the target; the folder is synced after. Readers see the
/// old or the new file, never a part.
/// - A symbolic link is followed to the file it names (even a dangling one), so the
///   link stays and its target is replaced.
/// - A target that is no regular file is refused (kNotRegularFile), as is one the
///   caller could not write in place: no write permission for the caller, or no
///   write bit at all (refused even for the superuser).
/// - An existing file keeps its mode and, where the caller may give them, its owner
///   and group; where they cannot be kept the write is refused rather than taking
///   the file over. A new file gets 0666 less the umask.
/// - A write, sync or rename failure (a full disk, a file size limit) removes the
///   temporary file and leaves the target exactly as it was.
/// - Temporary files that killed writers left beside the target are removed.
/// Returns an empty string on success, else the reason.
[[nodiscard]] std::string replaceRegularFile(const std::string& path, std::string_view bytes,
                                             const ReplaceOptions& options = {});

}  // namespace qvocx6
