// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvocx6 {

/// Orders key paths component by component, ASCII letters without regard to case,
/// so every key is followed directly by the keys below it.
struct KeyPathLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

/// Why a registry text could not be read.
enum class RegistryTextError {
  kNone,
  kEmpty,      // no bytes at all
  kForeign,    // does not start with the registry's header line
  kTruncated,  // the closing line is missing
  kMalformed,  // a line that is neither a key, a value nor blank
  kTooDeep,    // a key path deeper than kMaxKeyDepth
};

/// The first line of every registry file and its last.
inline constexpr std::string_view kRegistryHeader = "qvocx6 registry 1";
inline constexpr std::string_view kRegistryTrailer = "end";

/// Deepest key path taken (components below the classes root), as the platform's
/// registry limits it; a deeper key in a registry text is refused (kTooDeep).
inline constexpr std::size_t kMaxKeyDepth = 512;

/// A registry of keys named by backslash-separated paths ("CLSID\{...}\InprocServer32"),
/// each holding named string values; the empty name stands for the key's default value.
/// Key and value names compare without regard to case.
///
/// Keys are held as a tree in which each key stores only its own name, so memory
/// and the cost of reading a registry text stay linear in the text however deep its
/// paths; each key indexes its values by name, so setting n values costs n log n.
class RegistryTree {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  RegistryTree();
  ~RegistryTree();
  RegistryTree(const RegistryTree& other);
  RegistryTree& operator=(const RegistryTree& other);
  /// A moved-from tree is empty.
  RegistryTree(RegistryTree&& other);
  RegistryTree& operator=(RegistryTree&& other);

  bool hasKey(std::string_view path) const { return find(path) != nullptr; }
  /// Creates the key and every missing key above it; false (creating nothing) for a
  /// path with an empty component or deeper than kMaxKeyDepth.
  bool createKey(std::string_view path);
  /// Sets a value, creating its key; false as createKey.
  bool setValue(std::string_view path, std::string_view name, std::string_view value);
  /// The value, or nullptr when the key or the value is missing.
  const std::string* value(std::string_view path, std::string_view name = {}) const;
  /// The values of a key in the order they were first set, or nullptr for no key.
  const Values* values(std::string_view path) const;
  /// Removes the key and every key below it; false when there was no such key.
  bool removeTree(std::string_view path);
  /// True when some key lies below `path`.
  bool hasSubkeys(std::string_view path) const;
  /// Every key with its full path, sorted component by component. Builds a copy in
  /// which each key holds its whole path: for small trees (tests, comparisons).
  std::map<std::string, Values, KeyPathLess> keys() const;
  bool empty() const;
  /// Same keys (names spelt alike) with the same values in the same order.
  bool operator==(const RegistryTree& other) const;

 private:
  struct Key;
  friend RegistryTextError parseRegistryText(std::string_view text, RegistryTree& tree);
  friend bool formatRegistryText(const RegistryTree& tree, std::size_t limit, std::string& out);
  const Key* find(std::string_view path) const;
  Key* create(std::string_view path);

  std::unique_ptr<Key> root_;
};

/// Value names compared so far by the value indexes of every tree, in every thread:
/// growth is checked by this count (setting n values under one key compares
/// O(n log n) names).
std::size_t registryValueNameComparisons();

/// Reads the text form into `tree` (replacing what it held); on an error `tree` is
/// left empty.
RegistryTextError parseRegistryText(std::string_view text, RegistryTree& tree);

/// The text form: the header, each key as "[path]" followed by its values as
/// `@="value"` (the default value) or `"name"="value"`, then the trailer. A key
/// without values that has keys below it is left out, since reading creates it
/// again, so the text is never longer than the paths and values the tree holds. In
/// quoted text a backslash, a quote and control bytes are escaped as \\, \" and \xHH.
std::string formatRegistryText(const RegistryTree& tree);
/// The text form into `out`, stopping once it passes `limit` bytes (every key written
/// repeats its whole path): false, with `out` cut just past the limit, when the text
/// is longer.
bool formatRegistryText(const RegistryTree& tree, std::size_t limit, std::string& out);

}  // namespace qvocx6
