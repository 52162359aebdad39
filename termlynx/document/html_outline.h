// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a document's title, base and links are computed from, gathered from the
// page's text by a scan that builds no tree, or from a built tree. Internal to the
// document model.

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

namespace termlynx {

struct HtmlOutline {
  /// Gathered by a scan that stopped where the first title ends: base and hrefs
  /// may be missing.
  bool titleOnly = false;
  /// The text of the first title element, as written (its descendants' text too).
  std::string title;
  /// The href of the first base element that has one (an empty one counts).
  bool baseSeen = false;
  std::string baseHref;
  /// The href of every a and area element that has one, in document order.
  std::vector<std::string> hrefs;
};

/// The outline of UTF-8 HTML, from the filtered parse events (the elements the tree
/// would hold). With `titleOnly` the scan stops where the first title ends, so that
/// reading the title of a page costs little more than its head.
HtmlOutline scanOutline(std::string_view html, bool titleOnly);

/// The outline of a built tree (`doc` a document or element node).
HtmlOutline treeOutline(const xmlNode* doc);

}  // namespace termlynx
