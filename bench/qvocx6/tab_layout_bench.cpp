// Index tab layout and hit testing over long multi-row strips, and caption parsing of long
// captions. Both should cost the same per tab at 100 and at 1,000 tabs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "indextab/tab_caption.h"
#include "indextab/tab_hit_test.h"
#include "indextab/tab_layout.h"

namespace {

using namespace qvocx6;
using namespace qvocx6::indextab;

std::vector<TabInfo> makeTabs(int n) {
  std::vector<TabInfo> tabs(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TabInfo& t = tabs[static_cast<std::size_t>(i)];
    t.captionWidth = 20 + (i * 7) % 40;
    t.disabled = i % 17 == 3;
    t.hasPicture = i % 5 == 0;
    t.picture = {16, 16};
  }
  return tabs;
}

std::string makeCaption(int n) {
  std::string caption;
  for (int i = 0; i < n; ++i) caption += (i ? "|Tab&" : "Tab&") + std::to_string(i);
  return caption;
}

// One layout of a 10-per-row strip, then a hit test at the middle of every tab.
void BM_MultiRowLayoutAndHitSweep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto tabs = makeTabs(n);
  LayoutInput in;
  in.control = {0, 0, 800, 600 + n * 2};
  in.textHeight = 13;
  in.multiRow = true;
  in.tabsPerPage = 10;
  in.stagger = 13;
  in.currTab = n / 2;
  std::int64_t hits = 0;
  for (auto _ : state) {
    const TabLayout l = computeTabLayout(in, tabs);
    for (int i = 0; i < n; ++i) {
      const Rect r = displayedTabRect(l, i);
      hits += hitTest(l, tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}) >= 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["per_tab"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_MultiRowLayoutAndHitSweep)->Arg(100)->Arg(1000);

// Splitting a caption into tabs and finding each tab's mnemonic, as a Caption write does.
void BM_CaptionParse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string caption = makeCaption(n);
  std::int64_t keys = 0;
  for (auto _ : state) {
    for (const std::string_view part : splitCaption(caption)) keys += findMnemonic(part).key;
  }
  benchmark::DoNotOptimize(keys);
  state.counters["per_tab"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_CaptionParse)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
