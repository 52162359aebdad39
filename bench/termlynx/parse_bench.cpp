// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of page parsing on a generated site (TERMLYNX_BENCH_SITE, default
// /tmp/termlynx-site, made with the site generator of the benchmark data): bare
// libxml2 as the baseline, then the document model's parse alone and with the
// reads a crawl makes of every page.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "termlynx/document/html_document.h"

namespace {

const std::vector<std::string>& sitePages() {
  static const std::vector<std::string> pages = [] {
    std::vector<std::string> out;
    const char* env = std::getenv("TERMLYNX_BENCH_SITE");
    const std::filesystem::path dir = env && *env ? env : "/tmp/termlynx-site";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (entry.path().extension() != ".html") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      out.push_back(bytes.str());
      if (out.size() == 500) break;
    }
    return out;
  }();
  return pages;
}

template <typename Work>
void runOverPages(benchmark::State& state, Work work) {
  const auto& pages = sitePages();
  if (pages.empty()) {
    state.SkipWithError(
        "no pages: generate a site into $TERMLYNX_BENCH_SITE (default /tmp/termlynx-site)");
    return;
  }
  std::size_t index = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const std::string& page = pages[index++ % pages.size()];
    work(page);
    bytes += static_cast<std::int64_t>(page.size());
  }
  state.SetBytesProcessed(bytes);
}

void BM_BareLibxml2(benchmark::State& state) {
  runOverPages(state, [](const std::string& page) {
    xmlDoc* doc = htmlReadMemory(
        page.data(), static_cast<int>(page.size()), nullptr, "UTF-8",
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  });
}

// The same parser with the options the document model uses (no encoding switch,
// compact text nodes), so the model's own costs show apart from option choices.
void BM_BareLibxml2SameOptions(benchmark::State& state) {
  runOverPages(state, [](const std::string& page) {
    xmlDoc* doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "UTF-8",
                                 HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                     HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT |
                                     XML_PARSE_HUGE);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  });
}

constexpr const char* kContentType = "text/html";
constexpr const char* kUrl = "http://www.site.localhost/dir/page.html";

void BM_Parse(benchmark::State& state) {
  runOverPages(state, [](const std::string& page) {
    auto doc = termlynx::HtmlDocument::parse(page, kContentType, kUrl);
    benchmark::DoNotOptimize(doc.get());
  });
}

void BM_ParseBodyInnerHtml(benchmark::State& state) {
  runOverPages(state, [](const std::string& page) {
    auto doc = termlynx::HtmlDocument::parse(page, kContentType, kUrl);
    std::string html = doc->body().innerhtml();
    benchmark::DoNotOptimize(html.data());
  });
}

void BM_ParseLinks(benchmark::State& state) {
  runOverPages(state, [](const std::string& page) {
    auto doc = termlynx::HtmlDocument::parse(page, kContentType, kUrl);
    auto links = doc->links();
    benchmark::DoNotOptimize(links.data());
  });
}

BENCHMARK(BM_BareLibxml2);
BENCHMARK(BM_BareLibxml2SameOptions);
BENCHMARK(BM_Parse);
BENCHMARK(BM_ParseBodyInnerHtml);
BENCHMARK(BM_ParseLinks);

}  // namespace

BENCHMARK_MAIN();
