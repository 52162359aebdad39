// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/export_formats.h"

#include "termlynx/components/html_escape.h"
#include "termlynx/core/substring_index.h"
#include "termlynx/core/text_functions.h"

namespace termlynx {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The text under construction with an index of the part that later items are
// searched in.
class GrowingText {
 public:
  void append(std::string_view piece) {
    text_ += piece;
    if (indexing_) index_.append(piece);
  }
  /// From now on, searches cover the text from `position` on (and what follows).
  void searchFrom(std::size_t position) {
    index_ = SubstringIndex();
    index_.append(std::string_view(text_).substr(position));
    indexing_ = true;
  }
  /// Nothing is searched until the next searchFrom(); appends are not indexed.
  void stopSearching() {
    index_ = SubstringIndex();
    indexing_ = false;
  }
  bool occurs(std::string_view piece) const { return index_.contains(piece); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  SubstringIndex index_;
  bool indexing_ = false;
};

// Appends every item of column `col`, trimmed, each on its own line, unfiltered.
void appendSection(GrowingText& out, const GridModel& grid, int col) {
  for (int row = 1; row < grid.Rows(); ++row) {
    for (std::string_view item : splitCommas(trimBlanks(grid.TextMatrix(row, col)))) {
      out.append(trimBlanks(item));
      out.append(kCrLf);
    }
  }
}

// Appends the items of column `col` that do not occur in the searched text yet; the
// items of one row are tested before any of them is added. An empty item counts as
// found.
void appendNewItems(GrowingText& out, const GridModel& grid, int col) {
  for (int row = 1; row < grid.Rows(); ++row) {
    std::string rowItems;
    for (std::string_view item : splitCommas(trimBlanks(grid.TextMatrix(row, col)))) {
      const std::string_view t = trimBlanks(item);
      if (t.empty() || out.occurs(t)) continue;
      rowItems.append(t);
      rowItems.append(kCrLf);
    }
    out.append(rowItems);
  }
}

}  // namespace

std::string lineWriterBytes(std::string_view text) {
  std::string bytes(text);
  bytes += kCrLf;
  return bytes;
}

std::vector<std::string_view> splitCommas(std::string_view text) {
  std::vector<std::string_view> items;
  if (text.empty()) return items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    items.push_back(
        text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

std::string crawlText(const GridModel& grid) {
  GrowingText out;
  out.searchFrom(0);
  out.append("KeyWords:\r\n");
  appendNewItems(out, grid, 2);
  out.stopSearching();
  out.append("H1 Tags-----------------\r\n");
  appendSection(out, grid, 3);
  out.append("H2 Tags-----------------\r\n");
  appendSection(out, grid, 4);
  out.append("Titles Tags-----------------\r\n");
  appendSection(out, grid, 5);
  out.append("Alts Tags-----------------\r\n");
  // Alt texts are tested against the text from the first "Alts Tags" on.
  out.searchFrom(findNoCase(out.text(), "Alts Tags"));
  appendNewItems(out, grid, 6);
  return out.text();
}

std::string metaTag(const GridModel& grid) {
  std::string tag = "<META NAME=\"keywords\" CONTENT=\"";
  SubstringIndex folded;  // the tag so far, letter case folded
  folded.append(foldCase(tag));
  bool any = false;
  for (int row = 1; row < grid.Rows(); ++row) {
    for (std::string_view item : splitCommas(trimBlanks(grid.TextMatrix(row, 2)))) {
      if (item.empty() || folded.contains(foldCase(item))) continue;
      // The tag goes into the user's own pages: markup in a crawled keyword must
      // stay text there. The duplicate test keeps working on the keywords as read.
      tag.append(escapeHtml(item));
      tag += ',';
      folded.append(foldCase(item));
      folded.append(",");
      any = true;
    }
  }
  if (any) tag.pop_back();
  tag += "\">";
  return tag;
}

std::string suggestionFileBytes(std::string_view rows) {
  const auto first = rows.find_first_not_of(' ');
  const std::string_view kept = first == std::string_view::npos
                                    ? std::string_view()
                                    : rows.substr(first, rows.find_last_not_of(' ') - first + 1);
  return lineWriterBytes(kept);
}

}  // namespace termlynx
