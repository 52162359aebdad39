// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of one document built from dense markup at the body cap: the whole
// cost of a hostile page of that size (decoding, tree, kept text).
//
// usage: termlynx_document_memory [MIB] [MARKUP]   (default: 16 and "<b>x</b>")
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "termlynx/document/html_document.h"

int main(int argc, char** argv) {
  const std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 16;
  const std::string unit = argc > 2 ? argv[2] : "<b>x</b>";
  std::string page;
  page.reserve(mib << 20);
  while (page.size() + unit.size() <= (mib << 20)) page += unit;
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  auto doc = termlynx::HtmlDocument::parse(page, "text/html", "http://www.bench.localhost/");
  const std::size_t elements = doc->getElementsByTagName("*").length();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  std::printf("%zu MiB of %s: %zu elements kept, %.2f s, peak RSS %ld MiB (page itself %zu MiB)\n",
              mib, unit.c_str(), elements, seconds, after.ru_maxrss / 1024, page.size() >> 20);
  return 0;
}
