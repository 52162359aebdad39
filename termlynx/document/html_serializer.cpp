// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/html_serializer.h"

#include <algorithm>

#include "termlynx/document/html_nodes.h"

namespace termlynx {
namespace {

// Exact byte comparison, so the names must match case as they stand in the tree.
bool nameIn(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose text is written out unescaped.
bool isRawTextElement(std::string_view name) {
  // Text children of these go out as they are in appendLeaf; escaping them would change what a
  // browser reads, such as "a<b" inside a script.
  return nameIn(
      name, {"script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext", "noscript"});
}

// A node without content gives the empty view, so callers append nothing instead of reading a null
// pointer.
std::string_view content(const xmlNode* node) {
  return node->content ? std::string_view(reinterpret_cast<const char*>(node->content))
                       : std::string_view();
}

// Copies the runs between special characters in one append each; `start` marks the first byte not
// yet copied. For "a&b": at i=1, "a" is appended, then "&amp;", start becomes 2, and the final
// append adds "b". Attribute mode escapes &, no-break space and the double quote; text mode
// escapes &, no-break space, < and >.
void appendEscapedText(std::string& out, std::string_view s, bool attribute) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    std::string_view rep;
    if (c == '&') {
      rep = "&amp;";
    } else if (c == '\xC2' && i + 1 < s.size() && s[i + 1] == '\xA0') {
      rep = "&nbsp;";
    } else if (attribute ? c == '"' : c == '<') {
      rep = attribute ? "&quot;" : "&lt;";
    } else if (!attribute && c == '>') {
      rep = "&gt;";
    } else {
      continue;
    }
    out.append(s.data() + start, i - start);
    out += rep;
    // Steps past the A0 byte as well, so `start` lands after the whole pair.
    if (c == '\xC2') ++i;
    start = i + 1;
  }
  out.append(s.data() + start, s.size() - start);
}

// Every attribute is written with double quotes; one whose value has no text children comes out as
// name="". A value spread over several text children is joined in order.
void appendStartTag(const xmlNode* node, std::string& out) {
  out += '<';
  out += nodeName(node);
  for (const xmlAttr* a = node->properties; a; a = a->next) {
    out += ' ';
    out += reinterpret_cast<const char*>(a->name);
    out += "=\"";
    for (const xmlNode* t = a->children; t; t = t->next) appendEscapedText(out, content(t), true);
    out += '"';
  }
  out += '>';
}

// Appends one node that has no children to serialise (or the start of an element).
void appendLeaf(const xmlNode* node, std::string& out) {
  // Element nodes and any other node type fall to default and write nothing here; appendInnerHtml
  // writes element tags itself.
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE: {
      const xmlNode* parent = node->parent;
      // A CDATA section is always written raw; plain text is raw only when its parent is a
      // raw-text element.
      if (node->type == XML_CDATA_SECTION_NODE ||
          (parent && parent->type == XML_ELEMENT_NODE && isRawTextElement(nodeName(parent))))
        out += content(node);
      else
        appendEscapedText(out, content(node), false);
      break;
    }
    case XML_COMMENT_NODE:
      out += "<!--";
      out += content(node);
      out += "-->";
      break;
    case XML_PI_NODE:
      // Browsers read "<?...>" as a comment.
      out += "<!--?";
      out += nodeName(node);
      if (!content(node).empty()) {
        out += ' ';
        out += content(node);
      }
      out += "-->";
      break;
    // An entity reference is written back in its source form, "&name;".
    case XML_ENTITY_REF_NODE:
      out += '&';
      out += nodeName(node);
      out += ';';
      break;
    default:
      break;
  }
}

// How innerText treats an element.
enum class TextRole { Inline, Skip, Block, Paragraph, LineBreak, Cell, Row, Pre };

