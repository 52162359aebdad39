#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvocx6::headless {

/// What readRegularFile() and writeFileAtomically() give for a target that is no
/// regular file.
inline constexpr std::string_view kNotRegularFile = "not a regular file";

/// Reads the whole regular file at `path` (at most `limit` bytes) into `bytes`. The
/// file is opened without blocking, so a pipe without a writer or a device cannot
/// hang the host; anything but a regular file is refused. Returns an empty string on
/// success, else the reason.
[[nodiscard]] std::string readRegularFile(const std::string& path, std::size_t limit,
                            std::vector<std::uint8_t>& bytes);

/// Replaces the file at `path` with `bytes` only once all of them are on disk: they
/// go to a temporary file beside it, which is flushed and renamed over the target.
/// A failure leaves the old file as it was and no partial file behind; a target that
/// exists but is no regular file is refused. Returns an empty string on success,
/// else the reason.
[[nodiscard]] std::string writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace qvocx6::headless
