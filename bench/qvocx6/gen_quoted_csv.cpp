// SPDX-License-Identifier: LGPL-3.0-or-later
// Writes a comma-separated file whose text fields are quoted and hold commas, blanks and
// doubled quotes, for timing quote-aware splitting:
//   gen_quoted_csv LINES OUT.csv OUT.meta
// Field 3 is a plain number; OUT.meta holds lines=, bytes= and sum_f3= (the sum a splitter
// that respects the quotes finds). The same arguments give the same bytes on every machine.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// splitmix64: output depends only on the seed.
struct Rng {
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }
};

const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot",
                              "golf",  "hotel", "india",   "kilo",  "lima", "oscar"};

std::string quotedText(Rng& r) {
  std::string s = "\"";
  const unsigned words = 1 + r.below(4);
  for (unsigned w = 0; w < words; ++w) {
    if (w > 0) s += r.below(3) == 0 ? ", " : " ";
    s += kWords[r.below(12)];
  }
  if (r.below(8) == 0) s += " \"\"quoted\"\"";
  return s + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s LINES OUT.csv OUT.meta\n", argv[0]);
    return 2;
  }
  const long lines = std::strtol(argv[1], nullptr, 10);
  std::FILE* out = std::fopen(argv[2], "wb");
  std::FILE* meta = std::fopen(argv[3], "w");
  if (out == nullptr || meta == nullptr) {
    std::perror("gen_quoted_csv");
    return 1;
  }
  Rng r{20261213};
  std::int64_t sumCents = 0;
  std::uint64_t bytes = 0;
  for (long i = 0; i < lines; ++i) {
    const long cents = static_cast<long>(r.below(400000)) - 200000;
    sumCents += cents;
    const std::string line = quotedText(r) + "," + quotedText(r) + "," +
                             (cents < 0 ? "-" : "") + std::to_string(std::labs(cents) / 100) +
                             "." + std::to_string(100 + std::labs(cents) % 100).substr(1) + "," +
                             quotedText(r) + "," + std::to_string(r.below(1000)) + "\n";
    bytes += line.size();
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) {
      std::perror("gen_quoted_csv");
      return 1;
    }
  }
  const std::int64_t whole = sumCents / 100;
  const std::int64_t frac = (sumCents < 0 ? -sumCents : sumCents) % 100;
  std::fprintf(meta, "lines=%ld\nbytes=%" PRIu64 "\nsum_f3=%s%" PRId64 ".%02" PRId64 "\n", lines,
               bytes, sumCents < 0 && whole == 0 ? "-" : "", whole, frac);
  if (std::fclose(out) != 0 || std::fclose(meta) != 0) {
    std::perror("gen_quoted_csv");
    return 1;
  }
  return 0;
}
