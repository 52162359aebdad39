// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/link_rank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace termlynx {
namespace {

// Graphs whose ranks are known in closed form (solved by hand from the PageRank
// equations with damping 0.85).
TEST(LinkRankTest, RanksOfSmallGraphs) {
  const struct {
    const char* name;
    std::vector<std::vector<std::size_t>> links;
    std::vector<double> ranks;
  } cases[] = {
      {"pair", {{1}, {0}}, {0.5, 0.5}},
      {"cycle with repeats and self-links", {{1, 1, 0}, {2}, {0, 2}}, {1 / 3.0, 1 / 3.0, 1 / 3.0}},
      // A -> B, A -> C, B -> C, C -> A.
      {"three pages",
       {{1, 2}, {2}, {0}},
       {0.3877897117015262, 0.2148106274731487, 0.397399660825325}},
      // B, C and D link to A, which links nowhere and spreads its rank evenly.
      {"star with a dangling centre",
       {{}, {0}, {0}, {0}},
       {3.55 / 6.55, 1 / 6.55, 1 / 6.55, 1 / 6.55}},
      // A -> B, B dangling.
      {"chain", {{1}, {}}, {1 / 2.85, 1.85 / 2.85}},
      {"one page", {{}}, {1.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> ranks = pageRanks(c.links);
    ASSERT_EQ(ranks.size(), c.ranks.size());
    for (std::size_t i = 0; i < ranks.size(); ++i) EXPECT_NEAR(ranks[i], c.ranks[i], 1e-8) << i;
  }
  EXPECT_TRUE(pageRanks({}).empty());
}

TEST(LinkRankTest, ScalesLogarithmicallyToWholeNumbers) {
  const struct {
    std::vector<double> ranks;
    std::vector<int> scaled;
  } cases[] = {
      {{0.01, 0.1, 1.0}, {0, 5, 10}},  // the geometric mean is half way
      {{1.0, 1.5, 4.0}, {0, 3, 10}},
      {{0.2, 0.2, 0.2}, {10, 10, 10}},  // all equal
      {{0.3877897117015262, 0.2148106274731487, 0.397399660825325}, {10, 0, 10}},
      {{0.5}, {10}},
  };
  for (const auto& c : cases) EXPECT_EQ(scaledRanks(c.ranks), c.scaled);
  EXPECT_EQ(pageRankText(4), " 4");
  EXPECT_EQ(pageRankText(10), " 10");
}

// The harvest's graph: read pages and listed pages are nodes; links to addresses
// that were never listed are left out; a listed page never read has no links.
TEST(LinkRankTest, HarvestGraphRanksTheListedPages) {
  LinkGraph graph;
  graph.addPage("http://s/", {"http://s/1", "http://s/x", "http://s/1"});
  graph.addPage("http://s/1", {"http://s/2"});
  graph.addPage("http://s/2", {"http://s/", "http://elsewhere/"});
  // s -> 1 -> 2 -> s is a cycle; 3 is listed but neither read nor linked to.
  auto texts = graph.rankTexts({"http://s/1", "http://s/2", "http://s/3"});
  EXPECT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts["http://s/1"], " 10");
  EXPECT_EQ(texts["http://s/2"], " 10");
  EXPECT_EQ(texts["http://s/3"], " 0");
  graph.clear();
  texts = graph.rankTexts({"http://only"});
  EXPECT_EQ(texts["http://only"], " 10");
}

}  // namespace
}  // namespace termlynx
