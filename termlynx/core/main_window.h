// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "termlynx/components/browser.h"
#include "termlynx/core/controls.h"
#include "termlynx/core/form_state.h"
#include "termlynx/core/settings.h"
#include "termlynx/core/status_line.h"
#include "termlynx/core/window_page.h"
#include "termlynx/grid/grid_model.h"

namespace termlynx {

/// The window's controls, by the names the window gives them: one member per entry
/// of TERMLYNX_WINDOW_CONTROLS. The front end owns them; every pointer must be set
/// and outlive the MainWindow.
struct MainWindowControls {
#define TERMLYNX_CONTROL_MEMBER(Kind, name, page) Kind* name = nullptr;
  TERMLYNX_WINDOW_CONTROLS(TERMLYNX_CONTROL_MEMBER)
#undef TERMLYNX_CONTROL_MEMBER

  /// Calls visit(name, page, slot) for every control in the list's order; `slot` is
  /// the member itself (a `Kind*&`), so a front end can fill it.
  template <class Visit>
  void forEach(Visit&& visit) {
#define TERMLYNX_CONTROL_VISIT(Kind, name, page) visit(std::string_view(#name), page, name);
    TERMLYNX_WINDOW_CONTROLS(TERMLYNX_CONTROL_VISIT)
#undef TERMLYNX_CONTROL_VISIT
  }
};

/// What the window reaches outside its controls.
struct MainWindowPlatform {
  MessageBoxes* messages = nullptr;
  UrlOpener* opener = nullptr;
  FormHost* host = nullptr;
  /// The crawl browser; the density and suggestion browsers serve the other pages.
  Browser* WebBrowser1 = nullptr;
  Browser* WebBrowser2 = nullptr;
  Browser* webKeywordSelectorTool = nullptr;
  /// The window's status bar; may be empty.
  StatusSink status;
};

class CrawlPage;
class DensityPage;
class SuggestionPage;
class ExportPage;

/// The keyword-research window's logic, without any window system: the form state,
/// the result grids, the crawl, and the dispatch of every event to its page (density,
/// suggestions, exports). All of it runs on one thread, one handler at a time; no
/// handler waits for a browser.
///
/// Failure policy: handlers (start-up, Go, Extract and the crawl browser's events)
/// go on past a statement that fails; a procedure they call gives up at its first
/// failing statement and reports Outcome::Abandoned, after which the handler goes on.
class MainWindow : private WindowPage {
 public:
  static constexpr const char* kCaption = "Termlynx";
  static constexpr int kMaxEntries = 32767;  ///< the URL list's and grid's size bound

  /// Applies the design-time captions and defaults to the controls and installs the
  /// crawl browser's event handlers. Call Form_Load() next.
  MainWindow(MainWindowControls controls, MainWindowPlatform platform, Settings settings);
  /// Takes its handlers back from the crawl browser.
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  const FormState& form() const { return form_; }
  const DensityState& density() const;
  const SuggestionState& suggestions() const;
  const Settings& settings() const { return settings_; }
  GridModel& tbgKeywords() { return tbgKeywords_; }
  GridModel& tbgAnalyze() { return tbgAnalyze_; }
  GridModel& tbgAnalyseKeyword() { return tbgAnalyseKeyword_; }

  // Events entering from the controls. Each answers false when the control has no
  // handler for the event. The forms taking a name serve front ends that know the
  // controls by name (a scenario); an unknown name has no handler.
  bool Click(ControlId control);
  bool Click(std::string_view control);
  /// A check box's value was set by code (its click handler runs as for a click).
  bool ValueSetByCode(ControlId control);
  bool ValueSetByCode(std::string_view control);
  /// A character typed into a text box; answers the character the box takes (0: none).
  int16_t KeyPress(ControlId control, int16_t keyAscii);
  int16_t KeyPress(std::string_view control, int16_t keyAscii);
  bool GotFocus(ControlId control);
  bool GotFocus(std::string_view control);
  /// A double click on a control of the list, or on a grid (by its name).
  bool DblClick(ControlId control);
  bool DblClick(std::string_view control);
  /// The current cell of a grid changed.
  bool RowColChange(std::string_view grid);

  void Form_Load();
  void cmdStop_Click();
  void cmdNew_Click();
  void cmdClose_Click();
  void cmdBck_Click();
  void Command2_Click();
  void Label7_Click();
  void lblUrl_Click();
  void lstURl_DblClick();
  void tbgKeywords_DblClick();
  void tbgKeywords_RowColChange();

  /// The folder the suggestion files go to: "keywords" in the application's data
  /// folder.
  std::string keywordsFolder() const;

  /// The key filter of the number boxes: digits and backspace pass, all else is 0.
  static int16_t FilterDigitKey(int16_t keyAscii);

  /// The addresses the two link labels open, as written on the labels' pages.
  static constexpr const char* kResellerPage = "www.termlynx.example/resell-rights.html";
  static constexpr const char* kContentPage = "www.termlynx.example/keyword-density.html";

 private:
  /// The handlers of one control's events; null where the control has none.
  using Handler = void (*)(MainWindow&);
  struct ControlHandlers {
    Handler Click = nullptr;
    Handler ValueSetByCode = nullptr;
    int16_t (*KeyPress)(MainWindow&, int16_t) = nullptr;
    Handler GotFocus = nullptr;
    Handler DblClick = nullptr;
  };
  /// The handlers of a control, from one table of every control's handlers.
  static const ControlHandlers& handlers(ControlId control);
  /// Runs the control's handler of `event`; false when it has none.
  bool runHandler(ControlId control, Handler ControlHandlers::*event);

  // General.
  void applyDesign();
  void openWebAddress(const std::string& text);

  // The window's own copies of what the pages reach through WindowPage's c_, p_ and
  // settings_.
  MainWindowControls controls_;
  MainWindowPlatform platform_;
  Settings settingsValue_;
  FormState form_;
  GridModel tbgKeywords_;
  GridModel tbgAnalyze_;
  GridModel tbgAnalyseKeyword_;
  std::unique_ptr<DensityPage> densityPage_;
  std::unique_ptr<SuggestionPage> suggestionPage_;
  std::unique_ptr<ExportPage> exportPage_;
  std::unique_ptr<CrawlPage> crawlPage_;
};

}  // namespace termlynx
