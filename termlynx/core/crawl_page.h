// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "termlynx/components/browser.h"
#include "termlynx/core/form_state.h"
#include "termlynx/core/link_rank.h"
#include "termlynx/core/window_page.h"
#include "termlynx/grid/grid_model.h"

namespace termlynx {

/// The "Enter URL" and "&View Result" pages' crawl: Go and the harvest pass, Extract
/// and the extraction pass (tags, page rank, the result grid), driven by the crawl
/// browser's events. The form state and the result grid belong to the window.
class CrawlPage : private WindowPage {
 public:
  CrawlPage(MainWindowControls& controls, MainWindowPlatform& platform, const Settings& settings,
            FormState& form, GridModel& tbgKeywords)
      : WindowPage(controls, platform, settings), form_(form), tbgKeywords_(tbgKeywords) {}

  void cmdOK_Click();
  void cmdExKey_Click();
  void WebBrowser1_DocumentComplete();
  void WebBrowser1_DownloadBegin();
  void WebBrowser1_ProgressChange(int32_t Progress, int32_t ProgressMax);
  void WebBrowser1_NewWindow2(bool& Cancel);

  /// Empties the data cells of tbgKeywords, then drops its data rows.
  void clearResultGrid();
  /// Leaves tbgKeywords with its header row only.
  void dropResultRows();
  void clearUrlList();
  /// Sends the crawl browser to an address, noting whether it is the blank page.
  void crawlTo(const std::string& url);
  /// The start-up load of the blank page (Navigate2).
  void startBlank();
  /// URLs of the current crawl that robots.txt kept out of the list or from loading.
  long robotsSkipped() const { return static_cast<long>(robotsSkipped_.size()); }

 private:
  /// The harvest cap: leading digits of the trimmed txtLength, bounded by the list size.
  long harvestCap() const;
  Outcome GetURls(Browser& web);
  bool ChkDuplicateUrl(const std::string& chkUrl) const;
  void SearchInnerURLs(int start);
  void NavigateInnerURLs(int start);
  void LookupPageRank();
  void harvestStep();
  void extractionStep();
  void finishHarvest();
  /// The page's row is decided: on to the next ticked page.
  void nextExtractionPage();
  void noteLoadFailure();
  [[nodiscard]] bool addListItem(const std::string& text, const std::string& depth);
  /// Counts a URL robots.txt disallows (once) and tells the status line.
  void noteRobotsSkip(const std::string& url);
  /// The page's rank: asked of the service (the answer completes later, false), or
  /// taken from the harvest's links into `pageRank` (true).
  bool rankFromLinks(std::string& pageRank);

  // Tag extraction and the result grid.
  void ExtractPageTags();
  Outcome AddResultRow(const std::string& pageRank);
  bool ChkDuplicateKeyWord(const std::string& KeyWord) const;
  void syncKeywordIndex();

  FormState& form_;
  GridModel& tbgKeywords_;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  /// The texts of lstURl's items: the duplicate test in constant time.
  std::unordered_set<std::string, TextHash, std::equal_to<>> listed_;
  /// The trimmed keyword cells of tbgKeywords's data rows (only AddResultRow writes
  /// them): the keywords duplicate test in constant time.
  std::unordered_set<std::string, TextHash, std::equal_to<>> gridKeywords_;
  /// The number of data rows gridKeywords_ describes; a grid whose row count was
  /// changed elsewhere is read again.
  int indexedRows_ = 0;
  /// The pages of this extraction pass that could not be read, the pages it has
  /// visited, and whether the page-rank service's silence has been said.
  std::vector<FailedPage> failedPages_;
  int extractionPages_ = 0;
  bool rankSilenceSaid_ = false;
  /// The crawl browser's last requested load is the blank page.
  bool crawlBlank_ = false;
  std::unordered_set<std::string, TextHash, std::equal_to<>> robotsSkipped_;
  /// The links between the harvested pages, and the ranks the extraction takes from
  /// them when the page rank comes from links.
  LinkGraph harvestLinks_;
  std::unordered_map<std::string, std::string> linkRanks_;
};

}  // namespace termlynx
