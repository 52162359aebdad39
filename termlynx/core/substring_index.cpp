#include "substring_index.h"

namespace termlynx {

SubstringIndex::SubstringIndex() {
  states_.push_back({0, -1, -1});
}

int32_t SubstringIndex::next(int32_t state, unsigned char byte) const {
  for (int32_t e = states_[static_cast<std::size_t>(state)].firstEdge; e >= 0;
       e = edges_[static_cast<std::size_t>(e)].next) {
    if (edges_[static_cast<std::size_t>(e)].byte == byte)
      return edges_[static_cast<std::size_t>(e)].target;
  }
  return -1;
}

void SubstringIndex::setEdge(int32_t state, unsigned char byte, int32_t target) {
  State& s = states_[static_cast<std::size_t>(state)];
  for (int32_t e = s.firstEdge; e >= 0; e = edges_[static_cast<std::size_t>(e)].next) {
    if (edges_[static_cast<std::size_t>(e)].byte == byte) {
      edges_[static_cast<std::size_t>(e)].target = target;
      return;
    }
  }
  edges_.push_back({target, s.firstEdge, byte});
  states_[static_cast<std::size_t>(state)].firstEdge = static_cast<int32_t>(edges_.size() - 1);
}

// The classic online construction: a new state for the longer text, edges from the
// suffixes that lacked this byte, and a clone where an existing state would
// otherwise stand for two different end sets.
void SubstringIndex::extend(unsigned char byte) {
  const auto cur = static_cast<int32_t>(states_.size());
  states_.push_back({states_[static_cast<std::size_t>(last_)].length + 1, -1, -1});
  int32_t p = last_;
  while (p != -1 && next(p, byte) == -1) {
    setEdge(p, byte, cur);
    p = states_[static_cast<std::size_t>(p)].link;
  }
  if (p == -1) {
    states_[static_cast<std::size_t>(cur)].link = 0;
  } else {
    const int32_t q = next(p, byte);
    if (states_[static_cast<std::size_t>(p)].length + 1 ==
        states_[static_cast<std::size_t>(q)].length) {
      states_[static_cast<std::size_t>(cur)].link = q;
    } else {
      const auto clone = static_cast<int32_t>(states_.size());
      states_.push_back({states_[static_cast<std::size_t>(p)].length + 1,
                         states_[static_cast<std::size_t>(q)].link, -1});
      for (int32_t e = states_[static_cast<std::size_t>(q)].firstEdge; e >= 0;
           e = edges_[static_cast<std::size_t>(e)].next) {
        const Edge edge = edges_[static_cast<std::size_t>(e)];
        setEdge(clone, edge.byte, edge.target);
      }
      while (p != -1 && next(p, byte) == q) {
        setEdge(p, byte, clone);
        p = states_[static_cast<std::size_t>(p)].link;
      }
      states_[static_cast<std::size_t>(q)].link = clone;
      states_[static_cast<std::size_t>(cur)].link = clone;
    }
  }
  last_ = cur;
}

void SubstringIndex::append(std::string_view text) {
  for (char c : text) extend(static_cast<unsigned char>(c));
}

bool SubstringIndex::contains(std::string_view pattern) const {
  int32_t state = 0;
  for (char c : pattern) {
    state = next(state, static_cast<unsigned char>(c));
    if (state < 0) return false;
  }
  return true;
}

}  // namespace termlynx
