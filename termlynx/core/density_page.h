// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "termlynx/core/form_state.h"
#include "termlynx/core/window_page.h"
#include "termlynx/grid/grid_model.h"

namespace termlynx {

/// The "Measure Keyword Density" page: every word of one page's title counted in the
/// page's body HTML, with its share of all counts, in tbgAnalyze.
class DensityPage : private WindowPage {
 public:
  DensityPage(MainWindowControls& controls, MainWindowPlatform& platform,
              const Settings& settings, GridModel& tbgAnalyze)
      : WindowPage(controls, platform, settings), tbgAnalyze_(tbgAnalyze) {}

  const DensityState& state() const { return density_; }

  void cmdAnalyze_Click();
  void WebBrowser2_DocumentComplete();
  void WebBrowser2_DownloadBegin();
  void WebBrowser2_ProgressChange(int32_t Progress, int32_t ProgressMax);
  void WebBrowser2_NewWindow2(bool& Cancel);

 private:
  bool ChkDuplicateTitleword(const std::string& KeyWord) const;
  void findTotal(std::string& tstKeyword);
  Outcome findPercent();

  GridModel& tbgAnalyze_;
  DensityState density_;
};

}  // namespace termlynx
