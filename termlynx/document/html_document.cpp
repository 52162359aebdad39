#include "html_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <mutex>
#include <type_traits>

#include "charset.h"
#include "termlynx/components/browser_texts.h"
#include "html_serializer.h"
#include "url_resolve.h"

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

const xmlChar* xc(const char* s) {
  return reinterpret_cast<const xmlChar*>(s);
}
xmlNode* asNode(void* p) {
  return static_cast<xmlNode*>(p);
}

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

bool equalsIgnoreCase(const xmlChar* a, std::string_view b) {
  if (!a) return b.empty();
  std::size_t i = 0;
  for (; a[i] && i < b.size(); ++i)
    if (lower(static_cast<char>(a[i])) != lower(b[i])) return false;
  return a[i] == 0 && i == b.size();
}

bool isElement(const xmlNode* n) {
  return n && n->type == XML_ELEMENT_NODE;
}
bool isNamed(const xmlNode* n, std::string_view name) {
  return isElement(n) && nodeName(n) == name;
}

const xmlAttr* findAttribute(const xmlNode* node, std::string_view name) {
  if (!isElement(node)) return nullptr;
  for (const xmlAttr* a = node->properties; a; a = a->next)
    if (equalsIgnoreCase(a->name, name)) return a;
  return nullptr;
}

std::string attributeValue(const xmlNode* node, std::string_view name) {
  const xmlAttr* a = findAttribute(node, name);
  std::string out;
  if (!a) return out;
  for (const xmlNode* t = a->children; t; t = t->next)
    if (t->content) out += reinterpret_cast<const char*>(t->content);
  return out;
}

enum class Walk { Skip, Descend, Stop };

