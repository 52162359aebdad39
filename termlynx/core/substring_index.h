#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace termlynx {

/// Answers "does this text occur anywhere in what was appended so far?" in time
/// proportional to the pattern, while the text grows. The exports test every new
/// item against all the text they have written before it; rescanning that text per
/// item would make a large export quadratic.
///
/// Built as an online suffix automaton: each appended byte adds at most two states,
/// so memory stays linear in the text.
class SubstringIndex {
 public:
  SubstringIndex();
  void append(std::string_view text);
  /// True when `pattern` occurs in the text appended so far; the empty pattern
  /// always occurs.
  bool contains(std::string_view pattern) const;

 private:
  struct State {
    int32_t length;
    int32_t link;
    int32_t firstEdge;
  };
  struct Edge {
    int32_t target;
    int32_t next;
    unsigned char byte;
  };
  int32_t next(int32_t state, unsigned char byte) const;
  void setEdge(int32_t state, unsigned char byte, int32_t target);
  void extend(unsigned char byte);

  std::vector<State> states_;
  std::vector<Edge> edges_;
  int32_t last_ = 0;
};

}  // namespace termlynx
