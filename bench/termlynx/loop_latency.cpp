// SPDX-License-Identifier: GPL-3.0-or-later
// How long the event loop stays blocked while the browser engine loads a page: a
// 5 ms timer runs on the loop during each load, and the longest gap between two of
// its runs is the longest time the window would not answer. Pages of 20 KB, 1 MB
// and 16 MB of ordinary markup, served on loopback.
//
// usage: termlynx_loop_latency [ROUNDS] [READ]
//   READ 1 (default): the completion handler reads the links, as a harvest does;
//   READ 0: it reads nothing, which shows the engine's own part.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "termlynx/components/plain_event_loop.h"
#include "termlynx/demo/http_server.h"
#include "termlynx/engine/web_browser.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string pageOf(std::size_t bytes) {
  std::string page = "<html><head><title>Large</title></head><body>";
  for (int i = 0; page.size() < bytes; ++i)
    page += "<p>Paragraph " + std::to_string(i) + " with <a href='/p" + std::to_string(i) +
            ".html'>a link</a> and some <b>keyword</b> text.</p>\n";
  return page + "</body></html>";
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  const bool read = argc > 2 ? std::atoi(argv[2]) != 0 : true;
  termlynx::demo::HttpServer server;
  const std::pair<const char*, std::size_t> sizes[] = {
      {"20KB", 20u << 10}, {"1MB", 1u << 20}, {"16MB", 16u << 20}};
  for (const auto& [name, bytes] : sizes) server.page(std::string("/") + name, pageOf(bytes));

  termlynx::PlainEventLoop loop;
  termlynx::EngineSettings settings;
  settings.maxBodyBytes = 32u << 20;
  termlynx::WebBrowser browser(loop, settings);
  bool done = false;
  std::size_t links = 0;
  termlynx::BrowserEvents events;
  events.DocumentComplete = [&] {
    if (read) links = browser.Document()->links().size();
    done = true;
  };
  browser.setEvents(events);

  Clock::duration longest{};
  Clock::time_point last{};
  std::function<void()> tick = [&] {
    const auto now = Clock::now();
    longest = std::max(longest, now - last);
    last = now;
    loop.startTimer(5ms, tick);
  };
  std::printf("longest time the loop was blocked during one load (5 ms timer), %d rounds\n",
              rounds);
  for (const auto& [name, bytes] : sizes) {
    double worstGap = 0, bestLoad = 1e9;
    for (int round = 0; round < rounds; ++round) {
      done = false;
      longest = {};
      last = Clock::now();
      const auto timer = loop.startTimer(5ms, tick);
      const auto start = Clock::now();
      browser.Navigate(server.origin() + "/" + name);
      if (!loop.runUntil([&] { return done; }, 120s)) return 1;
      bestLoad = std::min(bestLoad, std::chrono::duration<double>(Clock::now() - start).count());
      loop.cancelTimer(timer);
      loop.runUntil([] { return false; }, 20ms);  // the tick in flight ends
      worstGap = std::max(worstGap, std::chrono::duration<double, std::milli>(longest).count());
    }
    std::printf("%-6s page: load %.3f s (best), loop blocked at most %.1f ms, %zu links\n", name,
                bestLoad, worstGap, links);
  }
  return 0;
}
