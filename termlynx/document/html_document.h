// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "termlynx/components/browser.h"
#include "termlynx/document/xml_owners.h"

namespace termlynx {

class HtmlDocument;
class ElementCollection;
struct HtmlOutline;

/// A handle on one element of an HtmlDocument. Cheap to copy; valid while its
/// document lives. A default-constructed Element is null: every query on it answers
/// empty text or an empty collection.
class Element {
 public:
  Element() = default;

  bool isNull() const { return node_ == nullptr; }
  /// Lower-case tag name ("a", "td").
  std::string tagName() const;
  /// Attribute value, name compared without regard to case; empty when absent.
  std::string getAttribute(std::string_view name) const;
  bool hasAttribute(std::string_view name) const;
  /// The element's children serialised as browsers do (HTML fragment serialisation).
  std::string innerhtml() const;
  /// The rendered text: no script or style, block elements break lines.
  std::string innertext() const;
  /// Descendants with this tag name (without regard to case; "*" for all), in
  /// document order.
  ElementCollection getElementsByTagName(std::string_view tag) const;

  /// For a table: its rows in order (those of its own sections, not nested tables').
  ElementCollection Rows() const;
  /// For a table row: its cells ("td" and "th") in order.
  ElementCollection cells() const;

  /// For a form: the first field (input, select, textarea) with this name attribute.
  Element field(std::string_view name) const;
  /// A field's current value; setting it changes what submit() sends.
  std::string Value() const;
  void setValue(std::string_view value);
  /// For a form: navigates its document's browser with the form's method, action
  /// and encoding. Does nothing for a document that no browser owns.
  void submit() const;
  /// For a form: the request submit() sends (its successful controls encoded as
  /// application/x-www-form-urlencoded, UTF-8).
  NavigationRequest submitRequest() const;

  bool operator==(const Element& other) const { return node_ == other.node_; }

 private:
  friend class HtmlDocument;
  friend class ElementCollection;
  Element(const HtmlDocument* doc, _xmlNode* node) : doc_(doc), node_(node) {}
  const HtmlDocument* doc_ = nullptr;
  _xmlNode* node_ = nullptr;
};

/// A snapshot list of elements in document order.
class ElementCollection {
 public:
  ElementCollection() = default;
  explicit ElementCollection(std::vector<Element> items) : items_(std::move(items)) {}

  std::size_t length() const { return items_.size(); }
  /// Item by 0-based index; a null Element when out of range.
  Element item(std::size_t index) const {
    return index < items_.size() ? items_[index] : Element();
  }
  Element Item(std::size_t index) const { return item(index); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Element> items_;
};

/// A parsed HTML document with the model the program reads: title, body, links,
/// elements by tag name, tables and forms.
class HtmlDocument {
 public:
  /// Nodes (elements, attributes, text runs, comments) one document's tree holds at
  /// most. Past it the rest of the page keeps its text, joined to the deepest element
  /// kept, but no further elements or comments, which bounds the tree's memory
  /// whatever the markup.
  static constexpr std::size_t kMaxNodes = 1'000'000;

  ~HtmlDocument();
  HtmlDocument(const HtmlDocument&) = delete;
  HtmlDocument& operator=(const HtmlDocument&) = delete;

  /// Parses a response body. The bytes are decoded to UTF-8 from, in this order, a
  /// byte-order mark, the charset of the Content-Type header, a meta charset in the
  /// page; otherwise UTF-8 when the bytes are valid UTF-8, else windows-1252.
  /// `url` is the document's address, against which relative links resolve.
  static std::unique_ptr<HtmlDocument> parse(std::string_view bytes, std::string_view contentType,
                                             std::string_view url);
  /// Decodes a response body as parse() does, and parses it when it is first read:
  /// title() and links() are answered by a scan that builds no tree (what a crawl
  /// reads of most pages); anything else builds the tree first. The answers are those
  /// of parse().
  static std::unique_ptr<HtmlDocument> parseLazily(std::string_view bytes,
                                                   std::string_view contentType,
                                                   std::string_view url);
  /// Parses text that is already UTF-8.
  static std::unique_ptr<HtmlDocument> parseUtf8(std::string_view html, std::string_view url);
  /// The empty document of "about:blank".
  static std::unique_ptr<HtmlDocument> blank();
  /// An error page titled `title` (such as "Cannot find server") with `message` as
  /// its body text.
  static std::unique_ptr<HtmlDocument> errorPage(std::string_view title, std::string_view message,
                                                 std::string_view url);

  /// The address the document was loaded from.
  const std::string& url() const { return url_; }
  /// The text of the first title element, whitespace collapsed and trimmed.
  std::string title() const;
  /// The body element (a null Element when the document has none).
  Element body() const;
  /// Every a and area element with an href, as absolute addresses resolved against
  /// the document's base (a base href element, else its address), in document order.
  std::vector<std::string> links() const;
  ElementCollection getElementsByTagName(std::string_view tag) const;
  /// The document's forms in order.
  ElementCollection Forms() const;

  /// Where submit() of this document's forms goes (installed by the owning browser).
  void setSubmitHandler(std::function<void(const NavigationRequest&)> handler) {
    submitHandler_ = std::move(handler);
  }

 private:
  friend class Element;
  HtmlDocument();
  /// The address relative links resolve against: the first base href, else url().
  std::string baseUrl() const;
  /// The tree, built from the kept source the first time it is needed.
  _xmlNode* tree() const;
  /// What title, base and links are computed from: a scan of the source while the
  /// tree is not built, else a walk of the tree. A scan for the title alone may stop
  /// early.
  const HtmlOutline& outline(bool titleOnly) const;
  mutable XmlDocPtr doc_;        // null while a lazy document waits
  mutable std::string source_;   // UTF-8 text of a lazy document not yet built
  mutable std::unique_ptr<HtmlOutline> outline_;
  /// Subtrees that setValue() took out of the tree; Element handles may still point
  /// into them, so they live as long as the document. Declared after doc_, so freed
  /// before it: their names may live in the document's dictionary.
  mutable std::vector<XmlNodePtr> detached_;
  std::string url_;
  std::function<void(const NavigationRequest&)> submitHandler_;
};

}  // namespace termlynx
