#include "platform_services.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace termlynx::app {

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

QString WidgetFileDialog::defaultSuffix(const QString& nameFilter) {
  // "Text Files (*.txt)": a name typed without an extension gets "txt".
  static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)"));
  const QRegularExpressionMatch match = single.match(nameFilter);
  return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<std::string> WidgetFileDialog::run(const std::string& filter, bool save) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The window logic asks itself before it replaces a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = nameFilters(filter);
  dialog.setNameFilters(filters);
  const QString chosen =
      filters.value(std::clamp<qsizetype>(FilterIndex - 1, 0, filters.size() - 1));
  dialog.selectNameFilter(chosen);
  if (save) {
    dialog.setDefaultSuffix(defaultSuffix(chosen));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& name) { dialog.setDefaultSuffix(defaultSuffix(name)); });
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  fileName_ = dialog.selectedFiles().front().toStdString();
  return fileName_;
}

std::optional<std::string> WidgetFileDialog::showOpen(const std::string& filter) {
  return run(filter, false);
}

std::optional<std::string> WidgetFileDialog::showSave(const std::string& filter) {
  return run(filter, true);
}

void DesktopUrlOpener::open(const std::string& url) {
  QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(url)));
}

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
