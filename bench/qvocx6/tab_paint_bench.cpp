// SPDX-License-Identifier: LGPL-3.0-or-later
// Index tab paint time per frame through the QPainter canvas, offscreen: a 50-tab
// multi-row strip (5 rows of 10) and a 50-tab single row that scrolls, each painted
// into a QImage through a fresh painter and canvas per frame, as a paint event makes
// them. The layout is computed once, as the control keeps it between paints.
//
// `--sheet DIR [ZOOM]` instead writes one PNG per style (every position and appearance
// in it) into DIR, for looking at the drawing; with ZOOM, also every cell on its own,
// ZOOM times enlarged pixel for pixel.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qvocx6/qt/qpainter_canvas.h"
#include "qvocx6/indextab/tab_caption.h"
#include "qvocx6/indextab/tab_hit_test.h"
#include "qvocx6/indextab/tab_layout.h"
#include "qvocx6/indextab/tab_paint.h"

namespace {

using namespace qvocx6;
using namespace qvocx6::indextab;

struct Strip {
  std::vector<std::string> captions;
  std::vector<TabFace> faces;
  TabLayout layout;
  TabPaintInput paint;
  FontPtr font = Font::createDefault();
};

// Lays out `captions` the way the control does: measured in bold through the canvas.
void layOut(Strip& s, Canvas& c, LayoutInput in) {
  const FontPtr bold = s.font->clone();
  bold->setWeight(700);
  const std::int32_t amp = c.measureText("&", *bold).cx;
  std::vector<TabInfo> infos(s.captions.size());
  s.faces.resize(s.captions.size());
  for (std::size_t i = 0; i < s.captions.size(); ++i) {
    const std::string& cap = s.captions[i];
    infos[i].captionWidth = c.measureText(cap, *bold).cx - (findMnemonic(cap).marked() ? amp : 0);
    infos[i].disabled = s.faces[i].disabled;
    infos[i].spacer = isSpacer(cap);
    s.faces[i].caption = cap;
    s.faces[i].spacer = infos[i].spacer;
  }
  in.textHeight = c.measureText("Hj", *bold).cy;
  s.layout = computeTabLayout(in, infos);
  s.paint.layout = &s.layout;
  s.paint.font = s.font.get();
  s.paint.currTab = in.currTab;
}

std::vector<std::string> captions(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("Tab &" + std::to_string(i + 1));
  return out;
}

void paintStrip(benchmark::State& state, bool multiRow) {
  QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  Strip s;
  s.captions = captions(50);
  LayoutInput in;
  in.control = {0, 0, 800, 600};
  in.multiRow = multiRow;
  in.tabsPerPage = multiRow ? 10 : 0;
  in.stagger = 13;
  in.currTab = 23;
  in.firstTab = 20;
  in.style = tsSlanted;
  {
    QPainter painter(&image);
    qt::QPainterCanvas canvas(painter, {96, 96});
    layOut(s, canvas, in);
  }
  s.paint.style = tsSlanted;
  s.paint.focused = true;
  s.paint.boldCurrent = true;
  s.paint.dogEars = true;
  s.paint.forwardShown = !multiRow;
  for (auto _ : state) {
    QPainter painter(&image);
    qt::QPainterCanvas canvas(painter, {96, 96});
    paintIndexTab(canvas, s.paint, s.faces);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_FiftyTabsMultiRow(benchmark::State& state) {
  paintStrip(state, true);
}
BENCHMARK(BM_FiftyTabsMultiRow)->Unit(benchmark::kMicrosecond);

void BM_FiftyTabsSingleRow(benchmark::State& state) {
  paintStrip(state, false);
}
BENCHMARK(BM_FiftyTabsSingleRow)->Unit(benchmark::kMicrosecond);

// One sheet per style: a row per position, columns 3D single row, flat single row,
// 3D multi-row with the second tab current, raised captions with a disabled tab.
int writeSheets(const char* dir, int zoom) {
  const char* styleNames[] = {"slanted",  "rounded",   "chamfered",
                              "straight", "cutcorner", "buttons"};
  const TabPositionSettings positions[] = {tpTop, tpBottom, tpLeft, tpRight, tpRightIn};
  constexpr int kCell = 230;
  for (int style = tsSlanted; style <= tsButtons; ++style) {
    QImage sheet(4 * kCell, 5 * kCell, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 4; ++col) {
        QImage cell(kCell - 10, kCell - 10, QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::magenta);
        Strip s;
        s.captions = {"&General", "Pa&ges", "-", "&Fonts && Colours", "Help"};
        s.faces.resize(s.captions.size());
        s.faces[4].disabled = true;
        LayoutInput in;
        in.control = {0, 0, cell.width(), cell.height()};
        in.position = positions[row];
        in.style = static_cast<TabStyleSettings>(style);
        in.flat = col == 1;
        in.multiRow = col == 2;
        in.tabsPerPage = col == 2 ? 2 : 0;
        in.stagger = 8;
        in.currTab = col == 2 ? 1 : 0;
        QPainter painter(&cell);
        qt::QPainterCanvas canvas(painter, {96, 96});
        layOut(s, canvas, in);
        s.faces[1].color = col == 3 ? 0x80C0FFu : 0u;
        s.paint.style = in.style;
        s.paint.flat = in.flat;
        s.paint.captionStyle = col == 3 ? csRaised : csFlat;
        s.paint.colors.backTab = col == 1 ? 0xC0C0C0u : systemColor(15);
        s.paint.focused = true;
        s.paint.boldCurrent = col != 1;
        s.paint.dogEars = true;
        s.paint.forwardShown = !in.multiRow && forwardEarShown(s.layout);
        s.paint.designHint = col == 3 ? "Place Container Control Here" : "";
        paintIndexTab(canvas, s.paint, s.faces);
        painter.end();
        QPainter onto(&sheet);
        onto.drawImage(col * kCell + 5, row * kCell + 5, cell);
        if (zoom > 1) {
          const std::string path = std::string(dir) + "/tabs_" + styleNames[style] + "_" +
                                   std::to_string(row) + std::to_string(col) + ".png";
          cell.scaled(cell.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
              .save(QString::fromStdString(path));
        }
      }
    }
    const std::string path = std::string(dir) + "/tabs_" + styleNames[style] + ".png";
    if (!sheet.save(QString::fromStdString(path))) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application for its fonts; the offscreen platform needs no screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "--sheet") == 0) {
    return writeSheets(argv[2], argc > 3 ? std::atoi(argv[3]) : 1);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
