// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace termlynx {

/// Appends the children of `node` serialised as browsers serialise an element's
/// inner HTML. Walks the tree without recursion.
void appendInnerHtml(const xmlNode* node, std::string& out);

/// The rendered text of `node`'s contents (see README: block elements break lines,
/// cells are TAB-separated, whitespace collapses outside pre, hidden content such as
/// script and style is left out). Walks the tree without recursion.
std::string innerText(const xmlNode* node);

/// The concatenated text of every text node below `node`, in document order.
std::string textContent(const xmlNode* node);

/// True for elements written without an end tag (br, img, input, ...).
bool isVoidElement(std::string_view name);

/// The element's name as text.
inline std::string_view nodeName(const xmlNode* node) {
  return node->name ? std::string_view(reinterpret_cast<const char*>(node->name))
                    : std::string_view();
}

}  // namespace termlynx
