#pragma once

#include <map>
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

/// A registry of keys named by backslash-separated paths ("CLSID\{...}\InprocServer32"),
/// each holding named string values; the empty name stands for the key's default value.
/// Key and value names compare without regard to case.
class RegistryTree {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  bool hasKey(std::string_view path) const { return keys_.find(path) != keys_.end(); }
  /// Creates the key and every missing key above it.
  void createKey(std::string_view path);
  /// Sets a value, creating its key.
  void setValue(std::string_view path, std::string_view name, std::string_view value);
  /// The value, or nullptr when the key or the value is missing.
  const std::string* value(std::string_view path, std::string_view name = {}) const;
  /// Removes the key and every key below it; false when there was no such key.
  bool removeTree(std::string_view path);
  /// True when some key lies below `path`.
  bool hasSubkeys(std::string_view path) const;

  const std::map<std::string, Values, KeyPathLess>& keys() const { return keys_; }
  bool operator==(const RegistryTree&) const = default;

 private:
  std::map<std::string, Values, KeyPathLess> keys_;
};

/// Why a registry text could not be read.
enum class RegistryTextError {
  kNone,
  kEmpty,      // no bytes at all
  kForeign,    // does not start with the registry's header line
  kTruncated,  // the closing line is missing
  kMalformed,  // a line that is neither a key, a value nor blank
};

/// The first line of every registry file and its last.
inline constexpr std::string_view kRegistryHeader = "qvocx6 registry 1";
inline constexpr std::string_view kRegistryTrailer = "end";

/// Reads the text form into `tree` (replacing what it held); on an error `tree` is
/// left empty.
RegistryTextError parseRegistryText(std::string_view text, RegistryTree& tree);

/// The text form: the header, each key as "[path]" followed by its values as
/// `@="value"` (the default value) or `"name"="value"`, then the trailer. In quoted
/// text a backslash, a quote and control bytes are escaped as \\, \" and \xHH.
std::string formatRegistryText(const RegistryTree& tree);

}  // namespace qvocx6
