#include "termlynx/document/html_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <mutex>

#include "termlynx/components/ascii_case.h"
#include "termlynx/components/browser_texts.h"
#include "termlynx/document/charset.h"
#include "termlynx/document/html_forms.h"
#include "termlynx/document/html_nodes.h"
#include "termlynx/document/html_serializer.h"
#include "termlynx/document/url_resolve.h"

namespace termlynx {
namespace {

constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT |
                              XML_PARSE_HUGE;
// Deepest element nesting kept in the tree (see filteredStartElement). libxml2's own
// limit (256, which halts the parse) is lifted by XML_PARSE_HUGE.
constexpr std::size_t kMaxDepth = 1024;

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

struct ParserCtxtFree {
  void operator()(htmlParserCtxt* ctxt) const { htmlFreeParserCtxt(ctxt); }
};
using ParserCtxtPtr = std::unique_ptr<htmlParserCtxt, ParserCtxtFree>;

void initLibxml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

xmlNode* addElement(xmlDoc* doc, xmlNode* parent, const char* name) {
  xmlNode* node = xmlNewDocNode(doc, nullptr, xc(name), nullptr);
  xmlAddChild(parent, node);
  return node;
}

// An html element with head and body; returns the three through the out-parameters.
XmlDocPtr skeleton(xmlNode** head, xmlNode** body) {
  XmlDocPtr doc(htmlNewDocNoDtD(nullptr, nullptr));
  xmlNode* html = xmlNewDocNode(doc.get(), nullptr, xc("html"), nullptr);
  xmlDocSetRootElement(doc.get(), html);
  *head = addElement(doc.get(), html, "head");
  *body = addElement(doc.get(), html, "body");
  return doc;
}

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
  void* sinkData = nullptr;    // the outline, for the scan's sink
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
  filter->startElement(ctx, name, atts);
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
  filter->characters(ctx, text, len);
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
  filter->endElement(ctx, name);
}

// Runs libxml2's HTML parser over UTF-8 text with the filter in front of `sink`'s
// handlers (null ones drop their events). Returns the document libxml2 built, if any.
XmlDocPtr runParser(std::string_view html, const TreeFilter& sink) {
  ParserCtxtPtr ctxt(htmlNewParserCtxt());
  if (!ctxt || !ctxt->sax) return nullptr;
  TreeFilter filter = sink;
  htmlSAXHandler& sax = *ctxt->sax;
  if (!filter.startElement) {  // the tree builder: libxml2's own handlers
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
  return XmlDocPtr(htmlCtxtReadMemory(ctxt.get(), html.data(), size, nullptr, "UTF-8", kParseOptions));
}

}  // namespace

// What the title and the links need, gathered by a scan that builds no tree.
struct HtmlDocument::Outline {
  bool titleOnly = false;  // the scan stops at the end of the first title
  std::string title;
  bool titleSeen = false;
  std::size_t titleOpen = 0;  // elements open inside the first title, itself included
  std::vector<std::string> hrefs;
  bool baseSeen = false;
  std::string baseHref;

  static Outline& of(void* ctx) { return *static_cast<Outline*>(filterOf(ctx)->sinkData); }

