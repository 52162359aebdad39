// SPDX-License-Identifier: LGPL-3.0-or-later
// Growth of bag files and Qt forms with their input, at 1x, 4x and 16x: reading a bag
// file of tiny entries (time and heap bytes per file byte), looking entries up by
// name in a bag full of unknown ones, loading a form of many labels and one of nested
// elastics, and reading a form file whose component carries many properties.
//   QT_QPA_PLATFORM=offscreen qvocx6_bag_file_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/persistence.h"
#include "qvocx6/qt/form_file.h"
#include "qvocx6/qt/qt_form.h"

namespace {

using namespace qvocx6;

// Heap bytes in use, small blocks and mapped ones alike.
std::size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// A bag file of `n` entries of the smallest kind: ["kN",0].
std::string tinyEntries(std::size_t n) {
  std::string text = "{\"properties\":[";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) text += ',';
    text += "[\"k" + std::to_string(i) + "\",0]";
  }
  return text + "]}";
}

void BM_BagFileOfTinyEntries(benchmark::State& state) {
  const std::string text = tinyEntries(static_cast<std::size_t>(state.range(0)));
  double heapPerByte = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    MemoryPropertyBag bag;
    if (failed(bagFromJson(text, bag))) state.SkipWithError("not read");
    Variant v;
    (void)bag.read("k1", VarType::Variant, v);  // builds the index too
    heapPerByte =
        static_cast<double>(heapInUse() - before) / static_cast<double>(text.size());
    benchmark::DoNotOptimize(bag);
  }
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["heap_per_file_byte"] = heapPerByte;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BagFileOfTinyEntries)->Arg(250000)->Arg(1000000)->Arg(4000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// An index tab bag: `n` unknown entries, then 64 pictures read back by name.
void BM_BagPictureLookups(benchmark::State& state) {
  MemoryPropertyBag bag;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    (void)bag.write("Unknown" + std::to_string(i), Variant::i4(0));
  }
  for (int i = 0; i < 64; ++i) (void)bag.write("Picture" + std::to_string(i), Variant::i4(i));
  for (auto _ : state) {
    Variant v;
    for (int i = 0; i < 64; ++i) (void)bag.read("Picture" + std::to_string(i), VarType::Variant, v);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_BagPictureLookups)->Arg(25000)->Arg(100000)->Arg(400000)
    ->Unit(benchmark::kMicrosecond);

// Loads the form file into a new form, then destroys the form; the two parts' CPU
// times are reported apart (load_ms, clear_ms).
void loadThenClear(benchmark::State& state, const std::string& json) {
  double load = 0, clear = 0;
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    auto form = std::make_unique<qt::QtForm>(false);
    if (failed(form->fromJson(json))) state.SkipWithError("not loaded");
    const std::clock_t loaded = std::clock();
    form.reset();
    load = 1e3 * static_cast<double>(loaded - start) / CLOCKS_PER_SEC;
    clear = 1e3 * static_cast<double>(std::clock() - loaded) / CLOCKS_PER_SEC;
  }
  state.counters["load_ms"] = load;
  state.counters["clear_ms"] = clear;
}

// A form of `n` labels loaded from its file.
void BM_FormOfLabels(benchmark::State& state) {
  std::string json = R"({"form":"qvOcx6 form","width":400,"height":300,"controls":[)";
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    if (i) json += ',';
    json += R"({"name":"lbl)" + std::to_string(i) + R"(","class":"Label","rect":[0,0,10,10]})";
  }
  json += "]}";
  loadThenClear(state, json);
}
BENCHMARK(BM_FormOfLabels)->Arg(1000)->Arg(4000)->Arg(16000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// A form of `n` elastics, each inside the one before, in chains as long as a form file
// may nest them (a longer chain is refused: Qt's cost for each window made inside
// another grows with its depth, so one chain of 10,000 took 40 s).
void BM_FormOfNestedElastics(benchmark::State& state) {
  const auto chain = static_cast<std::int64_t>(qt::kMaxFormNesting) + 1;
  std::string json = R"({"form":"qvOcx6 form","width":800,"height":600,"controls":[)";
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    if (i) json += ',';
    json += R"({"name":"E)" + std::to_string(i) + R"(","class":"qvElastic.qvElastic.1",)";
    if (i % chain) json += R"("container":"E)" + std::to_string(i - 1) + R"(",)";
    json += R"("rect":[1,1,600,400],"properties":[]})";
  }
  json += "]}";
  loadThenClear(state, json);
}
BENCHMARK(BM_FormOfNestedElastics)->Arg(625)->Arg(2500)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// A form file whose one component carries `n` tiny properties it does not know, read
// and checked without widgets (heap bytes per file byte held after the read).
void BM_FormFileOfManyProperties(benchmark::State& state) {
  std::string json = R"({"form":"qvOcx6 form","width":400,"height":300,"controls":[)"
                     R"({"name":"E","class":"qvElastic.qvElastic.1","rect":[0,0,10,10],)"
                     R"("properties":[)";
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    if (i) json += ',';
    json += "[\"p" + std::to_string(i) + "\",0]";
  }
  json += "]}]}";
  const auto known = [](std::string_view) { return true; };
  double heapPerByte = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    std::vector<qt::FormFileEntry> entries;
    if (failed(qt::parseFormFile(json, known, entries))) state.SkipWithError("not read");
    heapPerByte = static_cast<double>(heapInUse() - before) / static_cast<double>(json.size());
    benchmark::DoNotOptimize(entries);
  }
  state.counters["file_MB"] = static_cast<double>(json.size()) / 1e6;
  state.counters["heap_per_file_byte"] = heapPerByte;
}
BENCHMARK(BM_FormFileOfManyProperties)->Arg(125000)->Arg(500000)->Arg(2000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
