// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/html_outline.h"

#include "termlynx/document/html_nodes.h"
#include "termlynx/document/html_parser.h"
#include "termlynx/document/html_serializer.h"

namespace termlynx {
namespace {

// The scan's state: the outline being gathered and where it stands in the first
// title.
struct Scan {
  HtmlOutline outline;
  bool titleSeen = false;
  std::size_t titleOpen = 0;  // elements open inside the first title, itself included

  static Scan& of(void* ctx) { return *static_cast<Scan*>(sinkDataOf(ctx)); }

  static void start(void* ctx, const xmlChar* name, const xmlChar** atts) {
    Scan& scan = of(ctx);
    HtmlOutline& outline = scan.outline;
    const std::string_view tag(reinterpret_cast<const char*>(name));
    if (scan.titleOpen > 0) {
      ++scan.titleOpen;
    } else if (!scan.titleSeen && tag == "title") {
      scan.titleSeen = true;
      scan.titleOpen = 1;
    }
    const bool link = tag == "a" || tag == "area";
    if (!link && (tag != "base" || outline.baseSeen)) return;
    // The first attribute of that name counts, as in the tree; no value is the empty one.
    for (std::size_t i = 0; atts && atts[i]; i += 2) {
      if (!equalsIgnoreCase(xmlText(atts[i]), "href")) continue;
      std::string value = atts[i + 1] ? reinterpret_cast<const char*>(atts[i + 1]) : "";
      if (link) {
        outline.hrefs.push_back(std::move(value));
      } else {
        outline.baseSeen = true;
        outline.baseHref = std::move(value);
      }
      return;
    }
  }
  static void end(void* ctx, const xmlChar*) {
    Scan& scan = of(ctx);
    if (scan.titleOpen == 0) return;
    if (--scan.titleOpen == 0 && scan.outline.titleOnly)
      xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
  }
  static void text(void* ctx, const xmlChar* text, int len) {
    Scan& scan = of(ctx);
    if (scan.titleOpen > 0)
      scan.outline.title.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(len));
  }
};

}  // namespace

HtmlOutline scanOutline(std::string_view html, bool titleOnly) {
  Scan scan;
  scan.outline.titleOnly = titleOnly;
  HtmlSaxSink sink;
  sink.startElement = Scan::start;
  sink.endElement = Scan::end;
  sink.characters = Scan::text;
  sink.cdataBlock = Scan::text;
  sink.data = &scan;
  scanHtml(html, sink);
  return std::move(scan.outline);
}

// One walk gathers the three: the first title, the first base with an href, and
// every a and area with one.
HtmlOutline treeOutline(const xmlNode* doc) {
  HtmlOutline outline;
  const xmlNode* title = nullptr;
  forEachElement(doc, [&](const xmlNode* n) {
    const std::string_view name = nodeName(n);
    if (name == "title" && !title) {
      title = n;
    } else if (name == "base" && !outline.baseSeen && findAttribute(n, "href")) {
      outline.baseSeen = true;
      outline.baseHref = attributeValue(n, "href");
    } else if ((name == "a" || name == "area") && findAttribute(n, "href")) {
      outline.hrefs.push_back(attributeValue(n, "href"));
    }
    return true;
  });
  if (title) outline.title = textContent(title);
  return outline;
}

}  // namespace termlynx
