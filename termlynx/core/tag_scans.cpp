// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/tag_scans.h"

#include "termlynx/core/substring_index.h"
#include "termlynx/core/text_functions.h"

namespace termlynx {

std::string ScanAltTexts(std::string_view body) {
  constexpr std::string_view kAlt = "alt=";
  const std::string folded = foldCase(body);
  std::string list;
  SubstringIndex foldedList;  // the list folded, for the occurrence test
  std::size_t p = 0;
  while (true) {
    const std::size_t hit = folded.find(kAlt, p);
    if (hit == std::string::npos) break;
    const std::size_t q = hit + kAlt.size();
    std::size_t start = q;
    std::size_t end;
    if (q < body.size() && body[q] == '"') {
      start = q + 1;
      end = body.find('"', q + 1);
    } else {
      end = body.find(' ', q + 1);
    }
    const std::size_t stop = end == std::string_view::npos ? body.size() : end;
    const std::string_view value = start < stop ? body.substr(start, stop - start) : "";
    if (!value.empty()) {
      const std::string foldedValue = foldCase(value);
      if (!foldedList.contains(foldedValue)) {
        list.append(value).push_back(',');
        foldedList.append(foldedValue);
        foldedList.append(",");
      }
    }
    if (end == std::string_view::npos) break;
    p = end + 1;
  }
  if (!list.empty()) list.pop_back();
  return list;
}

namespace {

// One heading's text: its chunk (opening tag included) without the tags found in it,
// each removed wherever its exact text occurs, one tag after the other; then without
// anything up to the first ">" left over.
//
// A tag runs from a "<" to the next ">". When no tag holds a second "<", every
// occurrence of a tag's text in what is left starts at the "<" of a tag with that
// text (the text between tags holds no "<"), and removing whole tags cannot join two
// pieces into a new one: the removals then leave exactly the text between the tags,
// which is taken in one pass. Otherwise the removals are made one by one.
std::string headingText(std::string_view chunk) {
  std::string work;
  bool nested = false;
  std::size_t pos = 0;
  while (true) {
    const std::size_t lt = chunk.find('<', pos);
    if (lt == std::string_view::npos) break;
    const std::size_t gt = chunk.find('>', lt);
    if (gt == std::string_view::npos) break;
    if (chunk.substr(lt + 1, gt - lt - 1).find('<') != std::string_view::npos) {
      nested = true;
      break;
    }
    work.append(chunk.substr(pos, lt - pos));
    pos = gt + 1;
  }
  if (nested) {
    work = chunk;
    pos = 0;
    while (true) {
      const std::size_t lt = chunk.find('<', pos);
      if (lt == std::string_view::npos) break;
      const std::size_t gt = chunk.find('>', lt);
      if (gt == std::string_view::npos) break;
      work = replaceAll(work, chunk.substr(lt, gt - lt + 1), "");
      pos = gt + 1;
    }
  } else {
    work.append(chunk.substr(pos));
  }
  const std::size_t gt = work.find('>');
  if (gt != std::string::npos) work.erase(0, gt + 1);
  return work;
}

}  // namespace

std::string ScanHeadingTags(std::string_view body, std::string_view open, std::string_view close) {
  const std::string folded = foldCase(body);
  const std::string foldedOpen = foldCase(open);
  const std::string foldedClose = foldCase(close);
  std::string list;
  std::size_t s = 0;
  for (std::size_t rounds = 0; rounds < body.size(); ++rounds) {
    const std::size_t a = folded.find(foldedOpen, s);
    if (a == std::string::npos) break;
    const std::size_t b = folded.find(foldedClose, a);
    if (b == std::string::npos) break;
    const std::string text = headingText(body.substr(a, b - a));
    if (!text.empty()) list.append(text).push_back(',');
    s = b;
  }
  list = replaceAll(replaceAll(list, "\r\n", ""), "&nbsp;", "");
  if (!list.empty()) list.pop_back();
  return list;
}

}  // namespace termlynx
