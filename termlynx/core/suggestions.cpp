// SPDX-License-Identifier: GPL-3.0-or-later
// The "Search Specific Keywords" page: each keyword of a keyword file looked up at
// the suggestion service through its own form, one after the other, each keyword's
// results saved to a file of its own in the "keywords" folder.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "termlynx/components/atomic_file.h"
#include "termlynx/components/browser_texts.h"
#include "termlynx/core/app_folder.h"
#include "termlynx/core/export_formats.h"
#include "termlynx/core/keyword_file.h"
#include "termlynx/core/main_window.h"
#include "termlynx/core/suggestion_page.h"
#include "termlynx/core/suggestion_rules.h"
#include "termlynx/core/text_functions.h"
#include "termlynx/document/html_document.h"

namespace termlynx {
namespace {

constexpr const char* kTextFilter = "Text Files (*.txt)|*.txt";

}  // namespace

std::string SuggestionPage::keywordsFolder() const {
  const std::string folder =
      applicationDataFolder(settings_, executableFolder(),
                            [](const char* name) -> const char* { return std::getenv(name); });
  return (std::filesystem::path(folder) / "keywords").string();
}

void SuggestionPage::cmdSelect_Click() {
  c_.commOpen->Flags = FileDialog::kExplorer;
  c_.commOpen->FilterIndex = 1;
  const auto chosen = c_.commOpen->showOpen(kTextFilter);
  c_.txtKeyword->setText(chosen ? *chosen : c_.commOpen->FileName());
}

void SuggestionPage::cmdGo_Click() {
  if (c_.txtKeyword->Text().empty()) {
    showMessage("Select Keyword file");
    c_.cmdSelect->SetFocus();
    return;
  }
  if (p_.webKeywordSelectorTool->Busy()) return;

  const std::string path = trimmed(c_.txtKeyword->Text());
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(path, ec)) {
    showMessage("Cannot open the keyword file \"" + path + "\".");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  suggest_.KeywordList = readKeywordFields(text.str());
  suggest_.KeywordIndex = 0;

  const std::string folder = keywordsFolder();
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    showMessage("Cannot create the folder \"" + folder + "\": " + ec.message());
    return;
  }
  suggest_.backToEntryPage = false;
  written_.clear();
  setStatus(*c_.lblSt, "Navigating to main page");
  p_.webKeywordSelectorTool->Navigate(suggestionEntryAddress());
}

void SuggestionPage::reportWrittenFiles() {
  postStatus(keywordFilesMessage(keywordsFolder(), std::exchange(written_, {})));
}

std::string SuggestionPage::suggestionEntryAddress() const {
  return "http://" + settings_.suggestHost + "/d/searchinventory/suggestion/";
}

void SuggestionPage::webKeywordSelectorTool_DownloadBegin() {
  c_.ProgressBar3->setVisible(true);
}

void SuggestionPage::webKeywordSelectorTool_ProgressChange(int32_t Progress, int32_t ProgressMax) {
  showDownloadProgress(*c_.ProgressBar3, Progress, ProgressMax);
}

// One step of the search: save the results of the keyword whose page has loaded,
// then send the next keyword through the page's form.
void SuggestionPage::webKeywordSelectorTool_DocumentComplete() {
  Browser& browser = *p_.webKeywordSelectorTool;
  if (browser.Busy()) return;
  const std::string location = browser.LocationURL();
  if (location == kBlankAddress || location.empty() || location == "http:///") return;

  const auto& list = suggest_.KeywordList;
  const auto index = [this] { return static_cast<std::size_t>(suggest_.KeywordIndex); };
  if (index() < list.size()) setStatus(*c_.lblSt, "Saving keywords : : " + list[index()]);

  HtmlDocument& document = *browser.Document();
  // An error page is no result: the keyword's file from an earlier search stays.
  const std::string title = document.title();
  const bool unreachable = title == kCannotFindServerTitle;
  if (unreachable || isHttpErrorTitle(title)) {
    // Without the service, or without its entry page, no keyword can be looked up.
    if (unreachable || suggest_.KeywordIndex < 1 || suggest_.backToEntryPage) {
      reportWrittenFiles();
      showMessage(unreachable ? "The suggestion service cannot be reached; the search has stopped."
                              : "The suggestion service answered \"" + title +
                                    "\"; the search has stopped.");
      return;
    }
    // This lookup failed: the next keyword goes out through the entry page's form.
    if (!nextKeyword()) return;
    suggest_.backToEntryPage = true;
    setStatus(*c_.lblSt, "Navigating to main page");
    browser.Navigate(suggestionEntryAddress());
    return;
  }
  if (suggest_.backToEntryPage) {
    suggest_.backToEntryPage = false;
    submitKeyword(document);
    return;
  }
  if (suggest_.KeywordIndex >= 1 && index() < list.size() &&
      !containsNoCase(document.body().innertext(), "No suggestions for ")) {
    writeSuggestionFile(list[index()], collectSuggestionRows(document));
  }

  if (nextKeyword()) submitKeyword(document);
}

// Moves to the next keyword, past section headings; false (and "Process
// Completed") when the list is done.
bool SuggestionPage::nextKeyword() {
  const auto& list = suggest_.KeywordList;
  const auto index = [this] { return static_cast<std::size_t>(suggest_.KeywordIndex); };
  suggest_.KeywordIndex += 1;
  while (index() < list.size() && isSectionHeading(list[index()])) suggest_.KeywordIndex += 1;
  if (index() >= list.size()) {
    reportWrittenFiles();
    showMessage("Process Completed");
    return false;
  }
  return true;
}

// Sends the current keyword through the page's form.
void SuggestionPage::submitKeyword(HtmlDocument& document) {
  const std::string& keyword =
      suggest_.KeywordList[static_cast<std::size_t>(suggest_.KeywordIndex)];
  setStatus(*c_.lblSt, "Navigating keyword : :  " + keyword);
  Element form = document.Forms().item(0);
  Element field = form.field("term");
  if (field.isNull()) {
    reportWrittenFiles();
    showMessage("The suggestion page has no search form; the search has stopped.");
    return;
  }
  field.setValue(keyword);
  form.submit();
}

// Saves one keyword's result rows; ".txt" or ".xls" by the selected option.
void SuggestionPage::writeSuggestionFile(const std::string& keyword, const std::string& rows) {
  const char* extension = c_.optText->Value() ? ".txt" : c_.optExcel->Value() ? ".xls" : nullptr;
  if (!extension) return;
  const auto path = keywordFilePath(keywordsFolder(), keyword, extension);
  if (!path) return;
  const std::string failure = writeFileAtomically(*path, suggestionFileBytes(rows));
  if (!failure.empty()) return showMessage(failure);
  written_.push_back(std::filesystem::path(*path).filename().string());
}

}  // namespace termlynx
