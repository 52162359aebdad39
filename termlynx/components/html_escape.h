// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace termlynx {

/// Text made safe to stand in HTML, as element text or a quoted attribute value:
/// "&", "<", ">" and the double quote become entities.
std::string escapeHtml(std::string_view text);

}  // namespace termlynx
