// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/html_document.h"

#include "termlynx/components/ascii_case.h"
#include "termlynx/components/browser_texts.h"
#include "termlynx/document/charset.h"
#include "termlynx/document/html_forms.h"
#include "termlynx/document/html_nodes.h"
#include "termlynx/document/html_outline.h"
#include "termlynx/document/html_parser.h"
#include "termlynx/document/html_serializer.h"
#include "termlynx/document/url_resolve.h"

namespace termlynx {

// ---- HtmlDocument ----

HtmlDocument::HtmlDocument() = default;

// Detached subtrees go first (declared after the document): their names may live in
// the document's dictionary.
HtmlDocument::~HtmlDocument() = default;

std::unique_ptr<HtmlDocument> HtmlDocument::parse(std::string_view bytes,
                                                  std::string_view contentType,
                                                  std::string_view url) {
  // The tree is built from the decoded text while `decoded` is still alive, so the document
  // depends on nothing from this call once it returns.
  const DecodedText decoded = DecodedText::decode(bytes, contentType);
  return parseUtf8(decoded.text(), url);
}

std::unique_ptr<HtmlDocument> HtmlDocument::parseLazily(std::string_view bytes,
                                                        std::string_view contentType,
                                                        std::string_view url) {
  // The constructor is private, so `std::make_unique` cannot reach it and `new` is used instead.
  std::unique_ptr<HtmlDocument> result(new HtmlDocument());
  result->url_ = std::string(url);
  // `doc_` stays null. `tree()` and `outline()` read that as "not built yet" and work from this
  // kept source text instead.
  result->source_ = std::string(DecodedText::decode(bytes, contentType).text());
  return result;
}

std::unique_ptr<HtmlDocument> HtmlDocument::parseUtf8(std::string_view html, std::string_view url) {
  std::unique_ptr<HtmlDocument> result(new HtmlDocument());
  result->url_ = std::string(url);
  result->doc_ = parseHtmlTree(html);
  return result;
}

_xmlNode* HtmlDocument::tree() const {
  if (!doc_) {
    // The tree is built on first need. The swap frees the source's storage, which `clear()` would
    // keep. Dropping the outline makes the next `outline()` walk the tree rather than reuse a scan
    // result that was taken from now-released text.
    doc_ = parseHtmlTree(source_);
    std::string().swap(source_);
    outline_.reset();
  }
  // The document node is handed out as an `xmlNode`, the type the walks and `Element` take, so a
  // walk from it covers the whole page.
  return reinterpret_cast<xmlNode*>(doc_.get());
}

// While the tree is not built, a scan answers (one for the title alone may stop
// early); once it is, one walk of the tree does. Either is kept until the tree
// changes.
const HtmlOutline& HtmlDocument::outline(bool titleOnly) const {
  // A cached outline is reused unless it came from a title-only scan and a full one is wanted.
  // Example: on a lazy page, `title()` scans up to the end of the title; a later `links()` asks
  // with `false` and rescans the whole page. Calls in the reverse order reuse the full outline.
  if (outline_ && !(outline_->titleOnly && !titleOnly)) return *outline_;
  // The tree walk ignores `titleOnly` and always yields a full outline, so a later full request
  // reuses it.
  outline_ = std::make_unique<HtmlOutline>(
      doc_ ? treeOutline(reinterpret_cast<const xmlNode*>(doc_.get()))
           : scanOutline(source_, titleOnly));
  return *outline_;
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
  // `skeletonDocument` hands back the head and body through the out-parameters, and the title and
  // message are attached beneath them.
  result->doc_ = skeletonDocument(&head, &body);
  addText(result->doc_.get(), addElement(result->doc_.get(), head, "title"), title);
  addText(result->doc_.get(), addElement(result->doc_.get(), body, "p"), message);
  return result;
}

std::string HtmlDocument::title() const {
  // Asks for the title alone, so on a lazy page only the source up to the end of the first title
  // is scanned.
  return collapseWhitespace(outline(true).title);
}

Element HtmlDocument::body() const {
  const xmlNode* root = xmlDocGetRootElement(reinterpret_cast<const xmlDoc*>(tree()));
  if (!root) return {};
  // Only direct children of the root element are looked at. A frameset page answers its frameset.
  for (const xmlNode* n = root->children; n; n = n->next)
    if (isNamed(n, "body") || isNamed(n, "frameset")) return Element(this, const_cast<xmlNode*>(n));
  return {};
}

// A base href is resolved against the document's address; one that gives no
// hierarchical address leaves the document's address as the base.
std::string HtmlDocument::baseUrl() const {
  const HtmlOutline& outline = this->outline(false);
  if (!outline.baseSeen) return url_;
  std::string resolved = resolveUrl(url_, outline.baseHref);
  // Example: a base href whose resolved form lacks a hierarchical scheme is ignored, and links
  // resolve against `url_`.
  return hasHierarchicalScheme(resolved) ? resolved : url_;
}

std::vector<std::string> HtmlDocument::links() const {
  const HtmlOutline& outline = this->outline(false);
  std::vector<std::string> out;
  // Without hrefs the base is never computed. Otherwise `baseUrl()` reuses the full outline just
  // cached here.
  if (outline.hrefs.empty()) return out;
  const std::string base = baseUrl();
  out.reserve(outline.hrefs.size());
  for (const std::string& href : outline.hrefs) out.push_back(resolveUrl(base, href));
  return out;
}

ElementCollection HtmlDocument::getElementsByTagName(std::string_view tag) const {
  // Wrapping the document node itself makes the descendant walk cover every element. `tree()`
  // first builds the tree of a lazy page.
  return Element(this, tree()).getElementsByTagName(tag);
}

ElementCollection HtmlDocument::Forms() const {
  return getElementsByTagName("form");
}

// ---- Element ----

std::string Element::tagName() const {
  return isElement(node_) ? asciiLower(nodeName(node_)) : std::string();
}

std::string Element::getAttribute(std::string_view name) const {
  return attributeValue(node_, name);
}

bool Element::hasAttribute(std::string_view name) const {
  return findAttribute(node_, name) != nullptr;
}

std::string Element::innerhtml() const {
  std::string out;
  if (node_) appendInnerHtml(node_, out);
  return out;
}

std::string Element::innertext() const {
  return node_ ? innerText(node_) : std::string();
}

ElementCollection Element::getElementsByTagName(std::string_view tag) const {
  std::vector<Element> items;
  // A null handle answers an empty collection.
  if (!node_) return {};
  const std::string want = asciiLower(tag);
  const bool all = want == "*";
  forEachElement(node_, [&](const xmlNode* n) {
    if (all || equalsIgnoreCase(xmlText(n->name), want))
      items.push_back(Element(doc_, const_cast<xmlNode*>(n)));
    // Answering true walks into every element, so nested matches are listed too, in document
    // order.
    return true;
  });
  return ElementCollection(std::move(items));
}

ElementCollection Element::Rows() const {
  std::vector<Element> head, middle, foot;
  const xmlNode* table = node_;
  // Rows come out as thead rows, then direct `tr` and tbody rows in source order, then tfoot rows,
  // whatever the sections' order in the markup. Only one level below a section is read, so nested
  // tables' rows are left out.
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
  const xmlNode* row = node_;
  // Any element is accepted as a row; only its direct `td` and `th` children count.
  if (!isElement(row)) return {};
  for (const xmlNode* c = row->children; c; c = c->next)
    if (isNamed(c, "td") || isNamed(c, "th"))
      items.push_back(Element(doc_, const_cast<xmlNode*>(c)));
  return ElementCollection(std::move(items));
}

Element Element::field(std::string_view name) const {
  const xmlNode* found = findFormField(node_, name);
  return found ? Element(doc_, const_cast<xmlNode*>(found)) : Element();
}

std::string Element::Value() const {
  return fieldValue(node_);
}

// A textarea may hold markup, titles and links included: what the document read of
// them is read again.
void Element::setValue(std::string_view value) {
  // Detached textarea content stays owned by the document. A handle with no document passes null,
  // so that content is freed at once.
  setFieldValue(node_, value, doc_ ? &doc_->detached_ : nullptr);
  if (doc_) doc_->outline_.reset();
}

NavigationRequest Element::submitRequest() const {
  const xmlNode* form = node_;
  if (!isElement(form) || !doc_) return {};
  // An empty or all-whitespace action submits to the document's own address (not its base). Any
  // other action resolves against `baseUrl()`.
  const std::string action(trimAscii(attributeValue(form, "action")));
  return formRequest(form, action.empty() ? doc_->url_ : resolveUrl(doc_->baseUrl(), action));
}

void Element::submit() const {
  // A non-form, a handle with no document, or a document with no handler installed makes this a
  // silent no-op.
  if (!doc_ || !isNamed(node_, "form") || !doc_->submitHandler_) return;
  const NavigationRequest request = submitRequest();
  // The handler may replace the document; keep a copy of it, not of the document.
  const auto handler = doc_->submitHandler_;
  handler(request);
}

}  // namespace termlynx
