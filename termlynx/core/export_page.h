// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "termlynx/core/window_page.h"
#include "termlynx/grid/grid_model.h"

namespace termlynx {

class FileDialog;

/// The exports of the result and density pages. Every file is replaced only once
/// all of it is written; a file that cannot be written is reported, never lost.
class ExportPage : private WindowPage {
 public:
  ExportPage(MainWindowControls& controls, MainWindowPlatform& platform,
             const Settings& settings, GridModel& tbgKeywords, GridModel& tbgAnalyze,
             GridModel& tbgAnalyseKeyword)
      : WindowPage(controls, platform, settings),
        tbgKeywords_(tbgKeywords),
        tbgAnalyze_(tbgAnalyze),
        tbgAnalyseKeyword_(tbgAnalyseKeyword) {}

  void cmdExcel_Click();
  void cmdToText_Click();
  void Command1_Click();
  void cmdSaveTitleResult_Click();
  void Command3_Click();

 private:
  bool confirmReplace(const std::string& path);
  void saveGrid(FileDialog& dialog, const GridModel& grid, GridSaveMode mode, const char* filter);
  void writeCrawlExport(bool metaTagOnly);

  GridModel& tbgKeywords_;
  GridModel& tbgAnalyze_;
  GridModel& tbgAnalyseKeyword_;
};

}  // namespace termlynx
