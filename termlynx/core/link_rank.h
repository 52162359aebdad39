// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace termlynx {

/// PageRank of a link graph: `links[i]` lists the pages page i links to (indices;
/// repeats and links to itself are ignored). Damping 0.85; a page without outgoing
/// links spreads its rank evenly over all pages; iterated until no rank moves by more
/// than 1e-9. The ranks sum to 1.
std::vector<double> pageRanks(const std::vector<std::vector<std::size_t>>& links);

/// Ranks on the whole-number scale 0..10, logarithmically: the highest rank gives
/// 10, the lowest 0, and one in between 10 * ln(r / lowest) / ln(highest / lowest),
/// rounded to the nearest. Ranks all equal (within a millionth) give 10 each.
std::vector<int> scaledRanks(const std::vector<double>& ranks);

/// A scaled rank in the page-rank service's text form: " 4".
std::string pageRankText(int scaled);

/// The link graph a harvest reads: the pages whose links were read and the
/// addresses they link to, by address.
class LinkGraph {
 public:
  void clear();
  /// Records that `page` links to `targets` (addresses as the list shows them).
  void addPage(const std::string& page, const std::vector<std::string>& targets);
  /// The rank text of each of `pages` (the listed addresses) from the PageRank of
  /// the graph over the read pages and `pages`, links to other addresses left out.
  std::unordered_map<std::string, std::string> rankTexts(
      const std::vector<std::string>& pages) const;

 private:
  std::size_t node(const std::string& address);
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::vector<std::size_t>> links_;  // per node, empty for pages not read
  std::vector<bool> read_;                       // per node: its links were read
};

}  // namespace termlynx
