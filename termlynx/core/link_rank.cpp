// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/link_rank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace termlynx {
namespace {

constexpr double kDamping = 0.85;
constexpr double kTolerance = 1e-9;
// A safety bound only: with damping 0.85 the change shrinks by that factor each
// round, so 1e-9 is reached in about 130 rounds.
constexpr int kMaxRounds = 10'000;

}  // namespace

// Power iteration over the graph with repeats and self-links removed: each round
// gives every page the teleport share, its in-links' shares and an even part of the
// dangling pages' rank.
std::vector<double> pageRanks(const std::vector<std::vector<std::size_t>>& links) {
  const std::size_t n = links.size();
  if (n == 0) return {};
  std::vector<std::vector<std::size_t>> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = links[i];
    std::sort(out[i].begin(), out[i].end());
    out[i].erase(std::unique(out[i].begin(), out[i].end()), out[i].end());
    std::erase_if(out[i], [&](std::size_t j) { return j == i || j >= n; });
  }
  std::vector<double> rank(n, 1.0 / static_cast<double>(n)), next(n);
  for (int round = 0; round < kMaxRounds; ++round) {
    double dangling = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (out[i].empty()) dangling += rank[i];
    const double base = (1.0 - kDamping + kDamping * dangling) / static_cast<double>(n);
    std::fill(next.begin(), next.end(), base);
    for (std::size_t i = 0; i < n; ++i) {
      if (out[i].empty()) continue;
      const double share = kDamping * rank[i] / static_cast<double>(out[i].size());
      for (std::size_t j : out[i]) next[j] += share;
    }
    double moved = 0;
    for (std::size_t i = 0; i < n; ++i) moved = std::max(moved, std::abs(next[i] - rank[i]));
    rank.swap(next);
    if (moved <= kTolerance) break;
  }
  return rank;
}

std::vector<int> scaledRanks(const std::vector<double>& ranks) {
  if (ranks.empty()) return {};
  const auto [low, high] = std::minmax_element(ranks.begin(), ranks.end());
  const double span = std::log(*high / *low);
  std::vector<int> scaled;
  scaled.reserve(ranks.size());
  for (double r : ranks) {
    if (!(span > 1e-6)) {
      scaled.push_back(10);
    } else {
      scaled.push_back(static_cast<int>(std::lround(10.0 * std::log(r / *low) / span)));
    }
  }
  return scaled;
}

std::string pageRankText(int scaled) {
  return " " + std::to_string(scaled);
}

void LinkGraph::clear() {
  index_.clear();
  links_.clear();
  read_.clear();
}

std::size_t LinkGraph::node(const std::string& address) {
  const auto [it, added] = index_.try_emplace(address, links_.size());
  if (added) {
    links_.emplace_back();
    read_.push_back(false);
  }
  return it->second;
}

void LinkGraph::addPage(const std::string& page, const std::vector<std::string>& targets) {
  const std::size_t from = node(page);
  read_[from] = true;
  for (const std::string& target : targets) {
    const std::size_t to = node(target);
    links_[from].push_back(to);
  }
}

// The graph's nodes are the read pages and the listed ones; other link targets
// (addresses never listed) are no pages of the harvest and are left out.
std::unordered_map<std::string, std::string> LinkGraph::rankTexts(
    const std::vector<std::string>& pages) const {
  constexpr std::size_t kNone = SIZE_MAX;
  std::vector<std::size_t> kept(links_.size(), kNone);  // node -> node of the ranked graph
  std::size_t count = 0;
  for (std::size_t i = 0; i < links_.size(); ++i)
    if (read_[i]) kept[i] = count++;
  std::unordered_map<std::string, std::size_t> listed;  // listed address -> ranked node
  for (const std::string& page : pages) {
    const auto found = index_.find(page);
    if (found == index_.end()) {
      listed.try_emplace(page, count++);  // never linked to nor read: no links known
    } else {
      if (kept[found->second] == kNone) kept[found->second] = count++;
      listed.try_emplace(page, kept[found->second]);
    }
  }
  std::vector<std::vector<std::size_t>> graph(count);
  for (std::size_t i = 0; i < links_.size(); ++i) {
    if (kept[i] == kNone) continue;
    for (std::size_t to : links_[i])
      if (kept[to] != kNone) graph[kept[i]].push_back(kept[to]);
  }
  const std::vector<int> scaled = scaledRanks(pageRanks(graph));
  std::unordered_map<std::string, std::string> texts;
  for (const auto& [page, node] : listed) texts[page] = pageRankText(scaled[node]);
  return texts;
}

}  // namespace termlynx