TextRole textRole(const xmlNode* node) {
  const std::string_view n = nodeName(node);
  // The Skip check comes first, so a listed element never gets a break role.
  if (nameIn(n, {"script", "style", "head", "title", "noscript", "template", "textarea", "select",
                 "iframe", "object", "embed", "video", "audio", "canvas", "map", "datalist",
                 "noembed", "noframes"}))
    return TextRole::Skip;
  // Any hidden attribute, whatever its value, makes even a p or a div Skip.
  if (xmlHasProp(node, reinterpret_cast<const xmlChar*>("hidden"))) return TextRole::Skip;
  if (n == "br") return TextRole::LineBreak;
  if (n == "p") return TextRole::Paragraph;
  if (n == "td" || n == "th") return TextRole::Cell;
  if (n == "tr") return TextRole::Row;
  if (nameIn(n, {"pre", "listing", "xmp", "plaintext"})) return TextRole::Pre;
  if (nameIn(n, {"address",  "article",    "aside",   "blockquote", "body",   "caption", "center",
                 "dd",       "details",    "dialog",  "dir",        "div",    "dl",      "dt",
                 "fieldset", "figcaption", "figure",  "footer",     "form",   "h1",      "h2",
                 "h3",       "h4",         "h5",      "h6",         "header", "hgroup",  "hr",
                 "html",     "legend",     "li",      "main",       "menu",   "nav",     "ol",
                 "option",   "optgroup",   "section", "summary",    "table",  "tbody",   "tfoot",
                 "thead",    "ul"}))
    return TextRole::Block;
  return TextRole::Inline;
}

// Accumulates rendered text: required line breaks and collapsible spaces wait until
// the next visible character, so none appear at the start or the end.
class TextBuilder {
 public:
  // Takes the larger count instead of adding: a p ending (2) followed by a div starting (1) leaves
  // 2 newlines, not 3. Pending breaks replace any pending space.
  void requireBreaks(int n) {
    if (n == 0) return;
    pendingBreaks_ = std::max(pendingBreaks_, n);
    pendingSpace_ = false;
  }
  // Unlike required breaks, a br writes its newline at once, even at the very start of the output.
  void lineBreak() {
    flushBreaks();
    out_ += '\n';
    pendingSpace_ = false;
  }
  void cellSeparator() {
    flushBreaks();
    out_ += '\t';
    pendingSpace_ = false;
  }
  // Outside pre, each run of ASCII whitespace becomes one pending space, and whitespace at a line
  // start is dropped. "  a  b " gives "a b"; the trailing space stays pending and is written only
  // if visible text follows.
  void text(std::string_view s, bool preformatted) {
    for (const char c : s) {
      if (!preformatted && isAsciiSpace(c)) {
        if (!atLineStart()) pendingSpace_ = true;
        continue;
      }
      flushBreaks();
      if (pendingSpace_) out_ += ' ';
      pendingSpace_ = false;
      out_ += c;
    }
  }
  std::string take() { return std::move(out_); }

 private:
  bool atLineStart() const {
    // Pending breaks count as a line start, so a space just before a block boundary is not kept.
    return out_.empty() || out_.back() == '\n' || out_.back() == '\t' || pendingBreaks_ > 0;
  }
  // Breaks requested before any output are dropped, so the text never begins with newlines.
  void flushBreaks() {
    if (pendingBreaks_ > 0 && !out_.empty())
      out_.append(static_cast<std::size_t>(pendingBreaks_), '\n');
    if (pendingBreaks_ > 0) pendingSpace_ = false;
    pendingBreaks_ = 0;
  }

  std::string out_;
  int pendingBreaks_ = 0;
  bool pendingSpace_ = false;
};

// Only earlier siblings are searched, so the first cell of a row gets no leading TAB even when
// other nodes come before it.
bool hasPreviousCell(const xmlNode* cell) {
  for (const xmlNode* p = cell->prev; p; p = p->prev) {
    if (isElement(p) && (nodeName(p) == "td" || nodeName(p) == "th")) return true;
  }
  return false;
}

