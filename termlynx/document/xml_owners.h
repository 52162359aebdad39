// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

// libxml2's own names for its tree types, declared here so that headers can hold
// owners without including libxml2.
struct _xmlDoc;
struct _xmlNode;

namespace termlynx {

/// Frees a libxml2 document and its whole tree.
struct XmlDocFree {
  void operator()(_xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, XmlDocFree>;

/// Frees a libxml2 node that stands in no tree, with its subtree.
struct XmlNodeFree {
  void operator()(_xmlNode* node) const;
};
using XmlNodePtr = std::unique_ptr<_xmlNode, XmlNodeFree>;

}  // namespace termlynx
