// SPDX-License-Identifier: GPL-3.0-or-later
// The crawl-text and meta-tag exports of a large result grid, and the density count
// of a large page: both must grow no worse than n log n.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "termlynx/core/density_rules.h"
#include "termlynx/core/export_formats.h"
#include "termlynx/core/text_functions.h"

namespace {

const char* kWords[] = {"garden",  "tools", "seeds",  "compost", "spade", "rake",
                        "hose",    "basil", "tomato", "green",   "house", "soil",
                        "organic", "cheap", "water",  "plant"};

// A result grid whose cells hold comma-separated phrases, many of them new.
termlynx::GridModel resultGrid(int rows) {
  termlynx::GridModel grid("PR|URL|Keywords|H1|H2|Title|Alt");
  grid.setRows(rows + 1);
  std::mt19937 random(42);
  auto phrase = [&] {
    std::string text = kWords[random() % 16];
    text += ' ';
    text += kWords[random() % 16];
    text += ' ';
    text += std::to_string(random() % 100000);
    return text;
  };
  for (int r = 1; r <= rows; ++r) {
    for (int c = 2; c <= 6; ++c)
      grid.setTextMatrix(r, c, phrase() + ", " + phrase() + "," + phrase());
  }
  return grid;
}

void CrawlText(benchmark::State& state) {
  const auto grid = resultGrid(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(termlynx::crawlText(grid));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(CrawlText)
    ->RangeMultiplier(3)
    ->Range(1000, 30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void MetaTag(benchmark::State& state) {
  const auto grid = resultGrid(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(termlynx::metaTag(grid));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(MetaTag)
    ->RangeMultiplier(3)
    ->Range(1000, 30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Density of one page: fold the body once, count every title word, the percentages.
void Density(benchmark::State& state) {
  std::mt19937 random(7);
  std::string body;
  while (body.size() < static_cast<std::size_t>(state.range(0))) {
    body += "<p>";
    for (int i = 0; i < 12; ++i) {
      body += kWords[random() % 16];
      body += ' ';
    }
    body += "</p>\n";
  }
  const char* title[] = {"Garden", "Tools", "-", "Cheap", "Organic", "Seeds", "|", "Compost"};
  for (auto _ : state) {
    const std::string folded = termlynx::foldCase(body);
    int64_t counts[8];
    int64_t total = 0;
    for (int w = 0; w < 8; ++w) {
      counts[w] =
          termlynx::countOccurrences(folded, termlynx::foldCase(std::string(title[w]) + " "));
      total += counts[w];
    }
    for (int w = 0; w < 8; ++w)
      benchmark::DoNotOptimize(termlynx::densityPercent(counts[w], total));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(Density)
    ->RangeMultiplier(4)
    ->Range(1 << 18, 5 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
