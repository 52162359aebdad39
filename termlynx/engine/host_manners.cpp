// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/engine/host_manners.h"

#include <algorithm>

#include "termlynx/components/ascii_case.h"

namespace termlynx {

// A negative crawlDelayMs clamps to zero, so it neither makes active() true nor adds wait.
HostManners::HostManners(const EngineSettings& settings)
    : respectRobots_(settings.respectRobots),
      delay_(std::max(0L, settings.crawlDelayMs)),
      productToken_(robotsProductToken(settings.userAgent)) {}

std::string HostManners::originOf(std::string_view url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return {};
  const std::string scheme = asciiLower(url.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") return {};
  std::string_view authority = url.substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // rfind, so the host starts after the last '@' of the userinfo.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string host = asciiLower(authority);
  const std::string defaultPort = scheme == "http" ? ":80" : ":443";
  if (host.size() > defaultPort.size() &&
      host.compare(host.size() - defaultPort.size(), defaultPort.size(), defaultPort) == 0)
    host.resize(host.size() - defaultPort.size());
  if (host.empty()) return {};
  return scheme + "://" + host;
}

HostManners::Host& HostManners::host(const std::string& origin) {
  // Once full, a new origin wipes every entry, robots.txt policies and last request times alike,
  // so earlier hosts need robots.txt again.
  if (hosts_.size() >= kMaxHosts && hosts_.find(origin) == hosts_.end()) hosts_.clear();
  return hosts_[origin];
}

bool HostManners::needsRobots(const std::string& origin) const {
  if (!respectRobots_ || origin.empty()) return false;
  const auto found = hosts_.find(origin);
  return found == hosts_.end() || !found->second.robotsKnown;
}

void HostManners::learnRobots(const std::string& origin, const TransferResult& answer) {
  Host& entry = host(origin);
  entry.robotsKnown = true;
  if (!answer.ok || answer.status >= 500) {
    entry.policy = RobotsPolicy::disallowAll();
  } else if (answer.status >= 300) {
    entry.policy = RobotsPolicy{};
  } else {
    entry.policy = parseRobotsTxt(answer.body, productToken_);
  }
}

bool HostManners::allows(const std::string& origin, std::string_view url) const {
  if (!respectRobots_) return true;
  const auto found = hosts_.find(origin);
  // An origin whose robots.txt is unread counts as allowed; needsRobots() tells the caller to read
  // it first.
  if (found == hosts_.end() || !found->second.robotsKnown) return true;
  return robotsAllows(found->second.policy, robotsPathOf(url));
}

HostManners::Clock::duration HostManners::waitBefore(const std::string& origin,
                                                     Clock::time_point now) const {
  const auto found = hosts_.find(origin);
  // The first request to an origin, or to an address with no origin, never waits.
  if (origin.empty() || found == hosts_.end() || !found->second.requested) return {};
  const Host& entry = found->second;
  std::chrono::milliseconds delay = delay_;
  // Example: delay_ 500 ms and Crawl-delay 2000 ms give 2000 ms; 1500 ms after the last start, 500
  // ms remain.
  if (respectRobots_ && entry.robotsKnown)
    delay = std::max(delay, std::chrono::milliseconds(entry.policy.crawlDelayMs));
  const Clock::time_point due = entry.lastRequest + delay;
  return due > now ? due - now : Clock::duration{};
}

void HostManners::requestStarted(const std::string& origin, Clock::time_point now) {
  // With no manners set, nothing is recorded and hosts_ stays empty.
  if (origin.empty() || !active()) return;
  Host& entry = host(origin);
  entry.requested = true;
  entry.lastRequest = now;
}

}  // namespace termlynx
