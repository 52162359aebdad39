// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/server/registry_tree.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "qvocx6/base/ascii_case.h"

#include "qvocx6/base/dispatch.h"

namespace qvocx6 {

namespace {

// The separator sorts before every other byte, so a key's subtree is contiguous.
unsigned char sortKey(char c) {
  // The separator maps to 0 and ASCII capitals fold to lowercase. "Key\Sub" therefore sorts before
  // "Key2" ('\\' becomes 0, below '2'), keeping Key's whole subtree directly after "Key".
  if (c == '\\') return 0;
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  return static_cast<unsigned char>(c);
}

// A path is valid when none of its components is empty and it holds no control byte.
bool validPath(std::string_view path) {
  // A leading or trailing separator would mean an empty first or last component.
  if (path.empty() || path.front() == '\\' || path.back() == '\\') return false;
  // A doubled separator means an empty component in the middle.
  if (path.find("\\\\") != std::string_view::npos) return false;
  // Control bytes and DEL are refused in key paths. In values they travel only as \x escapes.
  return std::none_of(path.begin(), path.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Components of a backslash-separated path, one at a time.
class PathComponents {
 public:
  explicit PathComponents(std::string_view path) : rest_(path) {}
  // Returns one component per call. A trailing separator yields a final empty component, as in
  // "a\" giving "a" then "". An empty path yields one empty component.
  bool next(std::string_view& component) {
    if (done_) return false;
    const std::size_t at = rest_.find('\\');
    component = rest_.substr(0, at);
    if (at == std::string_view::npos) {
      done_ = true;
    } else {
      rest_.remove_prefix(at + 1);
    }
    return true;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

// Components of a path whose components are all non-empty, or 0 when one is empty.
std::size_t depthOf(std::string_view path) {
  // Returns 0 to mean invalid: "a\b\c" gives 3, while "a\\b" and "" give 0.
  if (path.empty()) return 0;
  std::size_t depth = 0;
  PathComponents parts(path);
  for (std::string_view c; parts.next(c);) {
    if (c.empty()) return 0;
    ++depth;
  }
  return depth;
}

bool needsEscape(char c) {
  const auto u = static_cast<unsigned char>(c);
  return c == '\\' || c == '"' || u < 0x20 || u == 0x7F;
}

// Escapes are written as in readQuoted: a quote becomes \", a backslash becomes \\, and tab (0x09)
// becomes \x09, hex digits in capitals.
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
  // On failure `out` may hold a partial string and `pos` can stop mid-line. Callers reject the
  // whole line.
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
  // Running off the line before a closing quote fails.
  return false;
}

// value := ( '@' | quoted ) '=' quoted
bool parseValueLine(std::string_view line, std::string& name, std::string& value) {
  std::size_t pos = 0;
  // '@' stands for the default value's empty name. A quoted empty name is refused, so '@' is the
  // only spelling of it.
  if (!line.empty() && line[0] == '@') {
    name.clear();
    pos = 1;
  } else if (!readQuoted(line, pos, name) || name.empty()) {
    return false;
  }
  if (pos >= line.size() || line[pos] != '=') return false;
  ++pos;
  // The closing quote of the value must end the line, and any trailing text rejects it.
  return readQuoted(line, pos, value) && pos == line.size();
}

// One counter is shared by all trees. Relaxed atomics are enough because it is only a tally.
std::atomic<std::size_t> valueNameComparisons{0};

// Orders value names without regard to case, counting each comparison.
struct CountedLessIgnoreCase {
  using is_transparent = void;
  // is_transparent lets valueAt.find take a string_view without building a std::string.
  bool operator()(std::string_view a, std::string_view b) const {
    valueNameComparisons.fetch_add(1, std::memory_order_relaxed);
    return LessIgnoreCase{}(a, b);
  }
};

// Orders the names of sibling keys as KeyPathLess orders whole paths: a key's subtree
// then follows it directly, so walking the tree depth first gives the sorted order.
struct ComponentLess {
  using is_transparent = void;
  // Sibling names use the same byte order as whole paths, so sibling lookup ignores ASCII case
  // too.
  bool operator()(std::string_view a, std::string_view b) const { return KeyPathLess{}(a, b); }
};

}  // namespace

struct RegistryTree::Key {
  std::string name;
  Values values;                                                      // in the order first set
  // Value names map case-insensitively, so "Name" and "name" are one value. The spelling first set
  // is the one kept in `values`.
  std::map<std::string, std::size_t, CountedLessIgnoreCase> valueAt;  // name -> index in values
  std::map<std::string, std::unique_ptr<Key>, ComponentLess> subkeys;

  Key* child(std::string_view n) const {
    const auto it = subkeys.find(n);
    return it == subkeys.end() ? nullptr : it->second.get();
  }
  // A new key keeps the spelling of the name that first created it. Later lookups in another case
  // reach it unchanged.
  Key* childOrNew(std::string_view n) {
    auto it = subkeys.find(n);
    if (it == subkeys.end()) {
      auto key = std::make_unique<Key>();
      key->name = n;
      it = subkeys.emplace(std::string(n), std::move(key)).first;
    }
    return it->second.get();
  }
  // try_emplace inserts values.size() as the index only for a new name. An existing name in any
  // case just overwrites the value, keeping its position and first spelling.
  void set(std::string_view n, std::string_view v) {
    const auto [it, added] = valueAt.try_emplace(std::string(n), values.size());
    if (added) {
      values.emplace_back(n, v);
    } else {
      values[it->second].second = v;
    }
  }
  // The indices in valueAt stay valid in the copy because `values` is copied in the same order.
  std::unique_ptr<Key> copy() const {
    auto out = std::make_unique<Key>();
    out->name = name;
    out->values = values;
    out->valueAt = valueAt;
    for (const auto& [n, sub] : subkeys) out->subkeys.emplace(n, sub->copy());
    return out;
  }
  // Names and values compare exactly, case included. Both subkey maps share one ordering, so they
  // are walked in lock-step.
  bool sameAs(const Key& other) const {
    if (name != other.name || values != other.values || subkeys.size() != other.subkeys.size())
      return false;
    auto b = other.subkeys.begin();
    for (auto a = subkeys.begin(); a != subkeys.end(); ++a, ++b) {
      if (!a->second->sameAs(*b->second)) return false;
    }
    return true;
  }
};

std::size_t registryValueNameComparisons() {
  return valueNameComparisons.load(std::memory_order_relaxed);
}

bool KeyPathLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return sortKey(x) < sortKey(y); });
}

RegistryTree::RegistryTree() : root_(std::make_unique<Key>()) {}
RegistryTree::~RegistryTree() = default;
RegistryTree::RegistryTree(const RegistryTree& other) : root_(other.root_->copy()) {}
RegistryTree& RegistryTree::operator=(const RegistryTree& other) {
  if (this != &other) root_ = other.root_->copy();
  return *this;
}
// The moved-from tree is left holding an empty root rather than null, so it stays usable.
RegistryTree::RegistryTree(RegistryTree&& other) : RegistryTree() {
  root_.swap(other.root_);
}
RegistryTree& RegistryTree::operator=(RegistryTree&& other) {
  root_.swap(other.root_);
  other.root_ = std::make_unique<Key>();
  return *this;
}

// Returns nullptr for an invalid path, and stops at the first missing component.
const RegistryTree::Key* RegistryTree::find(std::string_view path) const {
  if (depthOf(path) == 0) return nullptr;
  const Key* key = root_.get();
  PathComponents parts(path);
  for (std::string_view c; key && parts.next(c);) key = key->child(c);
  return key;
}

// Refuses invalid paths and paths deeper than kMaxKeyDepth. Missing intermediate keys are created
// along the way.
RegistryTree::Key* RegistryTree::create(std::string_view path) {
  const std::size_t depth = depthOf(path);
  if (depth == 0 || depth > kMaxKeyDepth) return nullptr;
  Key* key = root_.get();
  PathComponents parts(path);
  for (std::string_view c; parts.next(c);) key = key->childOrNew(c);
  return key;
}

bool RegistryTree::createKey(std::string_view path) {
  return create(path) != nullptr;
}

// Returns false, setting nothing, when create refuses the path.
bool RegistryTree::setValue(std::string_view path, std::string_view name, std::string_view value) {
  Key* key = create(path);
  if (key) key->set(name, value);
  return key != nullptr;
}

const std::string* RegistryTree::value(std::string_view path, std::string_view name) const {
  const Key* key = find(path);
  if (!key) return nullptr;
  const auto it = key->valueAt.find(name);
  return it == key->valueAt.end() ? nullptr : &key->values[it->second].second;
}

const RegistryTree::Values* RegistryTree::values(std::string_view path) const {
  const Key* key = find(path);
  return key ? &key->values : nullptr;
}

bool RegistryTree::removeTree(std::string_view path) {
  if (depthOf(path) == 0) return false;
  // The parent is the path before the last separator, or the root for a top-level key. Erasing its
  // map entry frees the whole subtree.
  const std::size_t slash = path.rfind('\\');
  Key* parent =
      slash == std::string_view::npos ? root_.get() : const_cast<Key*>(find(path.substr(0, slash)));
  if (!parent) return false;
  const auto it =
      parent->subkeys.find(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (it == parent->subkeys.end()) return false;
  parent->subkeys.erase(it);
  return true;
}

bool RegistryTree::hasSubkeys(std::string_view path) const {
  const Key* key = find(path);
  return key && !key->subkeys.empty();
}

// The tree is empty when it has no top-level key. The root has no values of its own through this
// interface.
bool RegistryTree::empty() const {
  return root_->subkeys.empty();
}

bool RegistryTree::operator==(const RegistryTree& other) const {
  return root_->sameAs(*other.root_);
}

namespace {

// Visits every key below `key` depth first, `path` holding the key's own path.
template <typename Visit>
bool walk(const auto& key, std::string& path, const Visit& visit) {
  // One path string is reused: each child's name is appended and then cut back to `length`. A
  // visit returning false stops the whole walk.
  for (const auto& [name, sub] : key.subkeys) {
    const std::size_t length = path.size();
    if (length > 0) path += '\\';
    path += sub->name;
    // `&&` visits a key's children only after the key's own visit returned true.
    const bool more = visit(std::string_view(path), *sub) && walk(*sub, path, visit);
    path.resize(length);
    if (!more) return false;
  }
  return true;
}

}  // namespace

// Valueless intermediate keys are included as well, each with an empty value list.
std::map<std::string, RegistryTree::Values, KeyPathLess> RegistryTree::keys() const {
  std::map<std::string, Values, KeyPathLess> out;
  std::string path;
  walk(*root_, path, [&](std::string_view p, const Key& k) {
    out.emplace(std::string(p), k.values);
    return true;
  });
  return out;
}

RegistryTextError parseRegistryText(std::string_view text, RegistryTree& tree) {
  tree = RegistryTree{};
  // The output is cleared first. `read` replaces it only on full success.
  if (text.empty()) return RegistryTextError::kEmpty;
  const std::size_t firstEnd = text.find('\n');
  // With no newline at all, the whole text is compared with the header.
  if (text.substr(0, firstEnd) != kRegistryHeader) return RegistryTextError::kForeign;

  RegistryTree read;
  RegistryTree::Key* key = nullptr;  // the key the value lines belong to
  std::string name;
  std::string value;
  bool closed = false;
  std::size_t pos = firstEnd;
  // The condition stops at a final newline, so a text that ends cleanly does not loop on an empty
  // remainder.
  while (pos != std::string_view::npos && pos + 1 < text.size()) {
    const std::size_t start = pos + 1;
    pos = text.find('\n', start);
    // A last line without its line feed was cut short.
    if (pos == std::string_view::npos) break;
    const std::string_view line = text.substr(start, pos - start);
    // This check runs before the blank-line test, so even an empty line after the trailer is
    // malformed.
    if (closed) return RegistryTextError::kMalformed;
    if (line.empty()) continue;
    if (line == kRegistryTrailer) {
      closed = true;
    } else if (line.front() == '[' && line.back() == ']' && line.size() > 2 &&
               validPath(line.substr(1, line.size() - 2))) {
      // A repeated section for the same path reuses the key that create returns. Value lines
      // before any section fail because `key` is still null.
      key = read.create(line.substr(1, line.size() - 2));
      if (!key) return RegistryTextError::kTooDeep;
    } else if (key && parseValueLine(line, name, value)) {
      key->set(name, value);
    } else {
      return RegistryTextError::kMalformed;
    }
  }
  if (!closed) return RegistryTextError::kTruncated;
  tree = std::move(read);
  return RegistryTextError::kNone;
}

bool formatRegistryText(const RegistryTree& tree, std::size_t limit, std::string& out) {
  out = kRegistryHeader;
  out += '\n';
  std::string path;
  const bool whole = walk(*tree.root_, path, [&](std::string_view p, const RegistryTree::Key& key) {
    // A key without values of its own is implied by the keys below it, so it is written
    // only when no key lies below it: each path in the text is one the registry needs,
    // and the text stays as long as those paths instead of repeating every parent's.
    if (key.values.empty() && !key.subkeys.empty()) return true;
    const RegistryTree::Values& values = key.values;
    out += "\n[";
    out += p;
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
      // Returns as soon as the limit is passed. `out` then holds partial text, which the caller
      // must discard.
      if (out.size() > limit) return false;
    }
    return out.size() <= limit;
  });
  if (!whole) return false;
  out += '\n';
  out += kRegistryTrailer;
  out += '\n';
  // The trailer itself can push the text over the limit.
  return out.size() <= limit;
}

std::string formatRegistryText(const RegistryTree& tree) {
  std::string out;
  // With no limit the walk never stops early, so the full text is always returned.
  formatRegistryText(tree, std::numeric_limits<std::size_t>::max(), out);
  return out;
}

}  // namespace qvocx6
