// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libxml2's HTML parser behind a filter that brings its tree closer to a browser's
// and bounds its size. Internal to the document model.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string_view>

#include "termlynx/document/xml_owners.h"

namespace termlynx {

/// Where a scan sends the filtered parse events instead of building a tree: exactly
/// the elements and text the tree would hold. Null handlers drop their events.
struct HtmlSaxSink {
  startElementSAXFunc startElement = nullptr;
  endElementSAXFunc endElement = nullptr;
  charactersSAXFunc characters = nullptr;
  cdataBlockSAXFunc cdataBlock = nullptr;
  void* data = nullptr;  ///< the sink's own state, see sinkDataOf()
};

/// The `data` of the sink a scan runs with, from the parser context its handlers get.
void* sinkDataOf(void* parserContext);

/// Parses UTF-8 HTML into a tree. Never null: text that gives no document gives the
/// empty skeleton (html, head, body).
XmlDocPtr parseHtmlTree(std::string_view html);

/// Runs the parser over UTF-8 HTML with `sink` in place of the tree builder. A
/// handler may end the scan early with xmlStopParser().
void scanHtml(std::string_view html, const HtmlSaxSink& sink);

/// An html element with empty head and body; returns the two through the
/// out-parameters.
XmlDocPtr skeletonDocument(xmlNode** head, xmlNode** body);

/// Appends an empty element named `name` to `parent`.
xmlNode* addElement(xmlDoc* doc, xmlNode* parent, const char* name);

}  // namespace termlynx
