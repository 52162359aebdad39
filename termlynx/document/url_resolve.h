// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace termlynx {

/// Resolves `reference` (an href as written in a page) against the absolute address
/// `base` the way browsers do: leading and trailing blanks and control characters and
/// every tab and line break are dropped; `../` and `./` segments are resolved; the
/// scheme and host are lower-cased and a default port dropped; spaces and non-ASCII
/// bytes in path, query and fragment are percent-encoded; the fragment is kept.
/// References with a scheme other than http, https, ftp, ws, wss and file (such as
/// `mailto:` or `javascript:`) come back as written, without the dropped characters;
/// so does a relative reference when `base` is not such an address.
std::string resolveUrl(std::string_view base, std::string_view reference);

/// True when `url` starts with one of the schemes resolveUrl() resolves against.
bool hasHierarchicalScheme(std::string_view url);

}  // namespace termlynx
