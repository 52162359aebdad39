// SPDX-License-Identifier: LGPL-3.0-or-later
// Growth on hostile input, at 1x, 4x and 16x: each case must grow linearly (or n log n)
// in its input. Registry texts with one very deep key path (refused past the depth
// cap, and written back at the cap) and with many values under one key; qvhost
// scripts of components nested one in the next; an elastic painting a huge saved
// caption through the recording canvas.
// Run each case alone under /usr/bin/time -f %M for its peak memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "qvocx6/elastic/qv_elastic.h"
#include "qvocx6/hosts/headless/recording_canvas.h"
#include "qvocx6/hosts/headless/script_runner.h"
#include "qvocx6/server/registry_tree.h"

namespace {

using namespace qvocx6;

std::string framed(const std::string& body) {
  return std::string(kRegistryHeader) + "\n" + body + "end\n";
}

// One key whose path has `range(0)` components.
void BM_RegistryDeepPath(benchmark::State& state) {
  std::string path = "k";
  for (int i = 1; i < state.range(0); ++i) path += "\\k";
  const std::string text = framed("[" + path + "]\n@=\"v\"\n");
  for (auto _ : state) {
    RegistryTree tree;
    benchmark::DoNotOptimize(parseRegistryText(text, tree));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RegistryDeepPath)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// One key path as deep as is taken, of components `range(0)` bytes long, read and
// written back: the bytes written per byte read stay at 1 (each parent used to be
// written again with its whole path).
void BM_RegistryDeepPathWritten(benchmark::State& state) {
  const std::string component(static_cast<std::size_t>(state.range(0)), 'k');
  std::string path = component;
  for (std::size_t i = 1; i < kMaxKeyDepth; ++i) path += "\\" + component;
  const std::string text = framed("[" + path + "]\n@=\"v\"\n");
  std::size_t written = 0;
  for (auto _ : state) {
    RegistryTree tree;
    if (parseRegistryText(text, tree) != RegistryTextError::kNone) std::abort();
    written = formatRegistryText(tree).size();
  }
  state.counters["file_KB"] = static_cast<double>(text.size()) / 1e3;
  state.counters["written_per_read"] =
      static_cast<double>(written) / static_cast<double>(text.size());
}
BENCHMARK(BM_RegistryDeepPathWritten)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

// `range(0)` values under one key, read and written back.
void BM_RegistryValuesUnderOneKey(benchmark::State& state) {
  std::string body = "[K]\n";
  for (int i = 0; i < state.range(0); ++i) body += "\"v" + std::to_string(i) + "\"=\"x\"\n";
  const std::string text = framed(body);
  for (auto _ : state) {
    RegistryTree tree;
    if (parseRegistryText(text, tree) != RegistryTextError::kNone) std::abort();
    benchmark::DoNotOptimize(formatRegistryText(tree));
  }
}
BENCHMARK(BM_RegistryValuesUnderOneKey)
    ->Arg(30000)->Arg(120000)->Arg(480000)->Unit(benchmark::kMillisecond);

// A qvhost script creating `range(0)` elastics, each inside the one before.
void BM_QvhostNestedComponents(benchmark::State& state) {
  std::string script = "form F 800 600\nnew C0 qvElastic in F at 0 0 700 500\n";
  for (int i = 1; i < state.range(0); ++i) {
    script += "new C" + std::to_string(i) + " qvElastic in C" + std::to_string(i - 1) +
              " at 1 1 600 400\n";
  }
  for (auto _ : state) {
    std::ostringstream out;
    headless::ScriptRunner runner(out);
    std::istringstream in(script);
    runner.run(in);
    if (!out.str().empty()) std::abort();  // every line must have run
  }
}
BENCHMARK(BM_QvhostNestedComponents)->Arg(1250)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// An elastic whose caption holds `range(0)` bytes of words, painted once.
void BM_ElasticHugeCaptionPaint(benchmark::State& state) {
  std::string caption;
  while (caption.size() < static_cast<std::size_t>(state.range(0))) caption += "word ";
  for (auto _ : state) {
    std::ostringstream out;
    headless::ScriptRunner runner(out);
    runner.runLine("form F 800 600");
    runner.runLine("new E qvElastic in F at 0 0 700 500");
    headless::HostItem* e = runner.host().findItem("E");
    if (failed(e->component->putProperty(dispid::kCaption, Variant(caption)))) std::abort();
    headless::RecordingCanvas canvas(runner.host().findForm("F")->resolution);
    runner.host().windows().paint(e->control()->hwnd(), canvas);
    benchmark::DoNotOptimize(canvas);
  }
}
BENCHMARK(BM_ElasticHugeCaptionPaint)
    ->Arg(640 << 10)->Arg(2560 << 10)->Arg(10240 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
