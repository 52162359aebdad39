// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace termlynx {

/// Limits and routing of the browser engine's transfers.
struct EngineSettings {
  /// Seconds to establish a connection.
  long connectTimeoutSeconds = 10;
  /// Seconds one whole load may take, redirects included; past it the load fails.
  long timeoutSeconds = 30;
  /// A body larger than this is cut to this many bytes and shown as received.
  std::size_t maxBodyBytes = 16u << 20;
  /// Redirects followed before the load fails.
  long maxRedirects = 10;
  /// Host mappings in curl's connect-to form "HOST:PORT:CONNECT-HOST:CONNECT-PORT".
  std::vector<std::string> connectTo;
  /// Sent with every request.
  std::string userAgent = "termlynx/1.0 (keyword research; libcurl)";
  /// Reads each host's /robots.txt before its first page and refuses what it
  /// disallows for the User-Agent's product token.
  bool respectRobots = false;
  /// Least time between the starts of two requests to one host, in milliseconds; a
  /// longer robots.txt Crawl-delay wins when respectRobots is on.
  long crawlDelayMs = 0;
};

}  // namespace termlynx
