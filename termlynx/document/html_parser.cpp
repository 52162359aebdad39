// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/html_parser.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <climits>
#include <memory>
#include <mutex>
#include <vector>

#include "termlynx/document/html_document.h"
#include "termlynx/document/html_nodes.h"

namespace termlynx {
namespace {

void initLibxml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT |
                              XML_PARSE_HUGE;
// Deepest element nesting kept in the tree (see filteredStartElement). libxml2's own
// limit (256, which halts the parse) is lifted by XML_PARSE_HUGE.
constexpr std::size_t kMaxDepth = 1024;

struct ParserCtxtFree {
  void operator()(htmlParserCtxt* ctxt) const { htmlFreeParserCtxt(ctxt); }
};
using ParserCtxtPtr = std::unique_ptr<htmlParserCtxt, ParserCtxtFree>;

// SAX hooks that bring libxml2's tree closer to a browser's and bound its size. The
// filtered events go on to a sink: libxml2's own tree builder, or the outline scan,
// which sees exactly the elements the tree would hold but keeps only the title and the
// links. libxml2 wraps text that stands directly in html or head (a page of bare text,
// say) in a p element of its own making; browsers put such text straight into the
// body, so that implied p is left out: its start and its end.
struct TreeFilter {
  startElementSAXFunc startElement = nullptr;
  endElementSAXFunc endElement = nullptr;
  charactersSAXFunc characters = nullptr;
  cdataBlockSAXFunc cdataBlock = nullptr;
  commentSAXFunc comment = nullptr;
  processingInstructionSAXFunc processingInstruction = nullptr;
  bool afterPreStart = false;  // the last event opened pre, listing or textarea
  std::vector<bool> skipped;   // per open element: true for one left out of the tree
  std::size_t depth = 0;       // elements open in the tree
  std::size_t nodes = 0;       // elements, attributes, text runs and comments so far
  bool buildsTree = false;     // the handlers are libxml2's tree builder's
  void* sinkData = nullptr;    // the scan sink's own data
};

TreeFilter* filterOf(void* ctx) {
  return static_cast<TreeFilter*>(static_cast<htmlParserCtxt*>(ctx)->_private);
}

bool overBudget(const TreeFilter& filter) {
  return filter.nodes >= HtmlDocument::kMaxNodes;
}

// A p start reported with no attributes while the input does not stand inside a
// tag ("<p" then blanks up to the '>') came from the parser, not from the page.
bool isImpliedParagraph(htmlParserCtxt* ctxt, const xmlChar* name, const xmlChar** atts) {
  if (atts || !name || std::string_view(reinterpret_cast<const char*>(name)) != "p") return false;
  const xmlParserInput* in = ctxt->input;
  if (!in || !in->base || !in->cur) return false;
  constexpr std::ptrdiff_t kLookBack = 1024;
  const xmlChar* stop = in->cur - std::min(in->cur - in->base, kLookBack);
  for (const xmlChar* p = in->cur; p > stop;) {
    --p;
    if (*p == '>') return true;
    if (*p == '<') return false;
  }
  return true;
}

// libxml2 gives a valueless boolean attribute ("checked") its name as value;
// browsers give it the empty value.
void clearValuelessAttributes(xmlNode* node, const xmlChar** atts) {
  if (!atts || !node) return;
  for (std::size_t i = 0; atts[i]; i += 2) {
    if (atts[i + 1]) continue;
    for (xmlAttr* a = node->properties; a; a = a->next) {
      if (xmlStrEqual(a->name, atts[i]) && a->children) {
        xmlFreeNodeList(a->children);
        a->children = nullptr;
        a->last = nullptr;
        break;
      }
    }
  }
}

// libxml2's tree builder cuts "hk:title" down to "title" (and, in some versions,
// makes up a namespace for the prefix). In HTML a prefixed name is a name of its
// own (hk:title is no title), so the element takes the whole name back.
void keepWholeName(xmlNode* node, const xmlChar* name) {
  if (!node || !name || xmlStrEqual(node->name, name)) return;
  node->ns = nullptr;
  xmlFreeNsList(node->nsDef);
  node->nsDef = nullptr;
  xmlNodeSetName(node, name);
}

std::size_t attributeCount(const xmlChar** atts) {
  std::size_t count = 0;
  for (std::size_t i = 0; atts && atts[i]; i += 2) ++count;
  return count;
}

void filteredStartElement(void* ctx, const xmlChar* name, const xmlChar** atts) {
  auto* ctxt = static_cast<htmlParserCtxt*>(ctx);
  TreeFilter* filter = filterOf(ctx);
  // Past the depth limit or the node budget elements are left out and their content
  // joins the deepest element kept, so hostile markup costs neither stack nor memory
  // beyond the bounds, and no text is lost.
  const bool skip =
      filter->depth >= kMaxDepth || overBudget(*filter) || isImpliedParagraph(ctxt, name, atts);
  filter->skipped.push_back(skip);
  if (skip) return;
  ++filter->depth;
  filter->nodes += 1 + 2 * attributeCount(atts);  // an attribute holds a text node
  xmlNode* parent = ctxt->node;
  if (filter->startElement) filter->startElement(ctx, name, atts);
  if (ctxt->node != parent) {
    keepWholeName(ctxt->node, name);
    clearValuelessAttributes(ctxt->node, atts);
  }
  filter->afterPreStart = xmlStrEqual(name, xc("pre")) || xmlStrEqual(name, xc("listing")) ||
                          xmlStrEqual(name, xc("textarea"));
}

// A line break right after the start tag of pre, listing or textarea is not
// content, as in browsers.
void filteredCharacters(void* ctx, const xmlChar* text, int len) {
  TreeFilter* filter = filterOf(ctx);
  if (filter->afterPreStart) {
    filter->afterPreStart = false;
    if (len >= 2 && text[0] == '\r' && text[1] == '\n') {
      text += 2;
      len -= 2;
    } else if (len >= 1 && text[0] == '\n') {
      text += 1;
      len -= 1;
    }
    if (len == 0) return;
  }
  // Text is kept past the budget too: it joins the text before it in one node.
  ++filter->nodes;
  if (filter->characters) filter->characters(ctx, text, len);
}

void filteredCdataBlock(void* ctx, const xmlChar* text, int len) {
  TreeFilter* filter = filterOf(ctx);
  ++filter->nodes;
  if (filter->cdataBlock) filter->cdataBlock(ctx, text, len);
}

void filteredComment(void* ctx, const xmlChar* text) {
  TreeFilter* filter = filterOf(ctx);
  if (overBudget(*filter)) return;
  ++filter->nodes;
  if (filter->comment) filter->comment(ctx, text);
}

void filteredProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data) {
  TreeFilter* filter = filterOf(ctx);
  if (overBudget(*filter)) return;
  ++filter->nodes;
  if (filter->processingInstruction) filter->processingInstruction(ctx, target, data);
}

void filteredEndElement(void* ctx, const xmlChar* name) {
  TreeFilter* filter = filterOf(ctx);
  bool skipped = false;
  if (!filter->skipped.empty()) {
    skipped = filter->skipped.back();
    filter->skipped.pop_back();
  }
  filter->afterPreStart = false;
  if (skipped) return;
  if (filter->depth > 0) --filter->depth;
  if (filter->endElement) filter->endElement(ctx, name);
}

// Runs libxml2's HTML parser over UTF-8 text with the filter in front of `sink`'s
// handlers (null ones drop their events). Returns the document libxml2 built, if any.
XmlDocPtr runParser(std::string_view html, const TreeFilter& sink) {
  ParserCtxtPtr ctxt(htmlNewParserCtxt());
  if (!ctxt || !ctxt->sax) return nullptr;
  TreeFilter filter = sink;
  htmlSAXHandler& sax = *ctxt->sax;
  if (filter.buildsTree) {
    filter.startElement = sax.startElement;
    filter.endElement = sax.endElement;
    filter.characters = sax.characters;
    filter.cdataBlock = sax.cdataBlock;
    filter.comment = sax.comment;
    filter.processingInstruction = sax.processingInstruction;
  }
  sax.startElement = filteredStartElement;
  sax.endElement = filteredEndElement;
  sax.characters = filteredCharacters;
  // Whitespace-only text between elements stays in the tree, as in browsers.
  sax.ignorableWhitespace = filteredCharacters;
  sax.cdataBlock = filteredCdataBlock;
  sax.comment = filteredComment;
  sax.processingInstruction = filteredProcessingInstruction;
  ctxt->_private = &filter;
  // libxml2 takes an int length: a page is never near 2 GiB, the rest is cut.
  const int size = static_cast<int>(std::min<std::size_t>(html.size(), INT_MAX));
  return XmlDocPtr(
      htmlCtxtReadMemory(ctxt.get(), html.data(), size, nullptr, "UTF-8", kParseOptions));
}

}  // namespace

