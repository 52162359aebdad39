#include "window_page.h"

#include "main_window.h"

namespace termlynx {

void WindowPage::showMessage(const std::string& text) {
  p_.messages->show(MainWindow::kCaption, text, MessageIcon::Information, MessageButtons::OK);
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
