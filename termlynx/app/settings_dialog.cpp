#include "termlynx/app/settings_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "termlynx/components/atomic_file.h"
#include "termlynx/core/settings.h"

namespace termlynx::app {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

}  // namespace

std::string updateConfigText(const std::string& text,
                             const std::map<std::string, std::string>& values) {
  std::istringstream in(text);
  std::string out;
  std::set<std::string> written;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string content = trimmed(line);
    const auto equals = content.find('=');
    if (!content.empty() && content[0] != '#' && equals != std::string::npos) {
      const std::string key = trimmed(content.substr(0, equals));
      auto it = values.find(key);
      if (it != values.end()) {
        if (written.insert(key).second && !it->second.empty())
          out += key + " = " + it->second + "\n";
        continue;
      }
    }
    out += line + "\n";
  }
  for (const auto& [key, value] : values) {
    if (!written.count(key) && !value.empty()) out += key + " = " + value + "\n";
  }
  return out;
}

SettingsDialog::SettingsDialog(std::string configPath, QWidget* parent)
    : QDialog(parent), path_(std::move(configPath)) {
  setWindowTitle(QStringLiteral("Settings"));
  std::vector<std::string> problems;
  const Settings current = Settings::load(
      path_, [](const char*) -> const char* { return nullptr; }, problems);

  pageRank_ = new QLineEdit(QString::fromStdString(current.pageRankHost));
  suggest_ = new QLineEdit(QString::fromStdString(current.suggestHost));
  dataDir_ = new QLineEdit(QString::fromStdString(current.dataDir));
  dataDir_->setPlaceholderText(QStringLiteral("the default folder"));
  connectTo_ = new QLineEdit(QString::fromStdString(joined(current.engine.connectTo)));
  connectTo_->setPlaceholderText(QStringLiteral("HOST:PORT:CONNECT-HOST:CONNECT-PORT, ..."));
  timeout_ = new QSpinBox;
  timeout_->setRange(1, 3600);
  timeout_->setSuffix(QStringLiteral(" s"));
  timeout_->setValue(static_cast<int>(current.engine.timeoutSeconds));
  connectTimeout_ = new QSpinBox;
  connectTimeout_->setRange(1, 600);
  connectTimeout_->setSuffix(QStringLiteral(" s"));
  connectTimeout_->setValue(static_cast<int>(current.engine.connectTimeoutSeconds));

  // Named by their config keys.
  pageRank_->setObjectName(QStringLiteral("pagerank_host"));
  connectTo_->setObjectName(QStringLiteral("connect_to"));
  suggest_->setObjectName(QStringLiteral("suggest_host"));
  dataDir_->setObjectName(QStringLiteral("data_dir"));
  timeout_->setObjectName(QStringLiteral("timeout"));
  connectTimeout_->setObjectName(QStringLiteral("connect_timeout"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Page-rank service (host:port):"), pageRank_);
  form->addRow(QStringLiteral("&Suggestion service (host:port):"), suggest_);
  form->addRow(QStringLiteral("&Data folder (keyword files):"), dataDir_);
  form->addRow(QStringLiteral("&Host mappings:"), connectTo_);
  form->addRow(QStringLiteral("Page load &time limit:"), timeout_);
  form->addRow(QStringLiteral("C&onnect time limit:"), connectTimeout_);

  auto* note = new QLabel(QStringLiteral("Save writes these settings to %1\nChanges take effect "
                                         "when Termlynx starts again. Environment variables "
                                         "override the file.")
                              .arg(QString::fromStdString(path_)));
  note->setObjectName(QStringLiteral("note"));
  note->setWordWrap(true);
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(buttons);
  resize(520, sizeHint().height());
}

void SettingsDialog::accept() {
  std::string text;
  {
    std::ifstream in(path_, std::ios::binary);
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::map<std::string, std::string> values = {
      {"pagerank_host", pageRank_->text().trimmed().toStdString()},
      {"suggest_host", suggest_->text().trimmed().toStdString()},
      {"data_dir", dataDir_->text().trimmed().toStdString()},
      {"connect_to", connectTo_->text().trimmed().toStdString()},
      {"timeout", std::to_string(timeout_->value())},
      {"connect_timeout", std::to_string(connectTimeout_->value())},
  };
  QDir().mkpath(QFileInfo(QString::fromStdString(path_)).absolutePath());
  const std::string problem = writeFileAtomically(path_, updateConfigText(text, values));
  if (!problem.empty()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(problem));
    return;
  }
  QDialog::accept();
}

}  // namespace termlynx::app
