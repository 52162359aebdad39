// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace termlynx {

/// Replaces the file at `path` with `bytes` so that a failure leaves what was on
/// disk untouched: the bytes go to a temporary file beside the target, which is
/// flushed and then renamed over it. Returns an empty string on success, else a
/// message for the user naming the file and the reason. A target that exists but
/// is no regular file (a folder, a device, a pipe) is refused, never replaced.
[[nodiscard]] std::string writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace termlynx
