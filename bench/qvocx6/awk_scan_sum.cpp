// SPDX-License-Identifier: LGPL-3.0-or-later
// Scans a file line by line through the qvAwk component's C++ interface and sums field 3
// of every line: one Scan event per line to a connected handler, F(3) read and
// converted to a number there.
// usage: qvocx6_awk_scan_sum FILE [SEPARATORS [quotes]]
// "quotes" turns quote matching on. Prints the sum, the line count and the elapsed seconds.
#include "qvocx6/awk/qv_awk.h"
#include "qvocx6/base/dispatch.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Leading number of a field, as awk converts it: blanks skipped, then the longest
// decimal prefix; a field without one counts 0.
double numberOf(std::string_view f) {
  std::size_t i = 0;
  while (i < f.size() && (f[i] == ' ' || f[i] == '\t')) ++i;
  if (i < f.size() && f[i] == '+') ++i;
  double v = 0;
  std::from_chars(f.data() + i, f.data() + f.size(), v);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [SEPARATORS [quotes]]\n", argv[0]);
    return 2;
  }
  using namespace qvocx6;
  auto awk = std::make_shared<awk::QvAwk>();
  double sum = 0;
  long lines = 0;
  awk->connectEvents([&](Component&, const EventInfo& event, std::span<Variant>) {
    if (event.id != awk::awk_dispid::kScanEvent) return;
    sum += numberOf(awk->F(3));
    ++lines;
  });
  awk->setFileName(argv[1]);
  awk->setFS(argc > 2 ? argv[2] : ",");
  if (argc > 3 && std::string_view(argv[3]) == "quotes" &&
      qvocx6::failed(qvocx6::putByName(*awk, "MatchQuotes", qvocx6::Variant::boolean(true)))) {
    std::fprintf(stderr, "the scanner refused MatchQuotes\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  const qvocx6::Status status = awk->setAction(awk::acScan);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (qvocx6::failed(status)) {
    std::fprintf(stderr, "the scanner refused to scan (status %d)\n", status);
    return 1;
  }
  if (awk->error() != 0) {
    std::fprintf(stderr, "scan failed with error %d\n", awk->error());
    return 1;
  }
  std::printf("sum=%.2f lines=%ld seconds=%.3f\n", sum, lines, seconds);
  return 0;
}
