// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace termlynx {

/// What a site's robots.txt says to one crawler: the rules of the groups that name
/// its product token (else of the "*" groups), and their Crawl-delay.
struct RobotsPolicy {
  struct Rule {
    bool allow = false;
    std::string pattern;  ///< a path pattern, percent-encoding normalised; "*" and a final "$"
  };
  std::vector<Rule> rules;
  /// The group's Crawl-delay in milliseconds; 0 when it gives none.
  long crawlDelayMs = 0;

  /// The policy of a file that could not be read because the site failed (5xx,
  /// unreachable): nothing may be fetched.
  static RobotsPolicy disallowAll();
};

/// Bytes of a robots.txt that are read; the rest is ignored.
inline constexpr std::size_t kRobotsMaxBytes = 500 * 1024;

/// The product token a crawler goes by: the first word of its User-Agent up to a
/// "/" ("termlynx/1.0 (keyword research)" gives "termlynx").
std::string robotsProductToken(std::string_view userAgent);

/// Reads a robots.txt for the crawler named `productToken`: groups whose user-agent
/// line names the token (without regard to case) are merged; without one, the "*"
/// groups apply; without either, everything is allowed.
RobotsPolicy parseRobotsTxt(std::string_view text, std::string_view productToken);

/// True when the policy lets the crawler fetch `pathAndQuery` (the address's path
/// with its query, "/" when empty): the longest matching pattern decides, Allow
/// winning a tie; no match allows. "/robots.txt" is always allowed.
bool robotsAllows(const RobotsPolicy& policy, std::string_view pathAndQuery);

/// The path and query of an absolute address ("/" when it has no path), as
/// robotsAllows() takes it; the fragment is left out.
std::string robotsPathOf(std::string_view url);

}  // namespace termlynx
