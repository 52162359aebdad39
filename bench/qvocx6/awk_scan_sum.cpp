// Scans a file line by line through the line scanner and sums field 3 of every line:
// one Scan callback per line, F(3) read and converted to a number there.
// usage: qvocx6_awk_scan_sum FILE [SEPARATORS]
// Prints the sum, the line count and the elapsed seconds.
#include "awk/awk_scanner.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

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

struct SumHandler : qvocx6::awk::AwkEvents {
  qvocx6::awk::AwkScanner* scanner = nullptr;
  double sum = 0;
  long lines = 0;
  void onScan() override {
    sum += numberOf(scanner->field(3));
    ++lines;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [SEPARATORS]\n", argv[0]);
    return 2;
  }
  SumHandler handler;
  qvocx6::awk::AwkScanner scanner(&handler);
  handler.scanner = &scanner;
  scanner.setFileName(argv[1]);
  scanner.setSeparators(argc > 2 ? argv[2] : ",");
  const auto start = std::chrono::steady_clock::now();
  scanner.scan();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (scanner.error() != 0) {
    std::fprintf(stderr, "scan failed with error %d\n", scanner.error());
    return 1;
  }
  std::printf("sum=%.2f lines=%ld seconds=%.3f\n", handler.sum, handler.lines, seconds);
  return 0;
}
