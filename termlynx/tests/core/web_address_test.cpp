// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace termlynx {
namespace {

TEST(WebAddressForOpener, OnlyWebAddressesReachTheOpener) {
  const struct {
    const char* text;
    std::optional<std::string> opened;
  } cases[] = {
      {"http://www.site.com/a.html", "http://www.site.com/a.html"},
      {"HTTPS://www.site.com", "HTTPS://www.site.com"},
      {"  www.site.com/path?q=1  ", "http://www.site.com/path?q=1"},
      {"www.site.localhost:8091", "http://www.site.localhost:8091"},
      {"http://user@www.site.com/", "http://user@www.site.com/"},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"mailto:me@site.com", std::nullopt},
      {"ftp://www.site.com/", std::nullopt},
      {"calc.exe & del x", std::nullopt},
      {"http://", std::nullopt},
      {"www.site.com:80x", std::nullopt},
      {"\"www.site.com\"", std::nullopt},
      {"www.site.com/a\nb", std::nullopt},
      {"-opt", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(webAddressForOpener(c.text), c.opened) << c.text;
}

}  // namespace
}  // namespace termlynx
