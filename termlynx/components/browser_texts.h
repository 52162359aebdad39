// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace termlynx {

/// Texts of the browser's contract that the program acts on.

/// Title of the document a load shows when the server cannot be reached, the
/// address is refused or the load fails for any other reason than an HTTP status.
inline constexpr std::string_view kCannotFindServerTitle = "Cannot find server";
/// The text of that document starts with this, followed by why the load failed.
inline constexpr std::string_view kLoadFailurePrefix = "The page cannot be displayed: ";
/// Title of the document of a load answered with HTTP status 404.
inline constexpr std::string_view kNotFoundTitle = "HTTP 404 Not Found";
/// Title of the document of a load that the host's robots.txt disallows.
inline constexpr std::string_view kRobotsBlockedTitle = "Blocked by robots.txt";
/// LocationURL of the empty document, and the address that loads it.
inline constexpr std::string_view kBlankAddress = "about:blank";

}  // namespace termlynx
