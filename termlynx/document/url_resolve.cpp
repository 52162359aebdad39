// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/url_resolve.h"

#include <vector>

#include "termlynx/components/ascii_case.h"

namespace termlynx {
namespace {

// A parsed hierarchical address: scheme://authority/path?query#fragment.
struct Url {
  // Holds the scheme in lower case and the authority in normalised form; the path is kept as
  // written until serialize.
  std::string scheme;
  std::string authority;
  std::string path;
  std::string query;
  std::string fragment;
  // These two flags tell an empty query or fragment from a missing one, so "p?" keeps its "?".
  bool hasQuery = false;
  bool hasFragment = false;
};

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Only these schemes are resolved and normalised; resolveUrl returns an address with any other
// scheme as it was cleaned.
bool isSpecialScheme(std::string_view s) {
  return s == "http" || s == "https" || s == "ftp" || s == "ws" || s == "wss" || s == "file";
}

// File and unknown schemes give the empty view, so normalizeAuthority keeps any port they carry.
std::string_view defaultPort(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return "80";
  if (scheme == "https" || scheme == "wss") return "443";
  if (scheme == "ftp") return "21";
  return {};
}

// Leading and trailing C0 controls and spaces dropped, tabs and line breaks removed.
std::string cleanReference(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
  std::string out;
  out.reserve(s.size());
  // Spaces inside are kept and later escaped; "/a\nb" becomes "/ab".
  for (const char c : s)
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  return out;
}

// The scheme at the start of s (lower-cased), empty when s has none.
std::string schemeOf(std::string_view s) {
  // "HTTP:x" gives "http" and "mailto:x" gives "mailto"; "a/b:c" gives nothing because '/' cannot
  // stand in a scheme, nor does text without a colon.
  if (s.empty() || !isAlpha(s[0])) return {};
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ':') {
      return asciiLower(s.substr(0, i));
    }
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return {};
}

enum class Part { Path, Query, Fragment, Authority };

bool needsEscape(unsigned char c, Part part) {
  // Controls, space, DEL and non-ASCII bytes are escaped in every part. '%' never is, so escapes
  // already present pass through unchanged.
  if (c <= 0x20 || c >= 0x7F) return true;
  switch (part) {
    case Part::Path:
      return c == '"' || c == '<' || c == '>' || c == '`' || c == '{' || c == '}';
    case Part::Query:
      return c == '"' || c == '<' || c == '>' || c == '\'';
    case Part::Fragment:
      return c == '"' || c == '<' || c == '>' || c == '`';
    case Part::Authority:
      return false;
  }
  return false;
}

// Works byte by byte with upper-case hex, so "é" (C3 A9) becomes "%C3%A9".
void appendEscaped(std::string& out, std::string_view s, Part part) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (needsEscape(c, part)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
}

bool isSingleDot(std::string_view s) {
  return s == "." || equalsIgnoreCase(s, "%2e");
}
bool isDoubleDot(std::string_view s) {
  return s == ".." || equalsIgnoreCase(s, ".%2e") || equalsIgnoreCase(s, "%2e.") ||
         equalsIgnoreCase(s, "%2e%2e");
}

// An absolute path with its "." and ".." segments resolved.
std::string removeDotSegments(std::string_view path) {
  // Keeps a stack of segments: ".." pops one and never climbs above the root, and a final "." or
  // ".." leaves an empty segment, so the result ends in "/". "/a/b/../c/." gives "/a/c/"; an empty
  // path gives "/".
  std::vector<std::string_view> out;
  // Without this, a leading slash would make the first segment empty.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const bool last = slash == std::string_view::npos;
    const std::string_view seg = path.substr(start, last ? std::string_view::npos : slash - start);
    if (isDoubleDot(seg)) {
      if (!out.empty()) out.pop_back();
      if (last) out.emplace_back();
    } else if (isSingleDot(seg)) {
      if (last) out.emplace_back();
    } else {
      out.push_back(seg);
    }
    if (last) break;
    start = slash + 1;
  }
  std::string result;
  result.reserve(path.size() + 1);
  for (const auto seg : out) {
    result += '/';
    result += seg;
  }
  if (result.empty()) result.push_back('/');
  return result;
}

// Splits "path?query#fragment" into u's last three parts.
void splitTail(std::string_view s, Url& u) {
  // The fragment is split off first, so "p#a?b" has the fragment "a?b" and no query.
  const std::size_t hash = s.find('#');
  if (hash != std::string_view::npos) {
    u.hasFragment = true;
    u.fragment = std::string(s.substr(hash + 1));
    s = s.substr(0, hash);
  }
  const std::size_t q = s.find('?');
  if (q != std::string_view::npos) {
    u.hasQuery = true;
    u.query = std::string(s.substr(q + 1));
    s = s.substr(0, q);
  }
  u.path = std::string(s);
}

