// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "termlynx/core/form_state.h"
#include "termlynx/core/window_page.h"

namespace termlynx {

class HtmlDocument;

/// The "Search Specific Keywords" page: each keyword of a keyword file looked up at
/// the suggestion service through its own form, one after the other, each keyword's
/// results saved to a file of its own in the "keywords" folder.
class SuggestionPage : private WindowPage {
 public:
  SuggestionPage(MainWindowControls& controls, MainWindowPlatform& platform,
                 const Settings& settings)
      : WindowPage(controls, platform, settings) {}

  const SuggestionState& state() const { return suggest_; }
  /// The folder the suggestion files go to: "keywords" in the application's data
  /// folder.
  std::string keywordsFolder() const;

  void cmdSelect_Click();
  void cmdGo_Click();
  void webKeywordSelectorTool_DocumentComplete();
  void webKeywordSelectorTool_DownloadBegin();
  void webKeywordSelectorTool_ProgressChange(int32_t Progress, int32_t ProgressMax);

 private:
  /// Says where this search wrote its files; the list starts over.
  void reportWrittenFiles();
  void writeSuggestionFile(const std::string& keyword, const std::string& rows);
  std::string suggestionEntryAddress() const;
  [[nodiscard]] bool nextKeyword();
  void submitKeyword(HtmlDocument& document);

  SuggestionState suggest_;
  /// The files this search has written so far.
  std::vector<std::string> written_;
};

}  // namespace termlynx
