// SPDX-License-Identifier: GPL-3.0-or-later
// The "Measure Keyword Density" page: every word of one page's title counted in the
// page's body HTML, with its share of all counts.
#include <charconv>

#include "termlynx/components/browser_texts.h"
#include "termlynx/core/density_page.h"
#include "termlynx/core/density_rules.h"
#include "termlynx/core/main_window.h"
#include "termlynx/core/text_functions.h"
#include "termlynx/document/html_document.h"

namespace termlynx {

void DensityPage::cmdAnalyze_Click() {
  tbgAnalyze_.clearNonFixed();
  tbgAnalyze_.setRows(1);
  c_.lblTotalO->setCaption("");
  density_.DensityTotal = 0;
  const std::string address = trimmed(c_.txtUrl2->Text());
  if (address.empty()) {
    showMessage("Enter URL to Extract");
    c_.txtUrl2->SetFocus();
    return;
  }
  density_.startedByAnalyze = true;
  p_.WebBrowser2->Navigate(address);
}

void DensityPage::WebBrowser2_DownloadBegin() {
  c_.ProgressBar2->setVisible(true);
}

void DensityPage::WebBrowser2_ProgressChange(int32_t Progress, int32_t ProgressMax) {
  if (ProgressMax == 0 || Progress < 0) return;
  if (Progress <= ProgressMax) {
    (void)c_.ProgressBar2->setMax(ProgressMax);
    (void)c_.ProgressBar2->setValue(Progress);
  } else {
    (void)c_.ProgressBar2->setMax(Progress);
    (void)c_.ProgressBar2->setValue(Progress);
  }
}

void DensityPage::WebBrowser2_NewWindow2(bool& Cancel) {
  Cancel = true;
}

// The analysis of the page that has loaded. A page the user reached by following a
// link inside the browser starts a table of its own, as if GO had been pressed for
// it, so the table always describes the page on show.
void DensityPage::WebBrowser2_DocumentComplete() {
  const std::string location = p_.WebBrowser2->LocationURL();
  if (location == kBlankAddress || location == "http:///") return;
  if (!density_.startedByAnalyze) {
    tbgAnalyze_.clearNonFixed();
    tbgAnalyze_.setRows(1);
    c_.lblTotalO->setCaption("");
    density_.DensityTotal = 0;
  }
  density_.startedByAnalyze = false;
  c_.txtUrl2->SetFocus();

  HtmlDocument* document = p_.WebBrowser2->Document();
  density_.body = document->body().innerhtml();
  density_.foldedBody = foldCase(density_.body);
  density_.counter = OccurrenceCounter();
  const std::string title = document->title();
  if (title == kCannotFindServerTitle) {
    showMessage("The Page can't be displayed" + location);
    c_.txtUrl2->SetFocus();
  }

  // The title's words, split at every single blank.
  density_.titleWords.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = title.find(' ', start);
    density_.titleWords.push_back(
        title.substr(start, blank == std::string::npos ? blank : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }

  density_.counter = OccurrenceCounter(density_.foldedBody, density_.titleWords.size());
  // The rows a frame of the same page may have added already count as duplicates.
  density_.wordsInTable.clear();
  for (int r = 1; r < tbgAnalyze_.Rows(); ++r)
    density_.wordsInTable.insert(trimmed(tbgAnalyze_.TextMatrix(r, 1)));
  int n = 0;
  for (std::string word : density_.titleWords) {
    if (word.empty()) continue;
    word = replaceAll(replaceAll(trimmed(word), ",", ""), "\r\n", "");
    if (!ChkDuplicateTitleword(word)) continue;
    ++n;
    tbgAnalyze_.setRows(tbgAnalyze_.Rows() + 1);
    tbgAnalyze_.setTextMatrix(n, 0, std::to_string(n));
    tbgAnalyze_.setTextMatrix(n, 1, word);
    density_.wordsInTable.insert(trimmed(word));
    findTotal(word);
    tbgAnalyze_.setTextMatrix(n, 2, std::to_string(density_.DensityCount));
  }
  (void)findPercent();  // a total of 0 leaves the column empty
}

// A word is new when no row of the table holds it (both trimmed).
bool DensityPage::ChkDuplicateTitleword(const std::string& KeyWord) const {
  return density_.wordsInTable.count(trimmed(KeyWord)) == 0;
}

// Counts the word followed by a blank in the body HTML, letter case ignored,
// overlapping places included. The caller's word keeps the blank.
void DensityPage::findTotal(std::string& tstKeyword) {
  density_.DensityCount = 0;
  tstKeyword += ' ';
  density_.DensityCount = density_.counter.count(foldCase(tstKeyword));
  density_.DensityTotal += density_.DensityCount;
  c_.lblTotalO->Refresh();
  c_.lblTotalO->setCaption("Total Number of Occurances: " + std::to_string(density_.DensityTotal));
}

// Fills the percentage column; a total of 0 leaves it empty.
Outcome DensityPage::findPercent() {
  const char separator = localeDecimalSeparator();
  for (int i = 1; i < tbgAnalyze_.Rows(); ++i) {
    const std::string text = trimmed(tbgAnalyze_.TextMatrix(i, 2));
    int64_t count = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), count);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
      return Outcome::Abandoned;
    const auto percent = densityPercent(count, density_.DensityTotal);
    if (!percent) return Outcome::Abandoned;
    density_.DensityPercent = *percent;
    tbgAnalyze_.setTextMatrix(i, 3, formatSingle(*percent, separator));
  }
  return Outcome::Done;
}

}  // namespace termlynx
