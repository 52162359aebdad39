// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/url_resolve.h"

#include <gtest/gtest.h>

namespace termlynx {
namespace {

// The base has an upper-case host, a query and a fragment, so the cases show which parts of it a
// reference keeps. The host comes out lower-cased in every http result. A bare query replaces
// "?x=1" but keeps the path, a bare fragment keeps the query, and the base fragment "#top" is
// never carried over, not even for the empty reference.
TEST(UrlResolveTest, ResolvesAsBrowsers) {
  const std::string base = "http://www.Example.com/dir/sub/page.html?x=1#top";
  const struct {
    const char* reference;
    const char* expected;
  } cases[] = {
      {"other.html", "http://www.example.com/dir/sub/other.html"},
      {"./a/./b.html", "http://www.example.com/dir/sub/a/b.html"},
      {"../up.html", "http://www.example.com/dir/up.html"},
      {"../../../../root.html", "http://www.example.com/root.html"},
      {"..", "http://www.example.com/dir/"},
      {"/abs/path", "http://www.example.com/abs/path"},
      {"?q=2", "http://www.example.com/dir/sub/page.html?q=2"},
      {"#frag", "http://www.example.com/dir/sub/page.html?x=1#frag"},
      {"", "http://www.example.com/dir/sub/page.html?x=1"},
      {"//cdn.example.org/x", "http://cdn.example.org/x"},
      {"HTTPS://Other.COM:443", "https://other.com/"},
      {"http://h.com:8080/a/../b", "http://h.com:8080/b"},
      {"  \t next pa\nge.html?a b#c d \n",
       "http://www.example.com/dir/sub/next%20page.html?a%20b#c%20d"},
      {"caf\xC3\xA9 x.html", "http://www.example.com/dir/sub/caf%C3%A9%20x.html"},
      {"\\back\\slash", "http://www.example.com/back/slash"},
      {"http:same-scheme.html", "http://www.example.com/dir/sub/same-scheme.html"},
      {"mailto:Someone@Example.com", "mailto:Someone@Example.com"},
      {" javascript:go( 1 )", "javascript:go( 1 )"},
      {"a%20b.html", "http://www.example.com/dir/sub/a%20b.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    // The expected results show that surplus ".." segments stop at the root and that https drops
    // its default port 443. Outer blanks, tabs and newlines are cut, while an inner newline is
    // removed and inner spaces become %20. Non-ASCII bytes are escaped in upper-case hex,
    // backslashes act as slashes, and an existing escape such as %20 is not escaped again.
    EXPECT_EQ(resolveUrl(base, c.reference), c.expected);
  }
}

TEST(UrlResolveTest, RelativeReferenceAgainstOpaqueBaseStaysAsWritten) {
  EXPECT_EQ(resolveUrl("about:blank", " page.html "), "page.html");
  EXPECT_EQ(resolveUrl("http://h", "x"), "http://h/x");
}

}  // namespace
}  // namespace termlynx
