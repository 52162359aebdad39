// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace termlynx {

/// The address to hand to the desktop's URL opener for a text the user chose, or
/// nullopt when the text is no web address. Accepted: "http://" or "https://" (any
/// letter case) followed by a host, or a bare host name (letters, digits, "-", ".",
/// an optional ":PORT") with an optional path, which is taken as "http://". Blanks
/// around the text are dropped; any other blank or control character refuses it.
std::optional<std::string> webAddressForOpener(std::string_view text);

}  // namespace termlynx