void* sinkDataOf(void* parserContext) {
  return filterOf(parserContext)->sinkData;
}

xmlNode* addElement(xmlDoc* doc, xmlNode* parent, const char* name) {
  xmlNode* node = xmlNewDocNode(doc, nullptr, xc(name), nullptr);
  xmlAddChild(parent, node);
  return node;
}

XmlDocPtr skeletonDocument(xmlNode** head, xmlNode** body) {
  XmlDocPtr doc(htmlNewDocNoDtD(nullptr, nullptr));
  xmlNode* html = xmlNewDocNode(doc.get(), nullptr, xc("html"), nullptr);
  xmlDocSetRootElement(doc.get(), html);
  *head = addElement(doc.get(), html, "head");
  *body = addElement(doc.get(), html, "body");
  return doc;
}

XmlDocPtr parseHtmlTree(std::string_view html) {
  initLibxml();
  XmlDocPtr doc;
  TreeFilter builder;
  builder.buildsTree = true;
  if (!html.empty()) doc = runParser(html, builder);
  if (!doc) {
    xmlNode* head = nullptr;
    xmlNode* body = nullptr;
    doc = skeletonDocument(&head, &body);
  }
  return doc;
}

void scanHtml(std::string_view html, const HtmlSaxSink& sink) {
  if (html.empty()) return;
  initLibxml();
  TreeFilter filter;
  filter.startElement = sink.startElement;
  filter.endElement = sink.endElement;
  filter.characters = sink.characters;
  filter.cdataBlock = sink.cdataBlock;
  filter.sinkData = sink.data;
  runParser(html, filter);  // the empty document libxml2 starts goes at once
}

}  // namespace termlynx
