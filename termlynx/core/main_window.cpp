// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/main_window.h"

#include <algorithm>
#include <array>
#include <optional>

#include "termlynx/components/browser_texts.h"
#include "termlynx/core/crawl_page.h"
#include "termlynx/core/density_page.h"
#include "termlynx/core/export_page.h"
#include "termlynx/core/suggestion_page.h"
#include "termlynx/core/text_functions.h"
#include "termlynx/core/web_address.h"

namespace termlynx {
namespace {

// Format of the result grid, given to its constructor. Other code reads its columns by position:
// the URL at 1 (opened on double-click), then keywords at 2, H1 at 3, H2 at 4, title at 5 and alt
// at 6 for the crawl text.
constexpr std::string_view kKeywordsFormat =
    ">PR/10  |<URL                                                 |<Keywords                      "
    "                                       |<<H1>               |<<H2>               |<Title      "
    "                  |<Alt                                             ";
// Format of the density table. Command3 copies its column 1, the keyword, into the single-column
// staging grid below.
constexpr std::string_view kAnalyzeFormat =
    "Sl No    |<Keyword                                     |>Total Occurences in Body   "
    "|>Percentage of Total No. of occurences (%)     ";
// The staging grid holds one column; only Command3 fills it before saving.
constexpr std::string_view kAnalyseKeywordFormat = "<Keyword";

// One caption per page; applyDesign never reads past these five.
constexpr const char* kPageCaptions[] = {"Enter URL", "&View Result", "Measure Keyword Density",
                                         "Search Specific Keywords", "About"};

constexpr const char* kAboutText =
    "Termlynx\r\n"
    "Keyword research for web-site owners: harvest a site's pages, collect their "
    "keywords, titles, headings and image texts with a page-rank figure, measure keyword "
    "density and look up keyword suggestions.";

// Orange, as 0x00BBGGRR: red 255, green 128, blue 0.
constexpr uint32_t kBarOrange = 0x0080FF;
// Pure blue, as 0x00BBGGRR.
constexpr uint32_t kBlue = 0xFF0000;

}  // namespace

// Builds the grids first, then the four pages; the grids and the form state are shared with the
// pages by reference. Each of the three browsers gets its own event set, bound to one page through
// a raw pointer. The pointers stay valid because the window owns the pages and its destructor
// removes the events first.
MainWindow::MainWindow(MainWindowControls controls, MainWindowPlatform platform, Settings settings)
    : WindowPage(controls_, platform_, settingsValue_),
      controls_(controls),
      platform_(platform),
      settingsValue_(std::move(settings)),
      tbgKeywords_(kKeywordsFormat),
      tbgAnalyze_(kAnalyzeFormat),
      tbgAnalyseKeyword_(kAnalyseKeywordFormat),
      densityPage_(std::make_unique<DensityPage>(c_, p_, settings_, tbgAnalyze_)),
      suggestionPage_(std::make_unique<SuggestionPage>(c_, p_, settings_)),
      exportPage_(std::make_unique<ExportPage>(c_, p_, settings_, tbgKeywords_, tbgAnalyze_,
                                               tbgAnalyseKeyword_)),
      crawlPage_(std::make_unique<CrawlPage>(c_, p_, settings_, form_, tbgKeywords_)) {
  // Captions and defaults are set before any browser event can reach a page.
  applyDesign();
  CrawlPage* crawl = crawlPage_.get();
  BrowserEvents events;
  events.DocumentComplete = [crawl] { crawl->WebBrowser1_DocumentComplete(); };
  events.DownloadBegin = [crawl] { crawl->WebBrowser1_DownloadBegin(); };
  events.ProgressChange = [crawl](int32_t progress, int32_t max) {
    crawl->WebBrowser1_ProgressChange(progress, max);
  };
  // The address of the new window is not passed on; the page only decides on `cancel`.
  events.NewWindow = [crawl](bool& cancel, const std::string&) {
    crawl->WebBrowser1_NewWindow2(cancel);
  };
  p_.WebBrowser1->setEvents(std::move(events));

  DensityPage* density = densityPage_.get();
  BrowserEvents densityEvents;
  densityEvents.DocumentComplete = [density] { density->WebBrowser2_DocumentComplete(); };
  densityEvents.DownloadBegin = [density] { density->WebBrowser2_DownloadBegin(); };
  densityEvents.ProgressChange = [density](int32_t progress, int32_t max) {
    density->WebBrowser2_ProgressChange(progress, max);
  };
  densityEvents.NewWindow = [density](bool& cancel, const std::string&) {
    density->WebBrowser2_NewWindow2(cancel);
  };
  p_.WebBrowser2->setEvents(std::move(densityEvents));

  SuggestionPage* suggestions = suggestionPage_.get();
  BrowserEvents suggestionEvents;
  suggestionEvents.DocumentComplete = [suggestions] {
    suggestions->webKeywordSelectorTool_DocumentComplete();
  };
  suggestionEvents.DownloadBegin = [suggestions] {
    suggestions->webKeywordSelectorTool_DownloadBegin();
  };
  suggestionEvents.ProgressChange = [suggestions](int32_t progress, int32_t max) {
    suggestions->webKeywordSelectorTool_ProgressChange(progress, max);
  };
  // The suggestion browser gets no NewWindow handler, unlike the other two.
  p_.webKeywordSelectorTool->setEvents(std::move(suggestionEvents));
}

// These accessors forward to the pages' own state, so the window keeps no copy of it.
const DensityState& MainWindow::density() const {
  return densityPage_->state();
}

const SuggestionState& MainWindow::suggestions() const {
  return suggestionPage_->state();
}

std::string MainWindow::keywordsFolder() const {
  return suggestionPage_->keywordsFolder();
}

// Clears all three event sets in the destructor body, which runs before the member pages are
// destroyed. No browser callback can then reach a destroyed page.
MainWindow::~MainWindow() {
  p_.WebBrowser1->setEvents({});
  p_.WebBrowser2->setEvents({});
  p_.webKeywordSelectorTool->setEvents({});
}

// The captions and defaults the window is designed with.
void MainWindow::applyDesign() {
  // Bounded by both the tab count and the caption count, so neither a tab index nor kPageCaptions
  // is overrun.
  for (int i = 0; i < c_.SSTab1->Tabs() && i < 5; ++i)
    c_.SSTab1->setTabCaption(i, kPageCaptions[i]);
  c_.Label1->setCaption("Enter &URL ");
  c_.txtURL->setText("");
  c_.cmdOK->setCaption("&GO");
  c_.Frame1->setCaption("Search Options");
  c_.Check2->setCaption("Search Sub directories also");
  // 0 leaves the check box unchecked.
  c_.Check2->setValue(0);
  c_.Label4->setCaption("Sub dir-Levels");
  // The default sub-directory depth shown to the user.
  c_.txtLength->setText("10");
  c_.Label3->setCaption("Google Page Rank");
  c_.txtPR->setText("0");
  c_.chkAll->setCaption("Select All");
  c_.chkAll->setValue(0);
  c_.cmdExKey->setCaption("&Extract");
  c_.cmdStop->setCaption("&Stop");
  c_.cmdNew->setCaption("&New ");
  c_.cmdClose->setCaption("&Close");
  c_.ProgressBar1->setVisible(false);
  c_.lblStatus->setCaption("...");
  c_.lblTotal->setCaption("...");
  c_.Label2->setCaption("Double-Click on URL column to open that page.");
  c_.cmdExcel->setCaption("Save to Excel");
  c_.Command1->setCaption("Save to Meta");
  c_.cmdToText->setCaption("Save to Text");
  c_.Command2->setCaption("&Back");
  c_.lblUrl->setCaption("Enter &URL ");
  c_.txtUrl2->setText("");
  c_.cmdAnalyze->setCaption("GO");
  c_.ProgressBar2->setVisible(false);
  c_.lblTotalO->setCaption("...");
  c_.Command3->setCaption("Save to Text");
  c_.cmdSaveTitleResult->setCaption("Save to Excel");
  c_.cmdBck->setCaption("&Back");
  c_.Label5->setCaption("Select Keyword's File");
  c_.txtKeyword->setText("");
  c_.cmdSelect->setCaption("...");
  c_.cmdGo->setCaption("&GO");
  c_.Frame2->setCaption("Save Option");
  c_.optExcel->setCaption("Save as Excel file");
  c_.optText->setCaption("Save as Text File");
  // Text is the default save format; Excel starts unselected.
  c_.optExcel->setValue(false);
  c_.optText->setValue(true);
  c_.ProgressBar3->setVisible(false);
  c_.lblSt->setCaption("...");
  c_.Label6->setCaption(kAboutText);
  c_.Label7->setCaption("CLICK HERE TO GET RESELL RIGHTS");
}

// Built once, at compile time, as an array indexed by ControlId. A captureless lambda converts to
// a plain function pointer, so every event a control does not handle stays null, and runHandler
// reports false for it.
const MainWindow::ControlHandlers& MainWindow::handlers(ControlId control) {
  using enum ControlId;
  static constexpr auto table = [] {
    std::array<ControlHandlers, kControlCount> t{};
    auto at = [&t](ControlId id) -> ControlHandlers& { return t[static_cast<std::size_t>(id)]; };
    // Page 0: the crawl.
    at(cmdOK).Click = [](MainWindow& w) { w.crawlPage_->cmdOK_Click(); };
    at(cmdExKey).Click = [](MainWindow& w) { w.crawlPage_->cmdExKey_Click(); };
    at(cmdStop).Click = [](MainWindow& w) { w.cmdStop_Click(); };
    at(cmdNew).Click = [](MainWindow& w) { w.cmdNew_Click(); };
    at(cmdClose).Click = [](MainWindow& w) { w.cmdClose_Click(); };
    at(chkAll).Click = [](MainWindow& w) { w.chkAll_Click(); };
    // A value set from code runs the same handler as a user click, so cmdNew's unchecking also
    // resets whatever chkAll_Click resets.
    at(chkAll).ValueSetByCode = [](MainWindow& w) { w.chkAll_Click(); };
    at(lstURl).DblClick = [](MainWindow& w) { w.lstURl_DblClick(); };
    at(txtURL).GotFocus = [](MainWindow& w) { selectWholeText(*w.c_.txtURL); };
    at(txtLength).GotFocus = [](MainWindow& w) { selectWholeText(*w.c_.txtLength); };
    at(txtPR).GotFocus = [](MainWindow& w) { selectWholeText(*w.c_.txtPR); };
    // Both number fields pass their keys through FilterDigitKey; the returned key is the one the
    // field accepts.
    at(txtLength).KeyPress = [](MainWindow&, int16_t key) { return FilterDigitKey(key); };
    at(txtPR).KeyPress = [](MainWindow&, int16_t key) { return FilterDigitKey(key); };
    // Page 1: the result grid's exports.
    at(cmdExcel).Click = [](MainWindow& w) { w.exportPage_->cmdExcel_Click(); };
    at(cmdToText).Click = [](MainWindow& w) { w.exportPage_->cmdToText_Click(); };
    at(Command1).Click = [](MainWindow& w) { w.exportPage_->Command1_Click(); };
    at(Command2).Click = [](MainWindow& w) { w.Command2_Click(); };
    // Page 2: keyword density.
    at(lblUrl).Click = [](MainWindow& w) { w.lblUrl_Click(); };
    at(cmdAnalyze).Click = [](MainWindow& w) { w.densityPage_->cmdAnalyze_Click(); };
    at(cmdSaveTitleResult).Click = [](MainWindow& w) {
      w.exportPage_->cmdSaveTitleResult_Click();
    };
    at(Command3).Click = [](MainWindow& w) { w.exportPage_->Command3_Click(); };
    at(cmdBck).Click = [](MainWindow& w) { w.cmdBck_Click(); };
    // Page 3: keyword suggestions.
    at(cmdSelect).Click = [](MainWindow& w) { w.suggestionPage_->cmdSelect_Click(); };
    at(cmdGo).Click = [](MainWindow& w) { w.suggestionPage_->cmdGo_Click(); };
    // Page 4: about.
    at(Label7).Click = [](MainWindow& w) { w.Label7_Click(); };
    return t;
  }();
  // ControlId values double as array positions; kControlCount sizes the table.
  return table[static_cast<std::size_t>(control)];
}

namespace {

// Runs `handler` of a control found by name; false when the name or handler is none.
template <class Handler>
bool byName(std::string_view name, Handler&& handler) {
  // An unknown name gives false without calling `handler`.
  const std::optional<ControlId> id = controlNamed(name);
  return id && handler(*id);
}

}  // namespace

// `event` is a pointer to one handler field, so one function serves Click, ValueSetByCode,
// GotFocus and DblClick. It returns whether a handler existed, not what it did.
bool MainWindow::runHandler(ControlId control, Handler ControlHandlers::*event) {
  const Handler handler = handlers(control).*event;
  if (handler) handler(*this);
  return handler != nullptr;
}

bool MainWindow::Click(ControlId control) {
  return runHandler(control, &ControlHandlers::Click);
}

bool MainWindow::Click(std::string_view control) {
  return byName(control, [this](ControlId id) { return Click(id); });
}

bool MainWindow::ValueSetByCode(ControlId control) {
  return runHandler(control, &ControlHandlers::ValueSetByCode);
}

bool MainWindow::ValueSetByCode(std::string_view control) {
  return byName(control, [this](ControlId id) { return ValueSetByCode(id); });
}

// With no handler, the key comes back unchanged. A handler may return 0 to drop the key.
int16_t MainWindow::KeyPress(ControlId control, int16_t keyAscii) {
  const auto handler = handlers(control).KeyPress;
  return handler ? handler(*this, keyAscii) : keyAscii;
}

int16_t MainWindow::KeyPress(std::string_view control, int16_t keyAscii) {
  const std::optional<ControlId> id = controlNamed(control);
  return id ? KeyPress(*id, keyAscii) : keyAscii;
}

bool MainWindow::GotFocus(ControlId control) {
  return runHandler(control, &ControlHandlers::GotFocus);
}

bool MainWindow::GotFocus(std::string_view control) {
  return byName(control, [this](ControlId id) { return GotFocus(id); });
}

bool MainWindow::DblClick(ControlId control) {
  return runHandler(control, &ControlHandlers::DblClick);
}

// Checked before the name lookup, because controlNamed does not know the grid.
bool MainWindow::DblClick(std::string_view control) {
  // The grids are the window's own, outside the control list.
  if (control == "tbgKeywords") return tbgKeywords_DblClick(), true;
  return byName(control, [this](ControlId id) { return DblClick(id); });
}

// Only the result grid reports row and column changes; any other name gives false.
bool MainWindow::RowColChange(std::string_view grid) {
  if (grid == "tbgKeywords") return tbgKeywords_RowColChange(), true;
  return false;
}

// Digits and 8 (backspace) pass. Any other key becomes 0, for example 'a' (97) gives 0 while '5'
// gives '5'.
int16_t MainWindow::FilterDigitKey(int16_t keyAscii) {
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return keyAscii;
  return 0;
}

// Starts the crawl browser on a blank page and hides its progress bar. It empties the URL list and
// the result rows, resets the counter and the link depth, and shows page 0.
void MainWindow::Form_Load() {
  crawlPage_->startBlank();
  p_.WebBrowser1->setSilent(true);
  (void)c_.ProgressBar1->setValue(0.001);  // a refused value is skipped
  c_.ProgressBar1->setVisible(false);
  crawlPage_->clearUrlList();
  crawlPage_->dropResultRows();
  form_.intUrlCounter = 1;
  c_.SSTab1->setTab(0);
  form_.intLevel = 0;
  c_.ProgressBar1->setBarColor(kBarOrange);
  c_.ProgressBar2->setBarColor(kBarOrange);
}

// Hands a web address to the desktop's opener; any other text opens nothing.
void MainWindow::openWebAddress(const std::string& text) {
  if (auto address = webAddressForOpener(text)) p_.opener->open(*address);
}

// Stops the browser, then moves the harvest position to the list's item count. It moves the
// extraction position to one past the grid's row count, but no further than kMaxEntries: a grid of
// 5 rows gives 6. Extract and Select All are enabled again.
void MainWindow::cmdStop_Click() {
  p_.WebBrowser1->Stop();
  form_.intSearchIndex = static_cast<int16_t>(c_.lstURl->Count());
  form_.intNavigateIndex = static_cast<int16_t>(std::min(tbgKeywords_.Rows() + 1, kMaxEntries));
  c_.cmdExKey->setEnabled(true);
  c_.chkAll->setEnabled(true);
  (void)c_.ProgressBar1->setValue(0);
  setStatus(*c_.lblStatus, "Process Stop");
}

// Unchecks Select All from code. Only when the box really reads 0 afterwards are its caption and
// every list check reset; list items are addressed from 1 to Count here.
void MainWindow::cmdNew_Click() {
  setCheckByCode(*c_.chkAll, 0);
  if (c_.chkAll->Value() == 0) {
    c_.chkAll->setCaption("Select All");
    const int count = c_.lstURl->Count();
    for (int i = 1; i <= count; ++i) c_.lstURl->setChecked(i, false);
  }
  c_.txtURL->setText("");
  // Starts at row 1, so row 0 keeps the column headings while every data cell is blanked.
  for (int r = 1; r < tbgKeywords_.Rows(); ++r) {
    for (int col = 0; col < tbgKeywords_.Cols(); ++col) tbgKeywords_.setTextMatrix(r, col, "");
  }
  form_.intLevel = 0;
  crawlPage_->dropResultRows();
  crawlPage_->clearUrlList();
  c_.lblTotal->Refresh();
  c_.lblTotal->setCaption("...");
  c_.lblStatus->setCaption("...");
  (void)c_.ProgressBar1->setValue(0);
  p_.WebBrowser1->Stop();
  // The browser is stopped before it is sent to the blank address.
  crawlPage_->crawlTo(std::string(kBlankAddress));
  // GotFocus runs only when the focus was taken, so the text is selected just when the field holds
  // the focus.
  if (c_.txtURL->SetFocus()) GotFocus(ControlId::txtURL);
}

// The form is unloaded only on Yes; any other answer keeps the window open.
void MainWindow::cmdClose_Click() {
  if (ask("Are you sure, you want to end Seekrill?") == MessageAnswer::Yes) p_.host->unloadForm();
}

void MainWindow::cmdBck_Click() {
  c_.SSTab1->setTab(0);
}

void MainWindow::Command2_Click() {
  c_.SSTab1->setTab(0);
  if (c_.txtURL->SetFocus()) GotFocus(ControlId::txtURL);
}

void MainWindow::Label7_Click() {
  openWebAddress(kResellerPage);
}

void MainWindow::lblUrl_Click() {
  openWebAddress(kContentPage);
}

// Does nothing when the list is empty or the selection is below 1, the first position this handler
// accepts.
void MainWindow::lstURl_DblClick() {
  if (c_.lstURl->Count() < 1) return;
  const int selected = c_.lstURl->SelectedIndex();
  if (selected < 1) return;
  openWebAddress(c_.lstURl->ItemText(selected));
}

// Only a double-click on the URL column of a data row opens a page; row 0 and the other columns
// are ignored.
void MainWindow::tbgKeywords_DblClick() {
  if (tbgKeywords_.Col() != 1 || tbgKeywords_.Rows() < 2 || tbgKeywords_.Row() < 1) return;
  openWebAddress(tbgKeywords_.TextMatrix(tbgKeywords_.Row(), 1));
}

// Colours the selection blue only on the URL column and only when the grid has a data row.
void MainWindow::tbgKeywords_RowColChange() {
  if (tbgKeywords_.Col() == 1 && tbgKeywords_.Rows() >= 2) tbgKeywords_.setForeColorSel(kBlue);
}

}  // namespace termlynx
