// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers over libxml2's tree shared by the document model and its forms.

#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <type_traits>

#include "termlynx/components/ascii_case.h"
#include "termlynx/document/html_serializer.h"

namespace termlynx {

inline const xmlChar* xc(const char* s) {
  return reinterpret_cast<const xmlChar*>(s);
}

/// A libxml2 name as text; empty for a null name.
inline std::string_view xmlText(const xmlChar* s) {
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

inline bool isElement(const xmlNode* n) {
  return n && n->type == XML_ELEMENT_NODE;
}
inline bool isNamed(const xmlNode* n, std::string_view name) {
  return isElement(n) && nodeName(n) == name;
}

/// The element's first attribute with this name, compared without regard to case.
inline const xmlAttr* findAttribute(const xmlNode* node, std::string_view name) {
  if (!isElement(node)) return nullptr;
  for (const xmlAttr* a = node->properties; a; a = a->next)
    if (equalsIgnoreCase(xmlText(a->name), name)) return a;
  return nullptr;
}

/// The attribute's value; empty when absent.
inline std::string attributeValue(const xmlNode* node, std::string_view name) {
  const xmlAttr* a = findAttribute(node, name);
  std::string out;
  if (!a) return out;
  for (const xmlNode* t = a->children; t; t = t->next)
    if (t->content) out += reinterpret_cast<const char*>(t->content);
  return out;
}

enum class Walk { Skip, Descend, Stop };

/// Calls visit(node) for every element below root in document order; visit answers
/// whether to walk into the element's children (a bool) or a Walk. No recursion.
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

inline bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

/// Runs of ASCII whitespace as one space, none at either end.
inline std::string collapseWhitespace(std::string_view s) {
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

inline std::string_view trimAscii(std::string_view s) {
  while (!s.empty() && isAsciiSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isAsciiSpace(s.back())) s.remove_suffix(1);
  return s;
}

/// Appends a text node to `parent` (none for empty text).
inline void addText(xmlDoc* doc, xmlNode* parent, std::string_view text) {
  if (text.empty()) return;
  xmlAddChild(parent,
              xmlNewDocTextLen(doc, reinterpret_cast<const xmlChar*>(text.data()),
                               static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX))));
}

}  // namespace termlynx
