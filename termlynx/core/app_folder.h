// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "termlynx/core/settings.h"

namespace termlynx {

/// The folder that holds the running program, empty when it cannot be told.
std::string executableFolder();

/// The application's data folder, which holds the "keywords" folder of the
/// suggestion files: the data_dir setting (or TERMLYNX_DATA_DIR) when given; else
/// the program's own folder when it is writable (a build tree, a portable install);
/// else $XDG_DATA_HOME/termlynx, or ~/.local/share/termlynx.
std::string applicationDataFolder(const Settings& settings, const std::string& programFolder,
                                  const Settings::Environment& environment);

}  // namespace termlynx
