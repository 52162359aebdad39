// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/window_page.h"

#include "termlynx/core/main_window.h"

namespace termlynx {
namespace {

int characterCount(std::string_view text) {
  int count = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", which is two bytes,
  // counts as 1.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

void WindowPage::chkAll_Click() {
  // Only Value 1 counts as ticked. The list's items are numbered from 1 to Count().
  const bool tick = c_.chkAll->Value() == 1;
  c_.chkAll->setCaption(tick ? "De Select All" : "Select All");
  const int count = c_.lstURl->Count();
  for (int i = 1; i <= count; ++i) c_.lstURl->setChecked(i, tick);
}

void WindowPage::setCheckByCode(CheckBox& box, int16_t value) {
  box.setValue(value);
  // Compares addresses, so only the window's own chkAll box triggers Select All.
  if (&box == c_.chkAll) chkAll_Click();
}

void WindowPage::selectWholeText(TextBox& box) {
  // The selection length is counted in characters, not bytes.
  box.setSelection(0, characterCount(box.Text()));
}

void WindowPage::showMessage(const std::string& text) {
  p_.messages->show(MainWindow::kCaption, text, MessageIcon::Information, MessageButtons::OK);
}

void WindowPage::postStatus(const StatusMessage& message) {
  // The status callback may be unset; then nothing happens.
  if (p_.status) p_.status(message);
}

MessageAnswer WindowPage::ask(const std::string& text) {
  return p_.messages->show(MainWindow::kCaption, text, MessageIcon::Question,
                           MessageButtons::YesNo);
}

void WindowPage::setStatus(Label& label, const std::string& text) {
  label.Refresh();
  label.setCaption(text);
}

void WindowPage::showDownloadProgress(ProgressBar& bar, int32_t Progress, int32_t ProgressMax) {
  if (Progress < 1 || ProgressMax < 1) return;
  (void)bar.setMax(ProgressMax);
  (void)bar.setValue(Progress);
}

}  // namespace termlynx
