// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/robots_txt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "termlynx/components/ascii_case.h"

namespace termlynx {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool isUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One spelling per path, so that a pattern and an address compare octet by octet:
// an escaped unreserved character is unescaped, other escapes get upper-case hex,
// and bytes outside printable ASCII are escaped ("/ツ" and "/%E3%83%84" are one path).
std::string normalisePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c == '%' && i + 2 < path.size() && hexValue(path[i + 1]) >= 0 &&
        hexValue(path[i + 2]) >= 0) {
      const auto byte =
          static_cast<unsigned char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2]));
      if (isUnreserved(byte)) {
        out += static_cast<char>(byte);
      } else {
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      }
      i += 2;
    } else if (c <= 0x20 || c >= 0x7f) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// True when `pattern` matches a prefix of `path` ("*": any run of bytes; a final
// "$": the end of the path). Greedy with one backtrack point, the last "*" seen,
// which is enough for patterns that only have "*" as a wildcard.
bool patternMatches(std::string_view pattern, std::string_view path) {
  const bool anchored = !pattern.empty() && pattern.back() == '$';
  if (anchored) pattern.remove_suffix(1);
  std::size_t p = 0, s = 0;
  std::size_t starP = std::string_view::npos, starS = 0;
  while (true) {
    if (p == pattern.size()) {
      if (!anchored || s == path.size()) return true;
    } else if (pattern[p] == '*') {
      starP = p++;
      starS = s;
      continue;
    } else if (s < path.size() && pattern[p] == path[s]) {
      ++p;
      ++s;
      continue;
    }
    // Mismatch (or an anchored pattern that ended early): let the last "*" take one
    // byte more.
    if (starP == std::string_view::npos || starS >= path.size()) return false;
    p = starP + 1;
    s = ++starS;
  }
}

// The product token a user-agent line names: its leading letters, "_" and "-".
std::string_view namedToken(std::string_view value) {
  std::size_t end = 0;
  while (end < value.size()) {
    const char c = value[end];
    const bool tokenChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    if (!tokenChar) break;
    ++end;
  }
  return value.substr(0, end);
}

// A Crawl-delay value in seconds (a decimal fraction allowed) as milliseconds; 0 for
// one that is no number. A day at most, so that a hostile file cannot stall a crawl.
long crawlDelayMs(std::string_view value) {
  const std::string text(value);
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(seconds) || seconds <= 0) return 0;
  return static_cast<long>(std::min(seconds, 86400.0) * 1000.0 + 0.5);
}

}  // namespace

RobotsPolicy RobotsPolicy::disallowAll() {
  RobotsPolicy policy;
  policy.rules.push_back({false, "/"});
  return policy;
}

std::string robotsProductToken(std::string_view userAgent) {
  userAgent = trim(userAgent);
  const auto end = userAgent.find_first_of("/ \t");
  return std::string(userAgent.substr(0, end));
}

// Two passes over the lines: the groups that name the crawler, else those of "*".
// A group is a run of user-agent lines and the rule lines after it; other lines
// (sitemaps, unknown keys) neither belong to a group nor end one.
RobotsPolicy parseRobotsTxt(std::string_view text, std::string_view productToken) {
  if (text.size() > kRobotsMaxBytes) text = text.substr(0, kRobotsMaxBytes);
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  RobotsPolicy named, anyone;
  bool namedSeen = false;
  bool inHeader = false;                     // the last group line was a user-agent line
  bool forNamed = false, forAnyone = false;  // the current group's audience
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    line = line.substr(0, line.find('#'));
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string key = asciiLower(trim(line.substr(0, colon)));
    const std::string_view value = trim(line.substr(colon + 1));
    if (key == "user-agent") {
      if (!inHeader) forNamed = forAnyone = false;
      inHeader = true;
      const std::string_view token = namedToken(value);
      if (value == "*") {
        forAnyone = true;
      } else if (!token.empty() && equalsIgnoreCase(token, productToken)) {
        forNamed = namedSeen = true;
      }
      continue;
    }
    const bool allow = key == "allow";
    if (!allow && key != "disallow" && key != "crawl-delay") continue;
    inHeader = false;
    for (RobotsPolicy* policy : {forNamed ? &named : nullptr, forAnyone ? &anyone : nullptr}) {
      if (!policy) continue;
      if (key == "crawl-delay") {
        policy->crawlDelayMs = std::max(policy->crawlDelayMs, crawlDelayMs(value));
      } else if (!value.empty()) {  // an empty pattern is no rule
        policy->rules.push_back({allow, normalisePath(value)});
      }
    }
  }
  return namedSeen ? named : anyone;
}

bool robotsAllows(const RobotsPolicy& policy, std::string_view pathAndQuery) {
  const std::string path = normalisePath(pathAndQuery.empty() ? "/" : pathAndQuery);
  if (path == "/robots.txt") return true;
  std::size_t bestLength = 0;
  bool matched = false, allowed = true;
  for (const RobotsPolicy::Rule& rule : policy.rules) {
    if (!patternMatches(rule.pattern, path)) continue;
    const std::size_t length = rule.pattern.size();
    if (!matched || length > bestLength) {
      allowed = rule.allow;
      bestLength = length;
      matched = true;
    } else if (length == bestLength && rule.allow) {
      allowed = true;  // an Allow as specific as a Disallow wins
    }
  }
  return allowed;
}

std::string robotsPathOf(std::string_view url) {
  const auto scheme = url.find("://");
  std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
  rest = rest.substr(0, rest.find('#'));
  const auto pathStart = rest.find_first_of("/?");
  if (pathStart == std::string_view::npos) return "/";
  std::string path(rest.substr(pathStart));
  if (path.front() == '?') path.insert(0, "/");
  return path;
}

}  // namespace termlynx
