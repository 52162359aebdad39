// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a page's tags and deciding its row of the result grid.
#include "termlynx/core/crawl_page.h"
#include "termlynx/core/crawl_rules.h"
#include "termlynx/core/main_window.h"
#include "termlynx/core/tag_scans.h"
#include "termlynx/core/text_functions.h"
#include "termlynx/document/html_document.h"

namespace termlynx {

void CrawlPage::ExtractPageTags() {
  HtmlDocument& doc = *p_.WebBrowser1->Document();
  form_.strMetaKeywords.clear();
  for (const Element& meta : doc.getElementsByTagName("META")) {
    // The last keywords tag wins.
    if (foldCase(meta.getAttribute("Name")) == "keywords")
      form_.strMetaKeywords = meta.getAttribute("CONTENT");
  }
  form_.strH1Tags.clear();
  form_.strH2Tags.clear();
  form_.strBody = doc.body().innerhtml();
  form_.strRowTitle = doc.title();
  form_.strAltTags = ScanAltTexts(form_.strBody);
  form_.strH1Tags = ScanHeadingTags(form_.strBody, "<h1", "</h1>");
  form_.strH2Tags = ScanHeadingTags(form_.strBody, "<h2", "</h2>");
}

Outcome CrawlPage::AddResultRow(const std::string& pageRank) {
  syncKeywordIndex();
  const int64_t least = leadingDigitsValue(c_.txtPR->Text());
  const bool fresh = ChkDuplicateKeyWord(form_.strMetaKeywords);
  if (form_.strMetaKeywords.empty() || !fresh || least > pageRankValue(pageRank))
    return Outcome::Done;
  const std::optional<int16_t> row = add16(form_.intGridRow, 1);
  if (!row || tbgKeywords_.Rows() - 1 >= MainWindow::kMaxEntries) return Outcome::Abandoned;
  tbgKeywords_.setRows(tbgKeywords_.Rows() + 1);
  form_.intGridRow = *row;
  const int r = form_.intGridRow;
  tbgKeywords_.setTextMatrix(r, 0, pageRank);
  tbgKeywords_.setTextMatrix(r, 1, form_.strRowUrl);
  const std::string cell = replaceAll(form_.strMetaKeywords, "\r", "");
  tbgKeywords_.setTextMatrix(r, 2, cell);
  gridKeywords_.insert(std::string(trimBlanks(cell)));
  indexedRows_ = tbgKeywords_.Rows() - 1;
  tbgKeywords_.setTextMatrix(r, 3, form_.strH1Tags);
  tbgKeywords_.setTextMatrix(r, 4, form_.strH2Tags);
  tbgKeywords_.setTextMatrix(r, 5, form_.strRowTitle);
  tbgKeywords_.setTextMatrix(r, 6, form_.strAltTags);
  return Outcome::Done;
}

void CrawlPage::syncKeywordIndex() {
  if (indexedRows_ == tbgKeywords_.Rows() - 1) return;
  gridKeywords_.clear();
  for (int r = 1; r < tbgKeywords_.Rows(); ++r)
    gridKeywords_.insert(std::string(trimBlanks(tbgKeywords_.TextMatrix(r, 2))));
  indexedRows_ = tbgKeywords_.Rows() - 1;
}

// Every data row counts, whatever its page-rank cell holds. The cells hold keywords
// without carriage returns, so the keywords are compared without them too: keywords
// written over several lines are still recognised.
bool CrawlPage::ChkDuplicateKeyWord(const std::string& KeyWord) const {
  return gridKeywords_.find(trimBlanks(replaceAll(KeyWord, "\r", ""))) == gridKeywords_.end();
}

}  // namespace termlynx
