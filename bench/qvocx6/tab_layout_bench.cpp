// SPDX-License-Identifier: LGPL-3.0-or-later
// Index tab layout and hit testing over long multi-row strips, and caption parsing of long
// captions. Both should cost the same per tab at 100 and at 1,000 tabs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qvocx6/indextab/tab_caption.h"
#include "qvocx6/indextab/tab_hit_test.h"
#include "qvocx6/indextab/tab_layout.h"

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

LayoutInput multiRowInput(int n) {
  LayoutInput in;
  in.control = {0, 0, 800, 600 + n * 2};
  in.textHeight = 13;
  in.multiRow = true;
  in.tabsPerPage = 10;
  in.stagger = 13;
  in.currTab = n / 2;
  return in;
}

// Baseline: the plain reading of the hit test, every tab in index order.
std::int32_t linearHit(const TabLayout& l, const std::vector<TabInfo>& tabs, Point pt) {
  if (!l.strip.contains(pt)) return -1;
  for (std::int32_t i = 0; i < l.numTabs(); ++i) {
    const TabInfo& t = tabs[static_cast<std::size_t>(i)];
    if (t.hidden || !displayedTabRect(l, i).contains(pt)) continue;
    return t.disabled || t.spacer ? -1 : i;
  }
  return -1;
}

// One layout of a 10-per-row strip, then a hit test at the middle of every tab.
template <bool Linear>
void BM_MultiRowLayoutAndHitSweep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto tabs = makeTabs(n);
  const LayoutInput in = multiRowInput(n);
  std::int64_t hits = 0;
  for (auto _ : state) {
    const TabLayout l = computeTabLayout(in, tabs);
    for (int i = 0; i < n; ++i) {
      const Rect r = displayedTabRect(l, i);
      const Point mid{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      hits += (Linear ? linearHit(l, tabs, mid) : hitTest(l, tabs, mid)) >= 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["per_tab"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_MultiRowLayoutAndHitSweep<false>)->Arg(100)->Arg(1000);
BENCHMARK(BM_MultiRowLayoutAndHitSweep<true>)->Arg(100)->Arg(1000);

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
