#include "qvocx6/server/registry_tree.h"

#include <algorithm>

#include "qvocx6/base/dispatch.h"

namespace qvocx6 {

namespace {

// The separator sorts before every other byte, so a key's subtree is contiguous.
unsigned char sortKey(char c) {
  if (c == '\\') return 0;
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  return static_cast<unsigned char>(c);
}

bool isBelow(std::string_view key, std::string_view path) {
  return key.size() > path.size() + 1 && key[path.size()] == '\\' &&
         sameName(key.substr(0, path.size()), path);
}

// A path is valid when none of its components is empty and it holds no control byte.
bool validPath(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.back() == '\\') return false;
  if (path.find("\\\\") != std::string_view::npos) return false;
  return std::none_of(path.begin(), path.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool needsEscape(char c) {
  const auto u = static_cast<unsigned char>(c);
  return c == '\\' || c == '"' || u < 0x20 || u == 0x7F;
}

void appendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (char c : text) {
    if (!needsEscape(c)) {
      out += c;
    } else if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else {
      const auto u = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  out += '"';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// quoted := '"' { plain | '\\' | '\"' | '\x' hex hex } '"'; advances `pos` past it.
bool readQuoted(std::string_view line, std::size_t& pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < line.size()) {
    const char c = line[pos++];
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= line.size()) return false;
    const char e = line[pos++];
    if (e == '\\' || e == '"') {
      out += e;
    } else if (e == 'x' && pos + 1 < line.size() && hexDigit(line[pos]) >= 0 &&
               hexDigit(line[pos + 1]) >= 0) {
      out += static_cast<char>(hexDigit(line[pos]) * 16 + hexDigit(line[pos + 1]));
      pos += 2;
    } else {
      return false;
    }
  }
  return false;
}

// value := ( '@' | quoted ) '=' quoted
bool parseValueLine(std::string_view line, std::string& name, std::string& value) {
  std::size_t pos = 0;
  if (!line.empty() && line[0] == '@') {
    name.clear();
    pos = 1;
  } else if (!readQuoted(line, pos, name) || name.empty()) {
    return false;
  }
  if (pos >= line.size() || line[pos] != '=') return false;
  ++pos;
  return readQuoted(line, pos, value) && pos == line.size();
}

}  // namespace

bool KeyPathLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return sortKey(x) < sortKey(y); });
}

void RegistryTree::createKey(std::string_view path) {
  for (std::size_t at = path.find('\\'); at != std::string_view::npos;
       at = path.find('\\', at + 1)) {
    keys_.try_emplace(std::string(path.substr(0, at)));
  }
  keys_.try_emplace(std::string(path));
}

void RegistryTree::setValue(std::string_view path, std::string_view name, std::string_view value) {
  createKey(path);
  Values& values = keys_.find(path)->second;
  for (auto& [n, v] : values) {
    if (sameName(n, name)) {
      v = value;
      return;
    }
  }
  values.emplace_back(name, value);
}

const std::string* RegistryTree::value(std::string_view path, std::string_view name) const {
  const auto key = keys_.find(path);
  if (key == keys_.end()) return nullptr;
  for (const auto& [n, v] : key->second) {
    if (sameName(n, name)) return &v;
  }
  return nullptr;
}

bool RegistryTree::removeTree(std::string_view path) {
  auto it = keys_.find(path);
  if (it == keys_.end()) return false;
  const std::string top = it->first;
  do {
    it = keys_.erase(it);
  } while (it != keys_.end() && isBelow(it->first, top));
  return true;
}

bool RegistryTree::hasSubkeys(std::string_view path) const {
  const auto it = keys_.upper_bound(path);
  return it != keys_.end() && isBelow(it->first, path);
}

RegistryTextError parseRegistryText(std::string_view text, RegistryTree& tree) {
  tree = RegistryTree{};
  if (text.empty()) return RegistryTextError::kEmpty;
  const std::size_t firstEnd = text.find('\n');
  if (text.substr(0, firstEnd) != kRegistryHeader) return RegistryTextError::kForeign;

  RegistryTree read;
  std::string key;
  std::string name;
  std::string value;
  bool closed = false;
  std::size_t pos = firstEnd;
  while (pos != std::string_view::npos && pos + 1 < text.size()) {
    const std::size_t start = pos + 1;
    pos = text.find('\n', start);
    // A last line without its line feed was cut short.
    if (pos == std::string_view::npos) break;
    const std::string_view line = text.substr(start, pos - start);
    if (closed) return RegistryTextError::kMalformed;
    if (line.empty()) continue;
    if (line == kRegistryTrailer) {
      closed = true;
    } else if (line.front() == '[' && line.back() == ']' && line.size() > 2 &&
               validPath(line.substr(1, line.size() - 2))) {
      key = line.substr(1, line.size() - 2);
      read.createKey(key);
    } else if (!key.empty() && parseValueLine(line, name, value)) {
      read.setValue(key, name, value);
    } else {
      return RegistryTextError::kMalformed;
    }
  }
  if (!closed) return RegistryTextError::kTruncated;
  tree = std::move(read);
  return RegistryTextError::kNone;
}

std::string formatRegistryText(const RegistryTree& tree) {
  std::string out(kRegistryHeader);
  out += '\n';
  for (const auto& [path, values] : tree.keys()) {
    out += "\n[";
    out += path;
    out += "]\n";
    for (const auto& [name, value] : values) {
      if (name.empty()) {
        out += '@';
      } else {
        appendQuoted(out, name);
      }
      out += '=';
      appendQuoted(out, value);
      out += '\n';
    }
  }
  out += '\n';
  out += kRegistryTrailer;
  out += '\n';
  return out;
}

}  // namespace qvocx6
