// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/app_folder.h"

#include <unistd.h>

#include <filesystem>

namespace termlynx {

std::string executableFolder() {
  std::error_code ec;
  // /proc/self/exe links to the running executable on Linux; any error reading it gives an empty
  // string.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

std::string applicationDataFolder(const Settings& settings, const std::string& programFolder,
                                  const Settings::Environment& environment) {
  if (!settings.dataDir.empty()) return settings.dataDir;
  // An empty or unwritable program folder falls through; access() checks against the real user's
  // rights.
  if (!programFolder.empty() && ::access(programFolder.c_str(), W_OK) == 0) return programFolder;
  const char* xdg = environment("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/termlynx";
  const char* home = environment("HOME");
  if (home && *home) return std::string(home) + "/.local/share/termlynx";
  // With no setting, no writable folder and neither variable set, the program folder is returned
  // even if unwritable or empty.
  return programFolder;
}

}  // namespace termlynx
