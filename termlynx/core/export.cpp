// SPDX-License-Identifier: GPL-3.0-or-later
// The exports of the result and density pages. Every file is replaced only once
// all of it is written; a file that cannot be written is reported, never lost.
#include <filesystem>

#include "termlynx/components/atomic_file.h"
#include "termlynx/core/export_formats.h"
#include "termlynx/core/export_page.h"
#include "termlynx/core/main_window.h"
#include "termlynx/core/text_functions.h"

namespace termlynx {
namespace {

constexpr const char* kSheetFilter = "All Files(*.*)|*.*|Excel Files(*.xls)|*.xls";
constexpr const char* kListFilter = "All Files(*.*)|*.*|Text Files(*.txt)|*.txt";
constexpr const char* kTextFilter = "Text Files (*.txt)|*.txt";

}  // namespace

bool ExportPage::confirmReplace(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  return ask("File already exists, Press Yes to replace and No to cancel") == MessageAnswer::Yes;
}

void ExportPage::saveGrid(FileDialog& dialog, const GridModel& grid, GridSaveMode mode,
                          const char* filter) {
  dialog.Flags = 0;
  dialog.FilterIndex = 2;
  const auto path = dialog.showSave(filter);
  if (!path) return;
  if (!confirmReplace(*path)) return;
  const std::string failure = grid.SaveGrid(*path, mode, true);
  if (!failure.empty()) return showMessage(failure);
  postStatus(fileSavedMessage(*path));
}

void ExportPage::cmdExcel_Click() {
  saveGrid(*c_.commOpen, tbgKeywords_, GridSaveMode::TabSeparated, kSheetFilter);
}

void ExportPage::cmdSaveTitleResult_Click() {
  saveGrid(*c_.cdlSavetitle, tbgAnalyze_, GridSaveMode::TabSeparated, kSheetFilter);
}

void ExportPage::Command3_Click() {
  // The staging grid is filled before the dialog opens.
  tbgAnalyseKeyword_.setRows(tbgAnalyze_.Rows());
  for (int r = 1; r < tbgAnalyze_.Rows(); ++r)
    tbgAnalyseKeyword_.setTextMatrix(r, 0, tbgAnalyze_.TextMatrix(r, 1));
  saveGrid(*c_.cdlSavetitle, tbgAnalyseKeyword_, GridSaveMode::CustomDelimited, kListFilter);
}

void ExportPage::writeCrawlExport(bool metaTagOnly) {
  if (tbgKeywords_.Rows() == 1) {
    showMessage("No Result found in the Grid");
    return;
  }
  c_.commOpen->Flags = FileDialog::kExplorer;
  const auto chosen = c_.commOpen->showSave(kTextFilter);
  if (!chosen) return;
  const std::string path = trimmed(*chosen);
  // The dialog offers the name any export used last: one Enter must not replace
  // another export's file unasked.
  if (path.empty() || !confirmReplace(path)) return;
  const std::string text = metaTagOnly ? metaTag(tbgKeywords_) : crawlText(tbgKeywords_);
  const std::string failure = writeFileAtomically(path, lineWriterBytes(text));
  if (!failure.empty()) return showMessage(failure);
  postStatus(fileSavedMessage(path));
}

void ExportPage::cmdToText_Click() {
  writeCrawlExport(false);
}

void ExportPage::Command1_Click() {
  writeCrawlExport(true);
}

}  // namespace termlynx
