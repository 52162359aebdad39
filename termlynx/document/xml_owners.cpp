// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/xml_owners.h"

#include <libxml/tree.h>

namespace termlynx {

void XmlDocFree::operator()(_xmlDoc* doc) const {
  xmlFreeDoc(doc);
}

// xmlFreeNode also frees the children, so the node must first be unlinked from any document tree.
void XmlNodeFree::operator()(_xmlNode* node) const {
  xmlFreeNode(node);
}

}  // namespace termlynx
