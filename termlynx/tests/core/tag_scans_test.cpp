// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/tag_scans.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "termlynx/core/text_functions.h"

namespace termlynx {
namespace {

// One row for either scan: name labels a failure, body is the page text scanned, and expected is
// the comma-joined list the scan must return.
struct ScanCase {
  const char* name;
  std::string body;
  std::string expected;
};

// Repeats are judged case-folded and by containment in the list so far, so "tools" is dropped
// after "Garden tools". An unquoted value ends only at a blank, so it can swallow following
// markup, as "Logo><p>next" shows. Values are neither trimmed nor entity-decoded.
TEST(ScanAltTexts, CollectsDistinctValuesAsWritten) {
  const ScanCase cases[] = {
      {"none", "<p>no images</p>", ""},
      {"quoted and joined", R"(<img alt="One"><img ALT="Two words">)", "One,Two words"},
      {"letter case ignored for repeats", R"(<img alt="Logo"><img alt="LOGO">)", "Logo"},
      {"inside an earlier value", R"(<img alt="Garden tools"><img alt="tools">)", "Garden tools"},
      {"empty value left out", R"(<img alt=""><img alt="x">)", "x"},
      {"unquoted runs to the next blank", "<img alt=Logo><p>next para</p>", "Logo><p>next"},
      {"not trimmed nor decoded", R"(<img alt=" a &amp; b ">)", " a &amp; b "},
      {"non-ASCII letters fold", R"(<img alt="Ärger"><img alt="ärger">)", "Ärger"},
      {"missing closing quote keeps the rest", R"(<img alt="open end)", "open end"},
      {"missing blank keeps the rest", "<img alt=tail", "tail"},
      {"alt= at the very end", "<img alt=", ""},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(ScanAltTexts(c.body), c.expected) << c.name;
}

// Tags inside a heading are removed but their text is kept. A heading with no closing marker stops
// the whole scan, which is why "B<h1>C" after "A" adds nothing. CR LF and &nbsp; are dropped while
// a lone LF stays.
TEST(ScanHeadingTags, CollectsHeadingTextsWithoutTags) {
  const ScanCase cases[] = {
      {"none", "<p>text</p>", ""},
      {"two headings joined without blank", "<h1>One</h1><p>x</p><H1 class=\"a\">Two</H1>",
       "One,Two"},
      {"link text kept", "<h1><a href=\"/x\">Linked</a> title</h1>", "Linked title"},
      {"image only gives nothing", "<h1><img src=\"a.png\"></h1><h1>B</h1>", "B"},
      {"entity for a non-breaking blank removed", "<h1>A&nbsp;B</h1>", "AB"},
      {"CR LF removed, lone LF kept", "<h1>A\r\nB</h1><h1>C\nD</h1>", "AB,C\nD"},
      {"not trimmed", "<h1> spaced </h1>", " spaced "},
      {"missing closing tag ends the scan", "<h1>A</h1><h1>B<h1>C", "A"},
      {"unclosed < keeps the rest", "<h1>A < B</h1>", "A < B"},
      {"h2 not taken for h1", "<h2>Sub</h2><h1>Top</h1>", "Top"},
  };
  for (const ScanCase& c : cases)
    EXPECT_EQ(ScanHeadingTags(c.body, "<h1", "</h1>"), c.expected) << c.name;
  // The markers are arguments, so one scan serves any heading level; with h2 markers only the h2
  // text comes back.
  EXPECT_EQ(ScanHeadingTags("<h1>Top</h1><h2>Sub</h2>", "<h2", "</h2>"), "Sub");
}

// The scans as first written: a search of the whole list per alt text, a replacement
// over the whole heading per tag. The fast scans must give exactly their results.
std::string plainAltTexts(std::string_view body) {
  // Hits are searched in the folded copy, but values are cut from body at the same offsets, so
  // ALT= and alt= both count while the value keeps its case.
  const std::string folded = foldCase(body);
  std::string list;
  std::string foldedList;
  // p is where the next search starts; each round moves it past the value's terminator, so each
  // alt= is read once.
  for (std::size_t p = 0;;) {
    const std::size_t hit = folded.find("alt=", p);
    if (hit == std::string::npos) break;
    // q lies just past "alt=". A quote there starts a value that ends at the next quote; otherwise
    // the value runs to the next blank, searched from q + 1, so a blank at q itself becomes part
    // of the value.
    const std::size_t q = hit + 4;
    std::size_t start = q;
    std::size_t end;
    if (q < body.size() && body[q] == '"') {
      start = q + 1;
      end = body.find('"', q + 1);
    } else {
      end = body.find(' ', q + 1);
    }
    // A missing terminator makes the value run to the body's end. For body "alt=\"": q=4, start=5,
    // end=npos, stop=5, so the value is empty.
    const std::size_t stop = end == std::string_view::npos ? body.size() : end;
    const std::string_view value = start < stop ? body.substr(start, stop - start) : "";
    // Repeats are checked by substring search in the folded, comma-joined list, so a value
    // contained in an earlier one is also dropped.
    if (!value.empty() && foldedList.find(foldCase(value)) == std::string::npos) {
      list.append(value).push_back(',');
      foldedList.append(foldCase(value)).push_back(',');
    }
    // Without a terminator the value took the rest of the body, so nothing is left to scan.
    if (end == std::string_view::npos) break;
    p = end + 1;
  }
  // Drops the trailing comma that every appended value brings.
  if (!list.empty()) list.pop_back();
  return list;
}

std::string plainHeadingTags(std::string_view body) {
  // As in the alt scan, markers are found case-folded and text is cut from body at the same
  // offsets, so "<H1 class" counts.
  const std::string folded = foldCase(body);
  std::string list;
  for (std::size_t s = 0;;) {
    const std::size_t a = folded.find("<h1", s);
    if (a == std::string::npos) break;
    // A heading without "</h1>" ends the whole scan, not only that heading.
    const std::size_t b = folded.find("</h1>", a);
    if (b == std::string::npos) break;
    // chunk runs from "<h1" up to, but not including, "</h1>", so it still carries the open tag.
    const std::string_view chunk = body.substr(a, b - a);
    std::string work(chunk);
    // Each complete tag found in chunk is erased everywhere in work, not only where it was found.
    // pos moves past its '>', so "<a<b>" is taken whole from its first '<'.
    for (std::size_t pos = 0;;) {
      const std::size_t lt = chunk.find('<', pos);
      if (lt == std::string_view::npos) break;
      const std::size_t gt = chunk.find('>', lt);
      // An unclosed '<' stops tag removal, so in "<h1>A < B" only "<h1>" goes and "A < B"
      // survives.
      if (gt == std::string_view::npos) break;
      work = replaceAll(work, chunk.substr(lt, gt - lt + 1), "");
      pos = gt + 1;
    }
    // Text up to and including the first '>' left after tag removal is dropped. For example, chunk
    // "<h1>a>b" becomes "a>b" and then "b".
    const std::size_t gt = work.find('>');
    if (gt != std::string::npos) work.erase(0, gt + 1);
    // An empty heading, such as one holding only an image, adds no entry.
    if (!work.empty()) list.append(work).push_back(',');
    s = b;
  }
  // CR LF pairs and &nbsp; are removed only after joining, so a lone LF stays.
  list = replaceAll(replaceAll(list, "\r\n", ""), "&nbsp;", "");
  if (!list.empty()) list.pop_back();
  return list;
}

// A fixed seed makes every run try the same 20000 bodies of 1 to 14 pieces. ASSERT stops at the
// first body on which the scans differ and prints it.
TEST(TagScans, AgreeWithTheScansAsFirstWritten) {
  // Pieces that make tags, nested "<", headings, alt values and their terminators.
  const char* pieces[] = {"<",   ">",  "<b>", "<h1>", "</h1>", "<H1 x>", "alt=", "ALT=\"",
                          "\"",  " ",  "a",   "B",    "ab",    "<<b>",   "b>",   "<a<b>",
                          "\r\n", "&nbsp;", ",", "<i>"};
  std::mt19937 random(5);
  for (int round = 0; round < 20000; ++round) {
    std::string body;
    const int count = 1 + static_cast<int>(random() % 14);
    for (int i = 0; i < count; ++i) body += pieces[random() % std::size(pieces)];
    ASSERT_EQ(ScanAltTexts(body), plainAltTexts(body)) << body;
    ASSERT_EQ(ScanHeadingTags(body, "<h1", "</h1>"), plainHeadingTags(body)) << body;
  }
}

}  // namespace
}  // namespace termlynx
