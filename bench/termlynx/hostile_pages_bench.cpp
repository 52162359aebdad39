// SPDX-License-Identifier: GPL-3.0-or-later
// Pages built to make the extraction and the density count do as much work as they
// can, at 1x, 10x and 100x: every cost must grow linearly (or n log n) with the page.
//   AltTexts      N distinct alt texts (100x: 200,000 texts, about 6.8 MB)
//   HeadingTags   one H1 holding N tags (100x: 100,000 tags, about 2 MB)
//   DensityTitle  a title of N distinct words, each counted in the body (100x:
//                 100,000 words over a body of the same size)
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "termlynx/core/density_rules.h"
#include "termlynx/core/tag_scans.h"
#include "termlynx/core/text_functions.h"

namespace {

void AltTexts(benchmark::State& state) {
  std::string body;
  for (int64_t i = 0; i < state.range(0); ++i)
    body += "<img src=\"a.png\" alt=\"word " + std::to_string(i) + "\">";
  for (auto _ : state) benchmark::DoNotOptimize(termlynx::ScanAltTexts(body));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(AltTexts)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

void HeadingTags(benchmark::State& state) {
  std::string body = "<h1>";
  for (int64_t i = 0; i < state.range(0) / 2; ++i) body += "<b>x</b> ";
  body += "</h1>";
  for (auto _ : state) benchmark::DoNotOptimize(termlynx::ScanHeadingTags(body, "<h1", "</h1>"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(HeadingTags)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// What the density page does per title word: the trimmed duplicate test against the
// rows so far, then the count of the word and a blank in the folded body.
void DensityTitle(benchmark::State& state) {
  std::vector<std::string> words;
  std::string body = "<p>";
  for (int64_t i = 0; i < state.range(0); ++i) {
    words.push_back("w" + std::to_string(i));
    body += words.back() + " ";
  }
  body += "</p>";
  for (auto _ : state) {
    const std::string folded = termlynx::foldCase(body);
    const termlynx::OccurrenceCounter counter(folded, words.size());
    std::unordered_set<std::string> rows;
    int64_t total = 0;
    for (const std::string& word : words) {
      if (!rows.insert(termlynx::trimmed(word)).second) continue;
      total += counter.count(termlynx::foldCase(word + " "));
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DensityTitle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
