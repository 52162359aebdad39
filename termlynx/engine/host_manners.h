// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "termlynx/components/engine_settings.h"
#include "termlynx/document/robots_txt.h"
#include "termlynx/engine/transfer.h"

namespace termlynx {

/// A browser's manners towards the sites it loads from: each host's robots.txt
/// policy once read, and when the next request to the host may start. Decides only;
/// the browser fetches and waits. Hosts are told apart by origin
/// ("http://host:port", see originOf()).
class HostManners {
 public:
  using Clock = std::chrono::steady_clock;
  /// Hosts remembered at most; past it the memory starts afresh (a crawl stays on a
  /// handful of hosts, a hostile page may link to thousands).
  static constexpr std::size_t kMaxHosts = 1024;

  explicit HostManners(const EngineSettings& settings);

  /// True when the settings ask for any manners at all.
  bool active() const { return respectRobots_ || delay_.count() > 0; }
  /// "scheme://host[:port]" of an http or https address, lower-case, default port
  /// dropped; empty for any other address (which no manners apply to).
  static std::string originOf(std::string_view url);

  /// True while robots.txt of the origin is to be read before anything else of it.
  bool needsRobots(const std::string& origin) const;
  /// Records the answer to the origin's robots.txt request: a 2xx body is read, a
  /// 4xx (or a redirect past the limit) allows everything, a 5xx or no answer
  /// disallows everything.
  void learnRobots(const std::string& origin, const TransferResult& answer);
  /// True unless the origin's known robots.txt disallows the address.
  bool allows(const std::string& origin, std::string_view url) const;

  /// How long a request to the origin must still wait at `now`: the longer of the
  /// set delay and the robots.txt Crawl-delay, counted from the previous request's
  /// start.
  Clock::duration waitBefore(const std::string& origin, Clock::time_point now) const;
  /// Notes that a request to the origin starts at `now`.
  void requestStarted(const std::string& origin, Clock::time_point now);

 private:
  struct Host {
    bool robotsKnown = false;
    RobotsPolicy policy;
    bool requested = false;
    Clock::time_point lastRequest;
  };
  Host& host(const std::string& origin);

  bool respectRobots_;
  std::chrono::milliseconds delay_;
  std::string productToken_;
  std::unordered_map<std::string, Host> hosts_;
};

}  // namespace termlynx
