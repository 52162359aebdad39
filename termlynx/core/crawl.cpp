// SPDX-License-Identifier: GPL-3.0-or-later
// The site crawl: Go and the harvest pass, Extract and the extraction pass, and the
// crawl browser's events that drive both.
#include <algorithm>
#include <cmath>
#include <utility>

#include "termlynx/components/browser_texts.h"
#include "termlynx/core/crawl_page.h"
#include "termlynx/core/crawl_rules.h"
#include "termlynx/core/main_window.h"
#include "termlynx/core/suggestion_rules.h"
#include "termlynx/core/text_functions.h"
#include "termlynx/document/html_document.h"

namespace termlynx {
namespace {

int16_t clamp16(long value) {
  return static_cast<int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

long CrawlPage::harvestCap() const {
  const int64_t cap = leadingDigitsValue(trimBlanks(c_.txtLength->Text()));
  return static_cast<long>(std::min<int64_t>(cap, MainWindow::kMaxEntries));
}

void CrawlPage::cmdOK_Click() {
  Browser& web = *p_.WebBrowser1;
  web.setSilent(true);
  setCheckByCode(*c_.chkAll, 0);
  if (c_.chkAll->Value() == 0) {
    c_.chkAll->setCaption("Select All");
    const int count = c_.lstURl->Count();
    for (int i = 1; i <= count; ++i) c_.lstURl->setChecked(i, true);
  }
  const std::string url = trimmed(c_.txtURL->Text());
  if (url.empty()) {
    showMessage("Enter URL to extract");
    if (c_.txtURL->SetFocus()) selectWholeText(*c_.txtURL);
    return;
  }
  clearResultGrid();
  harvestLinks_.clear();
  if (!robotsSkipped_.empty()) {
    robotsSkipped_.clear();
    if (p_.status) p_.status(robotsSkipsMessage(0, ""));
  }
  form_.intUrlCounter = 1;
  form_.intSearchIndex = 0;
  form_.intLevel = 0;
  form_.blnExtracting = kFalse;
  if (url.compare(0, 4, "www.") != 0) {
    showMessage("Enter URL in www.example.com format");
    if (c_.txtURL->SetFocus()) selectWholeText(*c_.txtURL);
    return;
  }
  c_.cmdExKey->setEnabled(false);
  c_.chkAll->setEnabled(false);
  setStatus(*c_.lblStatus, url);
  crawlTo(url);
}

void CrawlPage::cmdExKey_Click() {
  Browser& web = *p_.WebBrowser1;
  const int count = c_.lstURl->Count();
  int first = 0;
  for (int i = 1; i <= count && first == 0; ++i) {
    if (c_.lstURl->Checked(i)) first = i;
  }
  if (first == 0) {
    showMessage("Select atleast one URL to Extract Keywords");
    (void)c_.lstURl->SetFocus();
    return;
  }
  dropResultRows();
  if (settings_.pageRankSource == Settings::PageRankSource::Links) {
    std::vector<std::string> listed;
    listed.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) listed.push_back(trimmed(c_.lstURl->ItemText(i)));
    linkRanks_ = harvestLinks_.rankTexts(listed);
  }
  form_.intGridRow = 0;
  form_.intNavigateIndex = 0;
  form_.blnExtracting = kTrue;
  form_.blnRankPending = kFalse;
  form_.strBody.clear();
  failedPages_.clear();
  extractionPages_ = 0;
  rankSilenceSaid_ = false;
  web.Stop();
  crawlTo(std::string(kBlankAddress));
  NavigateInnerURLs(1);
  c_.cmdExKey->setEnabled(false);
  c_.chkAll->setEnabled(false);
}

void CrawlPage::WebBrowser1_DocumentComplete() {
  Browser& web = *p_.WebBrowser1;
  // The load asked for has ended; a load started in the browser itself shows the bar.
  crawlBlank_ = false;
  if (web.LocationURL() == kBlankAddress) return;
  noteLoadFailure();
  form_.strPageTitle = web.Document()->title();
  // A page robots.txt disallows is passed over as an unreachable one is.
  const bool blocked = form_.strPageTitle == kRobotsBlockedTitle;
  if (blocked) noteRobotsSkip(web.LocationURL());
  if (form_.strPageTitle == kCannotFindServerTitle || blocked) {
    if (form_.blnExtracting != kFalse && form_.blnRankPending != kFalse) {
      // The page-rank service cannot be reached: the page is decided without a rank
      // and the pass goes on.
      form_.blnRankPending = kFalse;
      (void)AddResultRow("");
      nextExtractionPage();
      return;
    }
    if (c_.lstURl->Count() == 1) {
      showMessage("The Page can't be displayed" + web.LocationURL());
      if (c_.txtURL->SetFocus()) selectWholeText(*c_.txtURL);
    } else if (form_.blnExtracting != kFalse) {
      NavigateInnerURLs(form_.intNavigateIndex + 1);
    } else {
      SearchInnerURLs(form_.intSearchIndex + 1);
    }
    return;
  }
  c_.ProgressBar1->setVisible(false);
  if (form_.blnExtracting == kFalse) {
    harvestStep();
  } else {
    extractionStep();
  }
}

// Says what a load that ended on the browser's error page means for the pass: the
// start page is lost, an extracted page is unread, or the page-rank service is silent
// (said once per pass). Nothing for a page that loaded; the pass goes on as it always
// has.
void CrawlPage::noteLoadFailure() {
  HtmlDocument& document = *p_.WebBrowser1->Document();
  const std::string title = document.title();
  if (title != kCannotFindServerTitle && !isHttpErrorTitle(title)) return;
  const std::string reason = loadFailureReason(title, document.body().innertext());
  if (form_.blnExtracting == kFalse) {
    if (form_.intSearchIndex == 0)
      postStatus(startPageFailedMessage(trimmed(c_.txtURL->Text()), reason));
  } else if (form_.blnRankPending != kFalse) {
    if (!std::exchange(rankSilenceSaid_, true))
      postStatus(rankServiceSilentMessage(settings_.pageRankHost, reason));
  } else {
    failedPages_.push_back({form_.strCurrentUrl, reason});
  }
}

void CrawlPage::harvestStep() {
  Browser& web = *p_.WebBrowser1;
  const bool subdirectories = c_.Check2->Value() == 1;
  if (web.Document()->title() != kNotFoundTitle) {
    if (subdirectories && harvestCap() > c_.lstURl->Count()) {
      // The harvest reads links only; the body's markup is serialised by the steps
      // that read it (the extraction and the rank answer), which keeps the harvest
      // at the speed of fetching and parsing.
      (void)GetURls(web);
    } else {
      // A start address already listed is refused; the total is shown all the same.
      (void)addListItem(trimmed(c_.txtURL->Text()), "");
      setStatus(*c_.lblTotal, "Total Urls : 1");
    }
  }
  if (subdirectories) {
    web.Stop();
    SearchInnerURLs(form_.intSearchIndex + 1);
  } else {
    finishHarvest();
  }
}

void CrawlPage::finishHarvest() {
  c_.cmdExKey->setEnabled(true);
  c_.chkAll->setEnabled(true);
  setStatus(*c_.lblStatus, "Process done");
  c_.ProgressBar1->setVisible(false);
  (void)c_.ProgressBar1->setValue(0);
  crawlTo(std::string(kBlankAddress));
}

bool CrawlPage::addListItem(const std::string& text, const std::string& depth) {
  if (c_.lstURl->Count() >= MainWindow::kMaxEntries) return false;
  if (!c_.lstURl->Add("P" + text, text, depth)) return false;
  listed_.insert(text);
  return true;
}

bool CrawlPage::ChkDuplicateUrl(const std::string& chkUrl) const {
  return listed_.find(trimBlanks(chkUrl)) == listed_.end();
}

Outcome CrawlPage::GetURls(Browser& web) {
  const std::vector<std::string> links = web.Document()->links();
  const std::optional<std::string> marker = siteMarker(trimBlanks(c_.txtURL->Text()));
  const std::string depth = std::to_string(form_.intLevel + 1);
  const bool linkRank = settings_.pageRankSource == Settings::PageRankSource::Links;
  std::vector<std::string> pageLinks;  // the page's links as the list would show them
  for (const std::string& href : links) {
    if (!linkRank && harvestCap() <= c_.lstURl->Count()) break;
    // Without a site marker no link can be shown to belong to the site.
    if (href.find('#') != std::string::npos || isExcludedLink(href) || !marker ||
        href.find(*marker) == std::string::npos)
      continue;
    std::string text = href;
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    if (linkRank) pageLinks.push_back(trimmed(text));
    if (harvestCap() <= c_.lstURl->Count() || !ChkDuplicateUrl(href)) continue;
    if (!web.robotsAllow(href)) {
      noteRobotsSkip(href);
      continue;
    }
    // A link whose key is taken (the same address once quotes are gone) is skipped;
    // the page's other links are still collected.
    if (!addListItem(trimmed(text), depth)) continue;
    setStatus(*c_.lblTotal, "Total Urls : " + std::to_string(form_.intUrlCounter));
    const std::optional<int16_t> next = add16(form_.intUrlCounter, 1);
    if (!next) return Outcome::Abandoned;
    form_.intUrlCounter = *next;
  }
  if (linkRank)
    harvestLinks_.addPage(form_.intSearchIndex >= 1 ? form_.strCurrentUrl : web.LocationURL(),
                          pageLinks);
  // The page's links are read; the harvest step then stops the browser and sends it
  // to the next page, so no blank page is loaded in between.
  return Outcome::Done;
}

void CrawlPage::SearchInnerURLs(int start) {
  const int count = c_.lstURl->Count();
  if (count == 0) return;
  c_.ProgressBar1->setVisible(true);
  form_.intSearchIndex = clamp16(start);
  if (start > count || harvestCap() <= count) {
    finishHarvest();
    return;
  }
  const std::string url = trimmed(c_.lstURl->ItemText(start));
  form_.strCurrentUrl = url;
  form_.blnExtracting = kFalse;
  form_.intLevel =
      clamp16(std::lround(std::nearbyint(numericValue(trimBlanks(c_.lstURl->ItemDepth(start))))));
  crawlTo(url);
  setStatus(*c_.lblStatus, "Searching URLs:  " + url);
}

void CrawlPage::NavigateInnerURLs(int start) {
  const int count = c_.lstURl->Count();
  if (form_.blnRankPending != kFalse || count == 0) return;
  c_.ProgressBar1->setVisible(true);
  int index = std::max(start, 1);
  while (index <= count && !c_.lstURl->Checked(index)) ++index;
  form_.intNavigateIndex = clamp16(index);
  const bool gridFull = tbgKeywords_.Rows() - 1 >= MainWindow::kMaxEntries;
  if (index <= count && !gridFull) {
    const std::string url = trimmed(c_.lstURl->ItemText(index));
    form_.strCurrentUrl = url;
    form_.blnExtracting = kTrue;
    form_.blnRankPending = kFalse;
    ++extractionPages_;
    crawlTo(url);
    setStatus(*c_.lblStatus, "Searching Keyword :  " + url);
    return;
  }
  c_.lblStatus->Refresh();
  if (!trimBlanks(c_.txtURL->Text()).empty()) {
    c_.ProgressBar1->setVisible(false);
    (void)c_.ProgressBar1->setValue(0);
    c_.lblStatus->setCaption("Process done");
    postStatus(extractionFailuresMessage(failedPages_, extractionPages_));
    c_.SSTab1->setTab(1);
    c_.chkAll->setEnabled(true);
    c_.cmdExKey->setEnabled(true);
    crawlTo(std::string(kBlankAddress));
  }
}

void CrawlPage::extractionStep() {
  Browser& web = *p_.WebBrowser1;
  std::string pageRank;
  if (form_.blnRankPending != kFalse) {
    // The page-rank answer, wherever the service sent it.
    form_.strBody = web.Document()->body().innerhtml();
    pageRank = ReadPageRank(form_.strBody);
    form_.blnRankPending = kFalse;
    web.Stop();
  } else {
    // A page that was redirected away from the site it was listed under is skipped.
    const std::optional<std::string> marker = siteMarker(form_.strCurrentUrl);
    if (marker && !containsNoCase(trimBlanks(web.LocationURL()), *marker)) {
      form_.intNavigateIndex = clamp16(form_.intNavigateIndex + 1L);
      NavigateInnerURLs(form_.intNavigateIndex);
      return;
    }
    ExtractPageTags();
    if (!form_.strMetaKeywords.empty() && !rankFromLinks(pageRank)) return;
  }
  (void)AddResultRow(pageRank);
  nextExtractionPage();
}

void CrawlPage::nextExtractionPage() {
  Browser& web = *p_.WebBrowser1;
  form_.intNavigateIndex = clamp16(form_.intNavigateIndex + 1L);
  web.Stop();
  crawlTo(std::string(kBlankAddress));
  NavigateInnerURLs(form_.intNavigateIndex);
}

bool CrawlPage::rankFromLinks(std::string& pageRank) {
  if (settings_.pageRankSource != Settings::PageRankSource::Links) {
    LookupPageRank();
    return false;
  }
  form_.strRowUrl = p_.WebBrowser1->LocationURL();
  const auto found = linkRanks_.find(form_.strCurrentUrl);
  if (found != linkRanks_.end()) pageRank = found->second;
  return true;
}

void CrawlPage::noteRobotsSkip(const std::string& url) {
  if (!robotsSkipped_.insert(url).second) return;
  if (p_.status) p_.status(robotsSkipsMessage(robotsSkipped(), url));
}

void CrawlPage::LookupPageRank() {
  Browser& web = *p_.WebBrowser1;
  form_.strRowUrl = web.LocationURL();
  form_.strCurrentUrl = pageRankRequest(settings_.pageRankHost, form_.strRowUrl);
  form_.blnRankPending = kTrue;
  crawlTo(form_.strCurrentUrl);
  setStatus(*c_.lblStatus, "Searching PR :  " + form_.strCurrentUrl);
}

void CrawlPage::clearResultGrid() {
  for (int r = 1; r < tbgKeywords_.Rows(); ++r) {
    for (int col = 0; col < tbgKeywords_.Cols(); ++col) tbgKeywords_.setTextMatrix(r, col, "");
  }
  dropResultRows();
}

void CrawlPage::dropResultRows() {
  tbgKeywords_.setRows(1);
  gridKeywords_.clear();
  indexedRows_ = 0;
}

void CrawlPage::clearUrlList() {
  c_.lstURl->Clear();
  listed_.clear();
}

void CrawlPage::startBlank() {
  crawlBlank_ = true;
  p_.WebBrowser1->Navigate2(std::string(kBlankAddress));
}

void CrawlPage::crawlTo(const std::string& url) {
  crawlBlank_ = url == kBlankAddress;
  p_.WebBrowser1->Navigate(url);
}

void CrawlPage::WebBrowser1_DownloadBegin() {
  // The blank page is no download: a pass that ends on it leaves the bar hidden.
  if (crawlBlank_) return;
  c_.ProgressBar1->setVisible(true);
}

void CrawlPage::WebBrowser1_ProgressChange(int32_t Progress, int32_t ProgressMax) {
  showDownloadProgress(*c_.ProgressBar1, Progress, ProgressMax);
}

void CrawlPage::WebBrowser1_NewWindow2(bool& Cancel) {
  Cancel = true;
}

}  // namespace termlynx