// Each value is requested both on entering and on leaving the element: a p gives a blank line on
// both sides, a block, row or pre one line break.
int breaksAround(TextRole role) {
  switch (role) {
    case TextRole::Paragraph:
      return 2;
    case TextRole::Block:
    case TextRole::Row:
    case TextRole::Pre:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// appendInnerHtml writes these without an end tag and never writes their children.
bool isVoidElement(std::string_view name) {
  return nameIn(
      name, {"br", "img", "input", "meta", "link", "hr", "area", "base", "col", "embed", "source",
             "track", "wbr", "param", "keygen", "basefont", "bgsound", "frame"});
}

// Pre-order walk without recursion. For root > div > span > "x" it writes "<div><span>x", then the
// climb loop writes "</span></div>" and returns on reaching root.
void appendInnerHtml(const xmlNode* root, std::string& out) {
  const xmlNode* node = root->children;
  while (node) {
    bool descend = false;
    if (isElement(node)) {
      appendStartTag(node, out);
      // A non-void element without children is closed at once, because the climb loop never visits
      // it as a parent.
      descend = !isVoidElement(nodeName(node)) && node->children;
      if (!descend && !isVoidElement(nodeName(node))) {
        out += "</";
        out += nodeName(node);
        out += '>';
      }
    } else {
      appendLeaf(node, out);
    }
    if (descend) {
      node = node->children;
      continue;
    }
    // Climb until a next sibling, closing the elements left behind.
    while (node != root && !node->next) {
      node = node->parent;
      // Also stops when the parent chain ends before reaching root.
      if (node == root || !node) return;
      out += "</";
      out += nodeName(node);
      out += '>';
    }
    if (node == root) return;
    node = node->next;
  }
}

// Uses the same walk as appendInnerHtml, but it descends into every element, script and style
// included.
std::string textContent(const xmlNode* root) {
  std::string out;
  const xmlNode* node = root->children;
  while (node) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) out += content(node);
    if (isElement(node) && node->children) {
      node = node->children;
      continue;
    }
    while (node != root && !node->next) node = node->parent;
    if (!node || node == root) break;
    node = node->next;
  }
  return out;
}

std::string innerText(const xmlNode* root) {
  // A Skip element asked for directly gives its raw text, such as the source of a script element.
  if (isElement(root) && textRole(root) == TextRole::Skip) return textContent(root);
  TextBuilder text;
  // Counts the open pre-role elements; text is kept as written while the count is above zero.
  int preDepth = isElement(root) && textRole(root) == TextRole::Pre ? 1 : 0;
  const xmlNode* node = root->children;
  while (node) {
    bool descend = false;
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      text.text(content(node), preDepth > 0);
    } else if (isElement(node)) {
      const TextRole role = textRole(node);
      if (role == TextRole::LineBreak) {
        text.lineBreak();
      } else if (role != TextRole::Skip) {
        // The TAB comes before the cell's breaks, so every cell but the first in a row is
        // TAB-separated.
        if (role == TextRole::Cell && hasPreviousCell(node)) text.cellSeparator();
        text.requireBreaks(breaksAround(role));
        if (role == TextRole::Pre) ++preDepth;
        descend = node->children != nullptr;
        // A childless element gets its closing breaks and leaves pre now, because the climb loop
        // below reaches only parents.
        if (!descend) {
          text.requireBreaks(breaksAround(role));
          if (role == TextRole::Pre) --preDepth;
        }
      }
    }
    if (descend) {
      node = node->children;
      continue;
    }
    // Each parent left behind applies its closing breaks and, for a pre, lowers the count.
    while (node != root && !node->next) {
      node = node->parent;
      // Breaks still pending at the end are never flushed, so the text never ends with newlines.
      if (!node || node == root) return text.take();
      const TextRole role = textRole(node);
      text.requireBreaks(breaksAround(role));
      if (role == TextRole::Pre) --preDepth;
    }
    if (node == root) break;
    node = node->next;
  }
  return text.take();
}

}  // namespace termlynx
