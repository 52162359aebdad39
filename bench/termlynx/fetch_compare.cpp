// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the pages p0000.html .. pNNNN.html of a local site one after the other,
// first with a bare loop (one libcurl handle, each page parsed by libxml2), then
// through the browser engine (Navigate, DocumentComplete, the next Navigate), and
// prints pages per second for each and the engine's cost against the bare loop.
//
// usage: termlynx_fetch_compare BASE_URL [PAGES] [ROUNDS]
//   BASE_URL such as http://127.0.0.1:8089/ (the folder that holds the pages)
#include <curl/curl.h>
#include <libxml/HTMLparser.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "termlynx/components/plain_event_loop.h"
#include "termlynx/engine/web_browser.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string pageUrl(const std::string& base, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "p%04d.html", i);
  return base + name;
}

size_t collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

double bareLoop(const std::string& base, int pages, long& bytes) {
  CURL* easy = curl_easy_init();
  std::string body;
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  const auto start = Clock::now();
  bytes = 0;
  for (int i = 0; i < pages; ++i) {
    body.clear();
    const std::string url = pageUrl(base, i);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (curl_easy_perform(easy) != CURLE_OK) {
      std::fprintf(stderr, "bare loop: cannot fetch %s\n", url.c_str());
      std::exit(1);
    }
    htmlDocPtr doc = htmlReadMemory(
        body.data(), static_cast<int>(body.size()), url.c_str(), nullptr,
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    xmlFreeDoc(doc);
    bytes += static_cast<long>(body.size());
  }
  curl_easy_cleanup(easy);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double engineLoop(const std::string& base, int pages, long& links) {
  termlynx::PlainEventLoop loop;
  termlynx::WebBrowser browser(loop);
  int next = 0;
  links = 0;
  termlynx::BrowserEvents events;
  events.DocumentComplete = [&] {
    links += static_cast<long>(browser.Document()->links().size());
    if (++next < pages) browser.Navigate(pageUrl(base, next));
  };
  browser.setEvents(events);
  const auto start = Clock::now();
  browser.Navigate(pageUrl(base, 0));
  loop.runUntil([&] { return next >= pages; }, std::chrono::minutes(10));
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s BASE_URL [PAGES] [ROUNDS]\n", argv[0]);
    return 2;
  }
  std::string base = argv[1];
  if (base.back() != '/') base += '/';
  const int pages = argc > 2 ? std::atoi(argv[2]) : 2000;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  xmlInitParser();
  double bestBare = 1e9, bestEngine = 1e9;
  long bytes = 0, links = 0;
  for (int r = 0; r < rounds; ++r) {
    bestBare = std::min(bestBare, bareLoop(base, pages, bytes));
    bestEngine = std::min(bestEngine, engineLoop(base, pages, links));
  }
  std::printf("pages %d, %.1f KB each on average, best of %d rounds\n", pages,
              bytes / 1024.0 / pages, rounds);
  std::printf("bare libcurl + libxml2 loop : %8.0f pages/s\n", pages / bestBare);
  std::printf("browser engine              : %8.0f pages/s (%ld links read)\n", pages / bestEngine,
              links);
  std::printf("engine cost against bare    : %+.1f%%\n", (bestEngine / bestBare - 1.0) * 100.0);
  return 0;
}
