// SPDX-License-Identifier: LGPL-3.0-or-later
// The elastic's paint per frame through the QPainter canvas, offscreen: an elastic of
// 640 x 480 with 64 children in an 8 x 8 grid of rows, each with a tag label carrying a
// mnemonic, painted whole (the paint path's layout check, the child enumeration, the
// tag reads and the drawing) into a QImage through a new painter and canvas per frame,
// as a widget's paint event makes them. The children live in the headless host; only
// the drawing goes through Qt. Beside it, the flood strip a FloodPercent step repaints.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>

#include "qvocx6/elastic/paint_geometry.h"
#include "qvocx6/elastic/qv_elastic.h"
#include "qvocx6/hosts/headless/headless_host.h"
#include "qvocx6/qt/qpainter_canvas.h"

namespace {

using namespace qvocx6;
using namespace qvocx6::elastic;

struct Scene {
  headless::HeadlessHost host;
  headless::Form& form = host.addForm("F", 800, 600, false);
  headless::HostItem* item = nullptr;
  QImage image{640, 480, QImage::Format_ARGB32_Premultiplied};

  explicit Scene(bool tags) {
    const Rect r{0, 0, 640, 480};
    item = host.addComponent("E", "qvElastic.qvElastic.1", form, nullptr, &r);
    for (int i = 0; i < 64; ++i) {
      const int x = 6 + (i % 8) * 79;
      const int y = 6 + (i / 8) * 59;
      host.addPlain("C" + std::to_string(i), form, item, {x + 34, y + 20, x + 76, y + 54}, true,
                    true, "&Field " + std::to_string(i + 1) + "|help", 0);
    }
    put(dispid::kCaption, Variant(std::string("&Elastic with sixty-four children")));
    put(elastic_dispid::kCaptionPos, Variant::i2(cpCenterTop));
    if (tags) {
      put(elastic_dispid::kTagWidth, Variant::i4(-80));
      put(elastic_dispid::kTagPosition, Variant::i2(tgAbove));
      put(elastic_dispid::kTagSplit, Variant::boolean(true));
    }
    frame();  // the first paint after the children moved only asks for another
  }
  void put(DispId id, Variant v) {
    if (failed(item->component->putProperty(id, v))) std::abort();  // a setup the bench cannot use
  }
  QvElastic& elastic() { return *dynamic_cast<QvElastic*>(item->component.get()); }
  void frame(const Rect* clip = nullptr) {
    QPainter painter(&image);
    if (clip) painter.setClipRect(clip->left, clip->top, clip->width(), clip->height());
    qt::QPainterCanvas canvas(painter, {96, 96});
    host.windows().paint(elastic().hwnd(), canvas);
  }
};

void BM_ElasticSixtyFourChildrenTagLabels(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) {
    scene.frame();
    benchmark::DoNotOptimize(scene.image.constBits());
  }
}
BENCHMARK(BM_ElasticSixtyFourChildrenTagLabels)->Unit(benchmark::kMicrosecond);

// The same elastic without labels: what the labels cost.
void BM_ElasticSixtyFourChildrenNoLabels(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) {
    scene.frame();
    benchmark::DoNotOptimize(scene.image.constBits());
  }
}
BENCHMARK(BM_ElasticSixtyFourChildrenNoLabels)->Unit(benchmark::kMicrosecond);

// A progress step: FloodPercent moves by one and the strip it crossed is repainted
// (the painter clipped to it, as the window system clips a partial repaint).
void BM_ElasticFloodStep(benchmark::State& state) {
  Scene scene(false);
  scene.put(elastic_dispid::kFloodDirection, Variant::i2(fdRight));
  const Rect inner = scene.elastic().innerRect();
  int percent = 0;
  for (auto _ : state) {
    const int next = (percent + 1) % 101;
    const Rect strip = floodBand(inner, fdRight, percent, next);
    scene.put(elastic_dispid::kFloodPercent, Variant::i2(static_cast<std::int16_t>(next)));
    scene.frame(&strip);
    percent = next;
    benchmark::DoNotOptimize(scene.image.constBits());
  }
}
BENCHMARK(BM_ElasticFloodStep)->Unit(benchmark::kMicrosecond);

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