// Backslashes count as slashes before the query in hierarchical addresses.
std::string slashesFixed(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Backslashes in the query or the fragment stay as written.
    if (c == '?' || c == '#') break;
    if (c == '\\') c = '/';
  }
  return out;
}

std::string normalizeAuthority(std::string_view authority, std::string_view scheme) {
  std::string out;
  std::string_view host = authority;
  // The userinfo runs up to the last '@' and takes the path escapes.
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    appendEscaped(out, authority.substr(0, at), Part::Path);
    out += '@';
    host = authority.substr(at + 1);
  }
  std::string_view port;
  const std::size_t colon = host.rfind(':');
  // A colon followed by ']' lies inside an IPv6 literal: "[::1]" has no port, while "[::1]:8080"
  // has the port 8080.
  if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  out += asciiLower(host);
  // With http, "Example.COM:80" becomes "example.com".
  if (!port.empty() && port != defaultPort(scheme)) {
    out += ':';
    out += port;
  }
  return out;
}

// Parses an absolute hierarchical address (scheme already known to be special).
Url parseAbsolute(std::string_view s, const std::string& scheme) {
  Url u;
  u.scheme = scheme;
  const std::string fixed = slashesFixed(s.substr(scheme.size() + 1));
  std::string_view rest = fixed;
  std::size_t slashes = 0;
  while (!rest.empty() && rest.front() == '/' && (scheme != "file" || slashes < 2)) {
    rest.remove_prefix(1);
    ++slashes;
  }
  const std::size_t end = rest.find_first_of("/?#");
  u.authority = normalizeAuthority(rest.substr(0, end), scheme);
  splitTail(end == std::string_view::npos ? std::string_view() : rest.substr(end), u);
  return u;
}

std::string serialize(const Url& u) {
  std::string out;
  out.reserve(u.scheme.size() + u.authority.size() + u.path.size() + u.query.size() +
              u.fragment.size() + 8);
  out += u.scheme;
  out += "://";
  out += u.authority;
  // Dot segments are resolved before escaping, so "%2e" segments count as dots.
  appendEscaped(out, removeDotSegments(u.path), Part::Path);
  if (u.hasQuery) {
    out += '?';
    appendEscaped(out, u.query, Part::Query);
  }
  if (u.hasFragment) {
    out += '#';
    appendEscaped(out, u.fragment, Part::Fragment);
  }
  return out;
}

}  // namespace

bool hasHierarchicalScheme(std::string_view url) {
  return isSpecialScheme(schemeOf(url));
}

std::string resolveUrl(std::string_view base, std::string_view reference) {
  std::string ref = cleanReference(reference);
  const std::string refScheme = schemeOf(ref);
  const std::string baseClean = cleanReference(base);
  const std::string baseScheme = schemeOf(baseClean);

  if (!refScheme.empty()) {
    // Other schemes, such as mailto, come back only cleaned.
    if (!isSpecialScheme(refScheme)) return ref;
    const std::string_view afterScheme = std::string_view(ref).substr(refScheme.size() + 1);
    // "http:page.html" against an http base is relative, as browsers take it.
    const bool relative =
        refScheme == baseScheme && !afterScheme.starts_with('/') && !afterScheme.starts_with('\\');
    if (!relative) return serialize(parseAbsolute(ref, refScheme));
    ref = std::string(afterScheme);
  }
  // A base with no hierarchical scheme cannot anchor the reference, so it is returned as it is.
  if (!isSpecialScheme(baseScheme)) return ref;

  const Url b = parseAbsolute(baseClean, baseScheme);
  const std::string r = slashesFixed(ref);
  Url u;
  u.scheme = b.scheme;
  // A scheme-relative "//host/p" takes only the scheme from the base.
  if (r.starts_with("//")) {
    std::string absolute = b.scheme;
    absolute += ':';
    absolute += r;
    return serialize(parseAbsolute(absolute, b.scheme));
  }
  u.authority = b.authority;
  // An absolute path keeps the base authority; its query and fragment come from the reference
  // alone.
  if (r.starts_with('/')) {
    splitTail(r, u);
  } else if (r.empty() || r.starts_with('?') || r.starts_with('#')) {
    u.path = b.path;
    u.query = b.query;
    u.hasQuery = b.hasQuery;
    Url tail;
    splitTail(r, tail);
    if (r.starts_with('?')) {
      u.query = tail.query;
      u.hasQuery = true;
    }
    u.fragment = tail.fragment;
    u.hasFragment = tail.hasFragment;
  } else {
    splitTail(r, u);
    const std::size_t slash = b.path.rfind('/');
    u.path = (slash == std::string::npos ? std::string("/") : b.path.substr(0, slash + 1)) + u.path;
  }
  return serialize(u);
}

}  // namespace termlynx