// Calls visit(node) for every element below root in document order; visit answers
// whether to walk into the element's children (a bool) or a Walk. No recursion.
template <typename Visit>
void forEachElement(const xmlNode* root, Visit visit) {
  const xmlNode* node = root->children;
  while (node) {
    bool descend = false;
    if (isElement(node)) {
      const auto answer = visit(node);
      if constexpr (std::is_same_v<decltype(answer), const Walk>) {
        if (answer == Walk::Stop) return;
        descend = answer == Walk::Descend;
      } else {
        descend = answer;
      }
      descend = descend && node->children;
    }
    if (descend) {
      node = node->children;
      continue;
    }
    while (node != root && !node->next) node = node->parent;
    if (!node || node == root) return;
    node = node->next;
  }
}

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string collapseWhitespace(std::string_view s) {
  std::string out;
  bool space = false;
  for (const char c : s) {
    if (isAsciiSpace(c)) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

std::string_view trimAscii(std::string_view s) {
  while (!s.empty() && isAsciiSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isAsciiSpace(s.back())) s.remove_suffix(1);
  return s;
}

void initLibxml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

xmlNode* addElement(xmlDoc* doc, xmlNode* parent, const char* name) {
  xmlNode* node = xmlNewDocNode(doc, nullptr, xc(name), nullptr);
  xmlAddChild(parent, node);
  return node;
}

void addText(xmlDoc* doc, xmlNode* parent, std::string_view text) {
  if (text.empty()) return;
  xmlAddChild(parent,
              xmlNewDocTextLen(doc, reinterpret_cast<const xmlChar*>(text.data()),
                               static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX))));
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

// The value a select control submits and shows: the last option marked selected
// (single select) or the first (multiple); with none marked, a single select shows
// its first enabled option.
std::vector<const xmlNode*> selectedOptions(const xmlNode* select) {
  std::vector<const xmlNode*> options;
  const bool multiple = findAttribute(select, "multiple") != nullptr;
  const xmlNode* firstEnabled = nullptr;
  forEachElement(select, [&](const xmlNode* n) {
    if (nodeName(n) != "option") return true;
    if (!firstEnabled && !findAttribute(n, "disabled")) firstEnabled = n;
    if (findAttribute(n, "selected")) {
      if (!multiple) options.clear();
      options.push_back(n);
    }
    return false;
  });
  if (options.empty() && !multiple && firstEnabled) options.push_back(firstEnabled);
  return options;
}

std::string optionValue(const xmlNode* option) {
  if (findAttribute(option, "value")) return attributeValue(option, "value");
  return collapseWhitespace(textContent(option));
}

std::string textareaValue(const xmlNode* textarea) {
  return textContent(textarea);
}

// True when a disabled fieldset between node and form disables it (content of the
// fieldset's first legend stays enabled).
bool disabledByFieldset(const xmlNode* node, const xmlNode* form) {
  const xmlNode* child = node;
  for (const xmlNode* p = node->parent; p && p != form; child = p, p = p->parent) {
    if (!isNamed(p, "fieldset") || !findAttribute(p, "disabled")) continue;
    const xmlNode* legend = p->children;
    while (legend && !isNamed(legend, "legend")) legend = legend->next;
    if (legend != child) return true;
  }
  return false;
}

bool insideDatalist(const xmlNode* node, const xmlNode* form) {
  for (const xmlNode* p = node->parent; p && p != form; p = p->parent)
    if (isNamed(p, "datalist")) return true;
  return false;
}

// Line breaks in submitted names and values are sent as CR LF.
std::string normalizeNewlines(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += "\r\n";
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

void appendFormEncoded(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : normalizeNewlines(s)) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
        c == '-' || c == '.' || c == '_') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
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
  if (ctxt->node != parent) clearValuelessAttributes(ctxt->node, atts);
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
      if (!equalsIgnoreCase(atts[i], "href")) continue;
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
  return isElement(asNode(node_)) ? lowered(nodeName(asNode(node_))) : std::string();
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
  const std::string want = lowered(tag);
  const bool all = want == "*";
  forEachElement(asNode(node_), [&](const xmlNode* n) {
    if (all || equalsIgnoreCase(n->name, want))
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
  Element found;
  if (!node_) return found;
  forEachElement(asNode(node_), [&](const xmlNode* n) {
    const std::string_view tag = nodeName(n);
    if ((tag == "input" || tag == "select" || tag == "textarea") && findAttribute(n, "name") &&
        attributeValue(n, "name") == name)
      found = Element(doc_, const_cast<xmlNode*>(n));
    return found.isNull() ? Walk::Descend : Walk::Stop;
  });
  return found;
}

std::string Element::Value() const {
  const xmlNode* n = asNode(node_);
  if (!isElement(n)) return {};
  const std::string_view tag = nodeName(n);
  if (tag == "textarea") return textareaValue(n);
  if (tag == "select") {
    const auto options = selectedOptions(n);
    return options.empty() ? std::string() : optionValue(options.front());
  }
  if (tag == "option") return optionValue(n);
  if (tag == "input" && !findAttribute(n, "value")) {
    const std::string type = lowered(attributeValue(n, "type"));
    if (type == "checkbox" || type == "radio") return "on";
  }
  return attributeValue(n, "value");
}

void Element::setValue(std::string_view value) {
  xmlNode* n = asNode(node_);
  if (!isElement(n)) return;
  const std::string_view tag = nodeName(n);
  const std::string v(value);
  if (tag == "textarea") {
    // The old content may hold elements (libxml2 parses markup in a textarea) that
    // handles still point to: keep it alive, out of the tree.
    while (xmlNode* child = n->children) {
      xmlUnlinkNode(child);
      if (doc_)
        doc_->detached_.push_back(child);
      else
        xmlFreeNode(child);
    }
    addText(n->doc, n, v);
  } else if (tag == "select") {
    bool matched = false;
    forEachElement(n, [&](const xmlNode* o) {
      if (nodeName(o) != "option") return true;
      auto* option = const_cast<xmlNode*>(o);
      xmlUnsetProp(option, xc("selected"));
      if (!matched && optionValue(option) == v) {
        xmlSetProp(option, xc("selected"), xc(""));
        matched = true;
      }
      return false;
    });
  } else {
    xmlSetProp(n, xc("value"), reinterpret_cast<const xmlChar*>(v.c_str()));
  }
}

NavigationRequest Element::submitRequest() const {
  NavigationRequest request;
  const xmlNode* form = asNode(node_);
  if (!isElement(form) || !doc_) return request;

  std::string body;
  auto add = [&](std::string_view name, std::string_view value) {
    if (!body.empty()) body += '&';
    appendFormEncoded(body, name);
    body += '=';
    appendFormEncoded(body, value);
  };
  forEachElement(form, [&](const xmlNode* n) {
    const std::string_view tag = nodeName(n);
    if (tag != "input" && tag != "select" && tag != "textarea") return true;
    const std::string name = attributeValue(n, "name");
    if (name.empty() || findAttribute(n, "disabled") || disabledByFieldset(n, form) ||
        insideDatalist(n, form))
      return true;
    if (tag == "select") {
      for (const xmlNode* option : selectedOptions(n))
        if (!findAttribute(option, "disabled")) add(name, optionValue(option));
      return false;
    }
    if (tag == "textarea") {
      add(name, textareaValue(n));
      return false;
    }
    const std::string type = lowered(trimAscii(attributeValue(n, "type")));
    if (type == "submit" || type == "button" || type == "image" || type == "reset" ||
        type == "file")
      return true;
    if ((type == "checkbox" || type == "radio") && !findAttribute(n, "checked")) return true;
    add(name, Element(doc_, const_cast<xmlNode*>(n)).Value());
    return true;
  });

  const std::string action(trimAscii(attributeValue(form, "action")));
  std::string target = action.empty() ? doc_->url_ : resolveUrl(doc_->baseUrl(), action);
  if (lowered(trimAscii(attributeValue(form, "method"))) == "post") {
    request.method = "POST";
    request.url = std::move(target);
    request.body = std::move(body);
    request.contentType = "application/x-www-form-urlencoded";
  } else {
    target = target.substr(0, target.find('#'));
    target = target.substr(0, target.find('?'));
    request.url = target + "?" + body;
  }
  return request;
}

void Element::submit() const {
  if (!doc_ || !isNamed(asNode(node_), "form") || !doc_->submitHandler_) return;
  const NavigationRequest request = submitRequest();
  // The handler may replace the document; keep a copy of it, not of the document.
  const auto handler = doc_->submitHandler_;
  handler(request);
}

}  // namespace termlynx
