// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/platform_services.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace termlynx::app {

// Any icon other than Question shows as Information. The text is plain, so text that looks like
// markup shows literally. With OK buttons the answer is OK however the box was closed. With
// Yes/No, anything but Yes, closing by Escape included, counts as No.
MessageAnswer WidgetMessageBoxes::show(const std::string& title, const std::string& text,
                                       MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(
      icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::Information,
      QString::fromStdString(title), QString::fromStdString(text),
      buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
      parent_);
  box.setTextFormat(Qt::PlainText);
  const int answer = box.exec();
  if (buttons == MessageButtons::OK) return MessageAnswer::OK;
  return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

// Splits on '|' into description and pattern pairs; an odd trailing part is ignored. The
// description's own parenthesised part is replaced by the patterns, which are split on ';'. For
// example, "Web Pages|*.htm;*.html" gives "Web Pages (*.htm *.html)". An empty filter gives only
// "All Files (*)".
QStringList WidgetFileDialog::nameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const qsizetype open = description.indexOf(QLatin1Char('('));
    if (open >= 0) description.truncate(open);
    QStringList patterns = QString(parts[i + 1]).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");  // names without a dot too
    }
    filters << description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  if (filters.isEmpty()) filters << QStringLiteral("All Files (*)");
  return filters;
}

std::optional<std::string> WidgetFileDialog::run(const std::string& filter, bool save) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The window logic asks itself before it replaces a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = nameFilters(filter);
  dialog.setNameFilters(filters);
  // FilterIndex counts from 1 and is clamped to the list. With two filters, 0 selects the first
  // and 5 the second. The list is never empty, so the clamp range is valid.
  dialog.selectNameFilter(
      filters.value(std::clamp<qsizetype>(FilterIndex - 1, 0, filters.size() - 1)));
  // No default suffix: the file gets exactly the name typed. The last name chosen is
  // offered again, in its folder.
  if (!fileName_.empty()) dialog.selectFile(QString::fromStdString(fileName_));
  // Qt's own dialog sizes its size, type and date columns for a narrower font than
  // the window's: fit them to what they show, the name takes the rest.
  if (auto* columns = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = columns->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  // The first dialog uses readableSize. Later ones reopen at the size remembered below.
  dialog.resize(size_.isValid() ? size_ : readableSize(dialog));
  const int answer = dialog.exec();
  // The size is kept even when the dialog is cancelled.
  size_ = dialog.size();
  // On cancel, fileName_ keeps the previous choice, so FileName() still returns it.
  if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  fileName_ = dialog.selectedFiles().front().toStdString();
  return fileName_;
}

// Example: 7-pixel characters and 16-pixel lines give 980 by 512. The size is capped at nine
// tenths of the screen's available area and never falls below the dialog's size hint.
QSize WidgetFileDialog::readableSize(const QWidget& dialog) {
  // Wide enough for the detail view's name, size, type and date columns.
  const QFontMetrics metrics = dialog.fontMetrics();
  QSize size(metrics.averageCharWidth() * 140, metrics.height() * 32);
  if (const QScreen* screen = dialog.screen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  return size.expandedTo(dialog.sizeHint());
}

std::optional<std::string> WidgetFileDialog::showOpen(const std::string& filter) {
  return run(filter, false);
}

std::optional<std::string> WidgetFileDialog::showSave(const std::string& filter) {
  return run(filter, true);
}

// An empty Launcher falls back to QDesktopServices::openUrl.
DesktopUrlOpener::DesktopUrlOpener(MessageBoxes& messages, std::string title, Launcher launch)
    : messages_(messages),
      title_(std::move(title)),
      launch_(launch ? std::move(launch) : Launcher(&QDesktopServices::openUrl)) {}

void DesktopUrlOpener::open(const std::string& url) {
  // QUrl::fromUserInput also accepts addresses without a scheme. When the launcher fails, the
  // message repeats the address so the user can copy it.
  if (launch_(QUrl::fromUserInput(QString::fromStdString(url)))) return;
  messages_.show(title_,
                 "No web browser could be started to open " + url +
                     ".\nCopy the address into a web browser to see the page.",
                 MessageIcon::Information, MessageButtons::OK);
}

// Fonts are registered only from files that exist. Each substitution list is tried in order when
// the named family is not installed.
void installWindowFonts() {
  // Debian's fonts-wine keeps metric-compatible Tahoma and MS Sans Serif outside the
  // font path (so that they replace nothing system-wide); the window uses them.
  const char* folders[] = {"/usr/share/wine/fonts/", "/usr/local/share/wine/fonts/"};
  for (const char* folder : folders) {
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"}) {
      const QString path = QString::fromLatin1(folder) + QLatin1String(file);
      if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
  }
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Arial"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Georgia"),
                             {QStringLiteral("Gelasio"), QStringLiteral("DejaVu Serif"),
                              QStringLiteral("Liberation Serif")});
}

}  // namespace termlynx::app