  static void start(void* ctx, const xmlChar* name, const xmlChar** atts) {
    Outline& outline = of(ctx);
    const std::string_view tag(reinterpret_cast<const char*>(name));
    if (outline.titleOpen > 0) {
      ++outline.titleOpen;
    } else if (!outline.titleSeen && tag == "title") {
      outline.titleSeen = true;
      outline.titleOpen = 1;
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
    Outline& outline = of(ctx);
    if (outline.titleOpen == 0) return;
    if (--outline.titleOpen == 0 && outline.titleOnly)
      xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
  }
  static void text(void* ctx, const xmlChar* text, int len) {
    Outline& outline = of(ctx);
    if (outline.titleOpen > 0)
      outline.title.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(len));
  }
};

// ---- HtmlDocument ----

HtmlDocument::HtmlDocument() = default;

HtmlDocument::~HtmlDocument() {
  // Detached subtrees first: their names may live in the document's dictionary.
  for (void* node : detached_) xmlFreeNode(asNode(node));
  xmlFreeDoc(static_cast<xmlDoc*>(doc_));
}

std::unique_ptr<HtmlDocument> HtmlDocument::parse(std::string_view bytes,
                                                  std::string_view contentType,
                                                  std::string_view url) {
  const DecodedText decoded = DecodedText::decode(bytes, contentType);
  return parseUtf8(decoded.text(), url);
}

std::unique_ptr<HtmlDocument> HtmlDocument::parseLazily(std::string_view bytes,
                                                        std::string_view contentType,
                                                        std::string_view url) {
  std::unique_ptr<HtmlDocument> result(new HtmlDocument());
  result->url_ = std::string(url);
  result->source_ = std::string(DecodedText::decode(bytes, contentType).text());
  return result;
}

std::unique_ptr<HtmlDocument> HtmlDocument::parseUtf8(std::string_view html, std::string_view url) {
  std::unique_ptr<HtmlDocument> result(new HtmlDocument());
  result->url_ = std::string(url);
  result->doc_ = buildTree(html);
  return result;
}

void* HtmlDocument::buildTree(std::string_view html) {
  initLibxml();
  XmlDocPtr doc;
  if (!html.empty()) doc = runParser(html, TreeFilter{});
  if (!doc) {
    xmlNode* head = nullptr;
    xmlNode* body = nullptr;
    doc = skeleton(&head, &body);
  }
  return doc.release();
}

void* HtmlDocument::tree() const {
  if (!doc_) {
    doc_ = buildTree(source_);
    std::string().swap(source_);
    outline_.reset();
  }
  return doc_;
}

// A scan for the title alone stops where the first title ends (in the head, as a
// rule), so that reading the title of a page costs little more than its head.
const HtmlDocument::Outline* HtmlDocument::outline(bool titleOnly) const {
  if (doc_) return nullptr;
  if (!outline_ || (outline_->titleOnly && !titleOnly)) {
    initLibxml();
    outline_ = std::make_unique<Outline>();
    outline_->titleOnly = titleOnly;
    if (!source_.empty()) {
      TreeFilter sink;
      sink.startElement = Outline::start;
      sink.endElement = Outline::end;
      sink.characters = Outline::text;
      sink.cdataBlock = Outline::text;
      sink.sinkData = outline_.get();
      runParser(source_, sink);  // the empty document libxml2 starts goes at once
    }
  }
  return outline_.get();
}

std::unique_ptr<HtmlDocument> HtmlDocument::blank() {
  return parseUtf8({}, kBlankAddress);
}

std::unique_ptr<HtmlDocument> HtmlDocument::errorPage(std::string_view title,
                                                      std::string_view message,
                                                      std::string_view url) {
  std::unique_ptr<HtmlDocument> result(new HtmlDocument());
  result->url_ = std::string(url);
  xmlNode* head = nullptr;
  xmlNode* body = nullptr;
  XmlDocPtr doc = skeleton(&head, &body);
  addText(doc.get(), addElement(doc.get(), head, "title"), title);
  addText(doc.get(), addElement(doc.get(), body, "p"), message);
  result->doc_ = doc.release();
  return result;
}

std::string HtmlDocument::title() const {
  if (const Outline* outline = this->outline(true)) return collapseWhitespace(outline->title);
  const xmlNode* title = nullptr;
  forEachElement(static_cast<const xmlNode*>(tree()), [&](const xmlNode* n) {
    if (nodeName(n) != "title") return Walk::Descend;
    title = n;
    return Walk::Stop;
  });
  return title ? collapseWhitespace(textContent(title)) : std::string();
}

Element HtmlDocument::body() const {
  const xmlNode* root = xmlDocGetRootElement(static_cast<const xmlDoc*>(tree()));
  if (!root) return {};
  for (const xmlNode* n = root->children; n; n = n->next)
    if (isNamed(n, "body") || isNamed(n, "frameset")) return Element(this, const_cast<xmlNode*>(n));
  return {};
}

// A base href is resolved against the document's address; one that gives no
// hierarchical address leaves the document's address as the base.
std::string HtmlDocument::resolvedBase(const std::string& href) const {
  std::string resolved = resolveUrl(url_, href);
  return hasHierarchicalScheme(resolved) ? resolved : url_;
}

std::string HtmlDocument::baseUrl() const {
  if (const Outline* outline = this->outline(false))
    return outline->baseSeen ? resolvedBase(outline->baseHref) : url_;
  std::string base = url_;
  forEachElement(static_cast<const xmlNode*>(tree()), [&](const xmlNode* n) {
    if (nodeName(n) == "base" && findAttribute(n, "href")) {
      base = resolvedBase(attributeValue(n, "href"));
      return Walk::Stop;
    }
    return Walk::Descend;
  });
  return base;
}

std::vector<std::string> HtmlDocument::links() const {
  std::vector<std::string> out;
  if (const Outline* outline = this->outline(false)) {
    if (outline->hrefs.empty()) return out;
    const std::string base = baseUrl();
    out.reserve(outline->hrefs.size());
    for (const std::string& href : outline->hrefs) out.push_back(resolveUrl(base, href));
    return out;
  }
  std::string base;
  bool haveBase = false;
  forEachElement(static_cast<const xmlNode*>(tree()), [&](const xmlNode* n) {
    const std::string_view name = nodeName(n);
    if ((name == "a" || name == "area") && findAttribute(n, "href")) {
      if (!haveBase) {
        base = baseUrl();
        haveBase = true;
      }
      out.push_back(resolveUrl(base, attributeValue(n, "href")));
    }
    return true;
  });
  return out;
}

ElementCollection HtmlDocument::getElementsByTagName(std::string_view tag) const {
  return Element(this, tree()).getElementsByTagName(tag);
}

ElementCollection HtmlDocument::Forms() const {
  return getElementsByTagName("form");
}

// ---- Element ----

std::string Element::tagName() const {
  return isElement(asNode(node_)) ? asciiLower(nodeName(asNode(node_))) : std::string();
}

std::string Element::getAttribute(std::string_view name) const {
  return attributeValue(asNode(node_), name);
}

bool Element::hasAttribute(std::string_view name) const {
  return findAttribute(asNode(node_), name) != nullptr;
}

std::string Element::innerhtml() const {
  std::string out;
  if (node_) appendInnerHtml(asNode(node_), out);
  return out;
}

std::string Element::innertext() const {
  return node_ ? innerText(asNode(node_)) : std::string();
}

ElementCollection Element::getElementsByTagName(std::string_view tag) const {
  std::vector<Element> items;
  if (!node_) return {};
  const std::string want = asciiLower(tag);
  const bool all = want == "*";
  forEachElement(asNode(node_), [&](const xmlNode* n) {
    if (all || equalsIgnoreCase(xmlText(n->name), want))
      items.push_back(Element(doc_, const_cast<xmlNode*>(n)));
    return true;
  });
  return ElementCollection(std::move(items));
}

ElementCollection Element::Rows() const {
  std::vector<Element> head, middle, foot;
  const xmlNode* table = asNode(node_);
  if (!isNamed(table, "table")) return {};
  for (const xmlNode* c = table->children; c; c = c->next) {
    if (isNamed(c, "tr")) {
      middle.push_back(Element(doc_, const_cast<xmlNode*>(c)));
    } else if (isNamed(c, "thead") || isNamed(c, "tbody") || isNamed(c, "tfoot")) {
      auto& target = isNamed(c, "thead") ? head : isNamed(c, "tfoot") ? foot : middle;
      for (const xmlNode* r = c->children; r; r = r->next)
        if (isNamed(r, "tr")) target.push_back(Element(doc_, const_cast<xmlNode*>(r)));
    }
  }
  head.insert(head.end(), middle.begin(), middle.end());
  head.insert(head.end(), foot.begin(), foot.end());
  return ElementCollection(std::move(head));
}

ElementCollection Element::cells() const {
  std::vector<Element> items;
  const xmlNode* row = asNode(node_);
  if (!isElement(row)) return {};
  for (const xmlNode* c = row->children; c; c = c->next)
    if (isNamed(c, "td") || isNamed(c, "th"))
      items.push_back(Element(doc_, const_cast<xmlNode*>(c)));
  return ElementCollection(std::move(items));
}

Element Element::field(std::string_view name) const {
  const xmlNode* found = findFormField(asNode(node_), name);
  return found ? Element(doc_, const_cast<xmlNode*>(found)) : Element();
}

std::string Element::Value() const {
  return fieldValue(asNode(node_));
}

void Element::setValue(std::string_view value) {
  setFieldValue(asNode(node_), value, doc_ ? &doc_->detached_ : nullptr);
}

NavigationRequest Element::submitRequest() const {
  const xmlNode* form = asNode(node_);
  if (!isElement(form) || !doc_) return {};
  const std::string action(trimAscii(attributeValue(form, "action")));
  return formRequest(form, action.empty() ? doc_->url_ : resolveUrl(doc_->baseUrl(), action));
}

void Element::submit() const {
  if (!doc_ || !isNamed(asNode(node_), "form") || !doc_->submitHandler_) return;
  const NavigationRequest request = submitRequest();
  // The handler may replace the document; keep a copy of it, not of the document.
  const auto handler = doc_->submitHandler_;
  handler(request);
}

}  // namespace termlynx
