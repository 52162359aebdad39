// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the document model and reads everything the program
// reads from a page. The first byte picks the Content-Type the bytes arrive with.
// A lazy document of the same bytes must give the same title and links.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string_view>

#include "termlynx/document/html_document.h"

// Keeps the reads from being optimised away.
volatile std::size_t fuzzSink = 0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace termlynx;
  if (size == 0) return 0;
  static constexpr std::string_view kContentTypes[] = {
      "text/html",
      "text/html; charset=utf-8",
      "text/html; charset=windows-1252",
      "text/html; charset=iso-8859-2",
      "text/html; charset=shift_jis",
      "text/html; charset=utf-16",
      "",
      "text/html; charset=\"bogus",
  };
  const std::string_view contentType = kContentTypes[data[0] % std::size(kContentTypes)];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  auto doc = HtmlDocument::parse(bytes, contentType, "http://fuzz.localhost/dir/page.html?x#y");

  auto lazy = HtmlDocument::parseLazily(bytes, contentType, "http://fuzz.localhost/dir/page.html?x#y");
  if (lazy->title() != doc->title() || lazy->links() != doc->links()) std::abort();

  std::size_t sink = doc->title().size();
  const Element body = doc->body();
  sink += body.innerhtml().size() + body.innertext().size();
  for (const std::string& link : doc->links()) sink += link.size();
  for (const Element& e : doc->getElementsByTagName("*")) {
    sink += e.tagName().size() + e.getAttribute("NAME").size();
    if (e.tagName() == "table")
      for (const Element& row : e.Rows()) sink += row.cells().length();
  }
  for (const Element& form : doc->Forms()) {
    Element field = form.field("term");
    field.setValue("fuzz & value");
    sink += field.Value().size();
    const NavigationRequest request = form.submitRequest();
    sink += request.url.size() + request.body.size();
  }
  fuzzSink = sink;
  return 0;
}
