// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "termlynx/components/ascii_case.h"
#include "termlynx/core/text_functions.h"

namespace termlynx {
namespace {

// Longest config line read; a longer one ends the reading of the file.
constexpr std::size_t kMaxLine = 4096;

// A value that can go into a request or a host name as it stands: at most `limit`
// bytes and no control characters (a line break in a header would end it early).
bool plainValue(std::string_view value, std::size_t limit) {
  // An empty value is refused too, so no host or user agent can be set to nothing; `limit` counts
  // bytes, not characters.
  if (value.empty() || value.size() > limit) return false;
  for (char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x20 and DEL are refused, while bytes from 0x80 up pass, so UTF-8 text is kept.
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

bool hostValue(std::string_view value) {
  // A colon stays allowed, so "host:8092" passes; blanks and the path, query, fragment and
  // user-info characters are refused.
  return plainValue(value, 255) && value.find_first_of(" /?#@") == std::string_view::npos;
}

// One host mapping, HOST:PORT:CONNECT-HOST:CONNECT-PORT: four fields (a host in
// brackets may hold colons), ports empty or decimal, no blanks or path characters.
bool mappingValue(std::string_view value) {
  if (!plainValue(value, 600) || value.find_first_of(" \t/?#@") != std::string_view::npos)
    return false;
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  bool bracketed = false;
  // The loop runs one past the end so that the last field is pushed, and a colon inside brackets
  // does not split: "[::1]:80:example:8080" gives the fields "[::1]", "80", "example" and "8080".
  for (std::size_t i = 0; i <= value.size(); ++i) {
    if (i < value.size() && value[i] == '[') bracketed = true;
    if (i < value.size() && value[i] == ']') bracketed = false;
    if (i == value.size() || (value[i] == ':' && !bracketed)) {
      fields.push_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  // A missing or extra colon outside brackets gives a count other than four, while "a::b:" is four
  // fields with two empty ports and passes.
  if (fields.size() != 4) return false;
  for (std::string_view port : {fields[1], fields[3]}) {
    // A port may hold digits only and at most five of them; an empty port passes both tests.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
  }
  return true;
}

std::string trimSpace(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A whole decimal number within [min, max], or nothing.
bool parseNumber(const std::string& text, long min, long max, long& out) {
  // The length cap and the digit-only loop mean stol only ever sees plain digits, never a sign,
  // blank or point.
  if (text.empty() || text.size() > 12) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const long value = std::stol(text);
  // The range is checked after conversion, so "0" for timeout fails here because its minimum is 1.
  if (value < min || value > max) return false;
  out = value;
  return true;
}

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  // An empty text yields no items, and blank items between commas are dropped: " a, ,b " gives "a"
  // and "b".
  while (pos <= text.size()) {
    const std::size_t comma = text.find(',', pos);
    const std::string item = trimSpace(std::string_view(text).substr(
        pos, comma == std::string::npos ? std::string::npos : comma - pos));
    if (!item.empty()) items.push_back(item);
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return items;
}

}  // namespace

// Each key checks its value before storing it, so a refused value leaves the field as it was;
// `number` is copied into a field only on success.
bool Settings::apply(const std::string& key, const std::string& value) {
  long number = 0;
  if (key == "pagerank_host") {
    if (!hostValue(value)) return false;
    pageRankHost = value;
    return true;
  }
  if (key == "suggest_host") {
    if (!hostValue(value)) return false;
    suggestHost = value;
    return true;
  }
  if (key == "data_dir") {
    // An empty data_dir passes and sets the folder back to the default.
    if (value.size() > kMaxLine || value.find('\0') != std::string::npos) return false;
    dataDir = value;
    return true;
  }
  if (key == "timeout") {
    if (!parseNumber(value, 1, 3600, number)) return false;
    engine.timeoutSeconds = number;
    return true;
  }
  if (key == "connect_timeout") {
    if (!parseNumber(value, 1, 3600, number)) return false;
    engine.connectTimeoutSeconds = number;
    return true;
  }
  if (key == "connect_to") {
    // Every item must pass before any is stored, so one bad mapping keeps the old list; an empty
    // value gives an empty list and clears it.
    std::vector<std::string> items = splitList(value);
    for (const std::string& item : items) {
      if (!mappingValue(item)) return false;
    }
    engine.connectTo = std::move(items);
    return true;
  }
  if (key == "max_body_bytes") {
    // 1L << 30 is 1073741824, so the body cap runs from 1 KiB to 1 GiB.
    if (!parseNumber(value, 1024, 1L << 30, number)) return false;
    engine.maxBodyBytes = static_cast<std::size_t>(number);
    return true;
  }
  if (key == "max_redirects") {
    if (!parseNumber(value, 0, 100, number)) return false;
    engine.maxRedirects = number;
    return true;
  }
  if (key == "respect_robots") {
    // The words are matched without regard to case, so "Yes" and "TRUE" work; pagerank_source
    // below compares exactly, so "Links" is refused.
    const std::string word = asciiLower(value);
    if (word == "true" || word == "yes" || word == "on" || word == "1") {
      engine.respectRobots = true;
    } else if (word == "false" || word == "no" || word == "off" || word == "0") {
      engine.respectRobots = false;
    } else {
      return false;
    }
    return true;
  }
  if (key == "crawl_delay_ms") {
    if (!parseNumber(value, 0, 3'600'000, number)) return false;
    engine.crawlDelayMs = number;
    return true;
  }
  if (key == "pagerank_source") {
    if (value == "service") {
      pageRankSource = PageRankSource::Service;
    } else if (value == "links") {
      pageRankSource = PageRankSource::Links;
    } else {
      return false;
    }
    return true;
  }
  if (key == "user_agent") {
    if (!plainValue(value, 512)) return false;
    engine.userAgent = value;
    return true;
  }
  // Unknown keys end here, so a misspelt key is reported the same way as an unusable value.
  return false;
}

std::string Settings::refusal(const std::string& key, const std::string& value) {
  // A default Settings is the throwaway target, so asking never changes real settings; an accepted
  // value answers empty.
  Settings scratch;
  if (scratch.apply(key, value)) return {};
  if (key == "pagerank_host" || key == "suggest_host")
    return "A host name or address, with \":PORT\" if needed; no blanks, \"/\", \"?\", "
           "\"#\" or \"@\".";
  if (key == "connect_to")
    return "Comma-separated HOST:PORT:CONNECT-HOST:CONNECT-PORT mappings (ports may be left "
           "empty), not a folder or an address.";
  if (key == "timeout" || key == "connect_timeout") return "A whole number of seconds, 1 to 3600.";
  if (key == "user_agent") return "At most 512 characters, no control characters.";
  if (key == "crawl_delay_ms") return "A whole number of milliseconds, 0 to 3600000.";
  if (key == "respect_robots") return "true or false (also yes/no, on/off, 1/0).";
  if (key == "pagerank_source") return "service or links.";
  // Unknown keys and the keys without a sentence of their own (data_dir, max_body_bytes,
  // max_redirects) get this line.
  return "This value cannot be used.";
}

std::string defaultConfigPath(const Settings::Environment& environment) {
  const char* xdg = environment("XDG_CONFIG_HOME");
  // A variable set to the empty string counts as unset, so an empty XDG_CONFIG_HOME falls back to
  // HOME.
  if (xdg && *xdg) return std::string(xdg) + "/termlynx/termlynx.conf";
  const char* home = environment("HOME");
  if (home && *home) return std::string(home) + "/.config/termlynx/termlynx.conf";
  return {};
}

Settings Settings::load(const std::string& configPath, const Environment& environment,
                        std::vector<std::string>& problems) {
  Settings settings;
  std::string path = configPath;
  // `named` marks a path chosen by the argument or TERMLYNX_CONFIG; only then is an unreadable
  // file a problem, while a missing default file stays silent.
  bool named = !path.empty();
  if (!named) {
    const char* fromEnvironment = environment("TERMLYNX_CONFIG");
    if (fromEnvironment && *fromEnvironment) {
      path = fromEnvironment;
      named = true;
    } else {
      path = defaultConfigPath(environment);
    }
  }
  // The error code keeps is_directory from throwing; on error it answers false and the file open
  // below decides.
  std::error_code ec;
  if (!path.empty() && std::filesystem::is_directory(path, ec)) {
    problems.push_back(path + ": is a folder, not a config file");
  } else if (!path.empty()) {
    std::ifstream in(path);
    if (!in) {
      if (named) problems.push_back(path + ": cannot read the config file");
    } else {
      std::string line;
      // Line numbers count every line read, blank and comment lines too, so each report points at
      // the right line of the file.
      for (int number = 1;; ++number) {
        const LineRead read = readLine(in, line, kMaxLine);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
          problems.push_back(path + ":" + std::to_string(number) + ": line longer than " +
                             std::to_string(kMaxLine) + " bytes; the rest of the file is ignored");
          break;
        }
        const std::string text = trimSpace(line);
        // Only lines whose first non-blank character is '#' are comments; a '#' after a value
        // stays part of the value.
        if (text.empty() || text.front() == '#') continue;
        // Only the first '=' splits, so "user_agent = a=b" sets the agent to "a=b".
        const std::size_t eq = text.find('=');
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos) {
          problems.push_back(where + "expected KEY = VALUE");
          continue;
        }
        const std::string key = trimSpace(std::string_view(text).substr(0, eq));
        const std::string value = trimSpace(std::string_view(text).substr(eq + 1));
        // A refused line is reported and skipped; later lines still apply, and a later line for
        // the same key overrides an earlier one.
        if (!settings.apply(key, value)) problems.push_back(where + "unusable setting " + key);
      }
    }
  }
  static constexpr std::pair<const char*, const char*> kOverrides[] = {
      {"TERMLYNX_PAGERANK_HOST", "pagerank_host"},
      {"TERMLYNX_SUGGEST_HOST", "suggest_host"},
      {"TERMLYNX_DATA_DIR", "data_dir"},
      {"TERMLYNX_TIMEOUT", "timeout"},
      {"TERMLYNX_CONNECT_TO", "connect_to"},
      {"TERMLYNX_USER_AGENT", "user_agent"},
      {"TERMLYNX_RESPECT_ROBOTS", "respect_robots"},
      {"TERMLYNX_CRAWL_DELAY_MS", "crawl_delay_ms"},
      {"TERMLYNX_PAGERANK_SOURCE", "pagerank_source"},
  };
  // The environment is read after the file, so each variable that is set wins over its key in the
  // file; connect_timeout, max_body_bytes and max_redirects have no variable here.
  for (const auto& [variable, key] : kOverrides) {
    const char* value = environment(variable);
    if (!value) continue;
    // A variable set but empty reaches apply as "" and is refused for every key but data_dir,
    // where it restores the default folder.
    if (!settings.apply(key, trimSpace(value)))
      problems.push_back(std::string(variable) + ": unusable value");
  }
  return settings;
}

Settings Settings::load(const std::string& configPath, std::vector<std::string>& problems) {
  // The getenv lookup adapts the process environment to the Environment interface; other callers
  // can pass their own lookup.
  return load(
      configPath, [](const char* name) -> const char* { return std::getenv(name); }, problems);
}

}  // namespace termlynx
