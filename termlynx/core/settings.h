// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "termlynx/components/engine_settings.h"

namespace termlynx {

/// Where the program's outside services are and how its browsers load pages.
///
/// Read from a config file of "key = value" lines ("#" starts a comment line), then
/// overridden by the environment. Keys: pagerank_host, suggest_host, data_dir, timeout,
/// connect_timeout, connect_to (comma-separated), max_body_bytes, max_redirects,
/// user_agent, respect_robots (true/false, yes/no, on/off, 1/0), crawl_delay_ms,
/// pagerank_source (service or links). Environment: TERMLYNX_PAGERANK_HOST,
/// TERMLYNX_SUGGEST_HOST, TERMLYNX_DATA_DIR, TERMLYNX_TIMEOUT, TERMLYNX_CONNECT_TO,
/// TERMLYNX_USER_AGENT, TERMLYNX_RESPECT_ROBOTS, TERMLYNX_CRAWL_DELAY_MS,
/// TERMLYNX_PAGERANK_SOURCE;
/// TERMLYNX_CONFIG names the file, else $XDG_CONFIG_HOME/termlynx/termlynx.conf
/// (or ~/.config/termlynx/termlynx.conf).
struct Settings {
  /// Host or host:port of the page-rank service. The default is the bundled demo
  /// service's address.
  std::string pageRankHost = "127.0.0.1:8092";
  /// Host or host:port of the keyword-suggestion service (the bundled demo's by
  /// default).
  std::string suggestHost = "127.0.0.1:8093";
  /// The application's data folder, which holds the "keywords" folder; empty means
  /// the default (see applicationDataFolder()).
  std::string dataDir;
  /// Where the extraction's page ranks come from: the page-rank service, or the
  /// link graph of the harvested pages themselves.
  enum class PageRankSource { Service, Links };
  PageRankSource pageRankSource = PageRankSource::Service;
  EngineSettings engine;

  /// Reads the environment through a lookup (getenv by default); answers null when
  /// the variable is not set.
  using Environment = std::function<const char*(const char*)>;

  /// The settings from `configPath` (or the file the environment names when empty)
  /// and the environment. A line that cannot be read is reported in `problems` and
  /// skipped; a missing default file is no problem, a missing named one is, and so
  /// is a folder. A line longer than 4096 bytes ends the reading of the file.
  static Settings load(const std::string& configPath, const Environment& environment,
                       std::vector<std::string>& problems);
  static Settings load(const std::string& configPath, std::vector<std::string>& problems);

  /// Applies one setting; false when the key is unknown or the value unusable: a
  /// number out of its range, a host or user agent with control characters or
  /// longer than a request can carry (255 bytes for a host, 512 for the agent).
  [[nodiscard]] bool apply(const std::string& key, const std::string& value);
  /// Why apply() refuses `value` for `key`, in a sentence a settings form shows next
  /// to the field; empty when it would take it.
  static std::string refusal(const std::string& key, const std::string& value);
};

/// The config file used when none is named: $XDG_CONFIG_HOME/termlynx/termlynx.conf,
/// else $HOME/.config/termlynx/termlynx.conf; empty when neither variable is set.
std::string defaultConfigPath(const Settings::Environment& environment);

}  // namespace termlynx
