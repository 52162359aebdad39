// SPDX-License-Identifier: GPL-3.0-or-later
// Forces curl_multi_add_handle to fail: this program's own definition of it takes
// the place of libcurl's, and hands on to libcurl's unless a failure is asked for.
#include <curl/curl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>

#include "termlynx/components/plain_event_loop.h"
#include "termlynx/engine/web_browser.h"
#include "termlynx/tests/support/test_http_server.h"

namespace {
bool failAdd = false;
}

extern "C" CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
  using Add = CURLMcode (*)(CURLM*, CURL*);
  static const Add real = reinterpret_cast<Add>(dlsym(RTLD_NEXT, "curl_multi_add_handle"));
  if (failAdd || !real) return CURLM_OUT_OF_MEMORY;
  return real(multi, easy);
}

namespace termlynx {
namespace {

using namespace std::chrono_literals;

TEST(TransferFailureTest, ARequestCurlRefusesCompletesAsUnreachable) {
  testing::TestHttpServer server;
  server.page("/", "<title>Home</title>");
  PlainEventLoop loop;
  WebBrowser browser(loop);
  int completions = 0;
  BrowserEvents events;
  events.DocumentComplete = [&] { ++completions; };
  browser.setEvents(events);

  failAdd = true;
  browser.Navigate(server.origin() + "/");
  EXPECT_TRUE(loop.runUntil([&] { return !browser.Busy(); }, 5s));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(browser.Document()->title(), "Cannot find server");
  EXPECT_EQ(browser.LocationURL(), server.origin() + "/");

  // The browser is not left stuck: the next request loads.
  failAdd = false;
  browser.Navigate(server.origin() + "/");
  EXPECT_TRUE(loop.runUntil([&] { return !browser.Busy(); }, 5s));
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(browser.Document()->title(), "Home");
}

}  // namespace
}  // namespace termlynx
