// SPDX-License-Identifier: LGPL-3.0-or-later
// Paint time per frame through the QPainter canvas, offscreen: a QImage of the
// control's size, a fresh painter and canvas per frame, as a widget's paint event
// makes them. Each benchmark paints one frame per iteration; a component's painter
// joins as one more function below.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <functional>
#include <string>

#include "qvocx6/awk/qv_awk.h"
#include "qvocx6/qt/qpainter_canvas.h"

namespace {

using namespace qvocx6;

// Paints `frame` into `image` through a new painter and canvas, as one paint event.
void paintFrame(QImage& image, const std::function<void(Canvas&)>& frame) {
  QPainter painter(&image);
  qt::QPainterCanvas canvas(painter, {96, 96});
  frame(canvas);
}

void BM_AwkDesignIcon(benchmark::State& state) {
  awk::QvAwk awk;
  QImage image(awk::QvAwk::kIconPixels, awk::QvAwk::kIconPixels, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    paintFrame(image, [&](Canvas& c) { awk.paintDesignIcon(c, {0, 0, 26, 26}); });
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_AwkDesignIcon)->Unit(benchmark::kMicrosecond);

// What an elastic with 64 children and tag labels draws: the background, a sunken
// frame per child cell, and 64 labels with mnemonics beside 8 x 8 children.
void BM_SixtyFourTagLabels(benchmark::State& state) {
  QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
  const FontPtr font = Font::createDefault();
  std::string labels[64];
  for (int i = 0; i < 64; ++i) labels[i] = "&Field " + std::to_string(i + 1);
  for (auto _ : state) {
    paintFrame(image, [&](Canvas& c) {
      const std::uint32_t face = c.resolveColor(systemColor(15));
      const std::uint32_t text = c.resolveColor(systemColor(18));
      c.fillRect({0, 0, 640, 480}, face);
      c.drawEdge({0, 0, 640, 480}, EdgeStyle::Sunken);
      for (int i = 0; i < 64; ++i) {
        const int x = 4 + (i % 8) * 79;
        const int y = 4 + (i / 8) * 59;
        const Rect child{x + 30, y + 20, x + 76, y + 54};
        c.fillRect(child, 0xFFFFFF);
        c.drawEdge(child, EdgeStyle::Sunken);
        c.drawText({x, y, x + 76, y + 18}, labels[i], *font, text,
                   kTextLeft | kTextVCenter | kTextSingleLine);
      }
    });
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_SixtyFourTagLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application for its fonts; the offscreen platform needs no screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
