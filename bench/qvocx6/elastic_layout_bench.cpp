// SPDX-License-Identifier: LGPL-3.0-or-later
// One layout pass of the elastic's engine with 256 children in each mode, a 16 x 16
// grid resized 10,000 times, and Qt's QBoxLayout laying out 256 widgets in a box of
// the same size for comparison. Both sides alternate between two box widths so every
// pass really recomputes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBoxLayout>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <vector>

#include "qvocx6/elastic/grid_divisions.h"
#include "qvocx6/elastic/linear_layout.h"
#include "qvocx6/elastic/proportional_layout.h"

namespace {

using namespace qvocx6;
using namespace qvocx6::elastic;

constexpr int kChildren = 256;
constexpr int kBoxHeight = 60;
constexpr int kBoxWidths[2] = {4000, 4001};

std::vector<LayoutChild> makeChildren() {
  std::vector<LayoutChild> kids;
  for (int i = 0; i < kChildren; ++i) {
    const int left = 6 + i * 15;
    kids.push_back({static_cast<std::int16_t>(i), {left, 6, left + 11, 54}, i % 8 == 0});
  }
  return kids;
}

void linearPass(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const std::vector<LayoutChild> start = makeChildren();
  std::vector<LayoutChild> kids;
  LinearParams p;
  p.mode = mode;
  p.spacing = 4;
  int flip = 0;
  for (auto _ : state) {
    kids = start;
    const int w = kBoxWidths[flip ^= 1];
    p.inner = isHorizontalMode(mode) ? Rect{6, 6, w - 6, kBoxHeight - 6}
                                     : Rect{6, 6, kBoxHeight - 6, w - 6};
    benchmark::DoNotOptimize(layoutLinear(kids, p));
    benchmark::ClobberMemory();
  }
  state.SetLabel(isHorizontalMode(mode) ? "horizontal" : "vertical");
}
BENCHMARK(linearPass)
    ->ArgName("mode")
    ->Arg(azEvenHorz)
    ->Arg(azUnevenHorz)
    ->Arg(azEvenVert)
    ->Arg(azUnevenVert)
    ->Arg(azElastHorz)
    ->Arg(azElastVert);

void proportionalPass(benchmark::State& state) {
  const std::vector<LayoutChild> recorded = makeChildren();
  std::vector<Rect> out(recorded.size());
  int flip = 0;
  for (auto _ : state) {
    const Size now{kBoxWidths[flip ^= 1], kBoxHeight};
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      out[i] = scaleRect(recorded[i].rect, {kBoxWidths[0], kBoxHeight}, now);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(proportionalPass);

// A 16 x 16 grid with one child per cell: divisions for the new size, then every
// child placed in its cells (the cells assigned once, as a recording keeps them).
struct GridFixture {
  GridAxis rows = GridAxis(17);
  GridAxis cols = GridAxis(17);
  std::vector<GridCells> cells;
  std::vector<Rect> out = std::vector<Rect>(kChildren);
  GridFixture() {
    computeAxis(rows, 600, 6, 4, true);
    computeAxis(cols, 800, 6, 4, true);
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < 16; ++c) {
        const int left = 6 + c * 49, top = 6 + r * 37;
        cells.push_back(assignCell({0, {left, top, left + 45, top + 33}}, rows, cols));
      }
    }
  }
  void pass(int width, int height) {
    computeAxis(rows, height, 6, 4, true);
    computeAxis(cols, width, 6, 4, true);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      out[i] = placeInCells(cells[i], false, rows, cols, 4);
    }
    benchmark::DoNotOptimize(out.data());
  }
};

void gridPass(benchmark::State& state) {
  GridFixture g;
  int flip = 0;
  for (auto _ : state) g.pass(800 + (flip ^= 1), 600);
}
BENCHMARK(gridPass);

void gridResizedTenThousandTimes(benchmark::State& state) {
  GridFixture g;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) g.pass(400 + i % 797, 300 + i % 541);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  // Seconds per pass (printed with an SI prefix: "u" is microseconds).
  state.counters["per_pass"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(gridResizedTenThousandTimes)->Unit(benchmark::kMillisecond);

// Qt's box layout over 256 plain widgets in a container of the same size.
void qtBoxLayoutPass(benchmark::State& state) {
  const bool horizontal = state.range(0) != 0;
  QWidget box;
  auto* layout =
      new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, &box);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  for (int i = 0; i < kChildren; ++i) {
    auto* w = new QWidget(&box);
    w->setMinimumSize(0, 0);
    layout->addWidget(w);
  }
  layout->activate();
  int flip = 0;
  for (auto _ : state) {
    const int w = kBoxWidths[flip ^= 1];
    layout->setGeometry(horizontal ? QRect(0, 0, w, kBoxHeight) : QRect(0, 0, kBoxHeight, w));
  }
  state.SetLabel(horizontal ? "horizontal" : "vertical");
}
BENCHMARK(qtBoxLayoutPass)->ArgName("horizontal")->Arg(1)->Arg(0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
