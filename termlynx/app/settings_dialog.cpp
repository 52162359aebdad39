// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/settings_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "termlynx/components/atomic_file.h"
#include "termlynx/core/settings.h"

namespace termlynx::app {
namespace {

// Strips spaces, tabs and CRs from both ends. Text made only of these gives an empty string, and "
// a b\t" gives "a b".
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Joins with bare commas: {"a","b"} gives "a,b", and an empty list gives "".
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

}  // namespace

// Reads line by line. A trailing CR is dropped, so a CRLF file comes back with LF endings, and
// every output line ends in "\n", the last one included. A line counts as a setting only when its
// trimmed text is non-empty, does not start with '#' and holds an '='. Its key is the trimmed text
// before the first '='. With values {timeout:"60"}, "  timeout=30" becomes "timeout = 60". Lines
// whose key is not in values, comments included, are copied with their original spacing.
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
        // Only the first line of a key is rewritten, and later duplicates are dropped. An empty
        // value writes nothing but still marks the key, so the append loop below skips it too.
        if (written.insert(key).second && !it->second.empty())
          out += key + " = " + it->second + "\n";
        continue;
      }
    }
    out += line + "\n";
  }
  // Keys that no line held are appended in the map's sorted order, and empty ones are left out.
  for (const auto& [key, value] : values) {
    if (!written.count(key) && !value.empty()) out += key + " = " + value + "\n";
  }
  return out;
}

SettingsDialog::SettingsDialog(std::string configPath, QWidget* parent)
    : QDialog(parent), path_(std::move(configPath)) {
  setWindowTitle(QStringLiteral("Settings"));
  // The values in force: the file's, overridden by the environment.
  std::vector<std::string> refused;
  const Settings::Environment environment = [](const char* name) -> const char* {
    return std::getenv(name);
  };
  // refused collects the lines of the file that the program does not take. They are listed in the
  // note below.
  const Settings current = Settings::load(path_, environment, refused);

  pageRank_ = new QLineEdit(QString::fromStdString(current.pageRankHost));
  suggest_ = new QLineEdit(QString::fromStdString(current.suggestHost));
  dataDir_ = new QLineEdit(QString::fromStdString(current.dataDir));
  dataDir_->setPlaceholderText(QStringLiteral("the default folder"));
  connectTo_ = new QLineEdit(QString::fromStdString(joined(current.engine.connectTo)));
  connectTo_->setPlaceholderText(QStringLiteral("HOST:PORT:CONNECT-HOST:CONNECT-PORT, ..."));
  timeout_ = new QSpinBox;
  // The range is set before the value, so setValue clamps a loaded value to 1..3600 and not to the
  // spin box's default range.
  timeout_->setRange(1, 3600);
  timeout_->setSuffix(QStringLiteral(" s"));
  timeout_->setValue(static_cast<int>(current.engine.timeoutSeconds));
  connectTimeout_ = new QSpinBox;
  connectTimeout_->setRange(1, 3600);
  connectTimeout_->setSuffix(QStringLiteral(" s"));
  connectTimeout_->setValue(static_cast<int>(current.engine.connectTimeoutSeconds));
  userAgent_ = new QLineEdit(QString::fromStdString(current.engine.userAgent));
  // The placeholder shows the default user agent, which is the one in force when the field is left
  // empty.
  userAgent_->setPlaceholderText(QString::fromStdString(EngineSettings().userAgent));
  respectRobots_ = new QCheckBox(QStringLiteral("Skip what a site's robots.txt disallows"));
  respectRobots_->setChecked(current.engine.respectRobots);
  crawlDelay_ = new QSpinBox;
  crawlDelay_->setRange(0, 3'600'000);  // the range the config file takes
  crawlDelay_->setSingleStep(100);
  crawlDelay_->setSuffix(QStringLiteral(" ms"));
  // The value 0, the minimum, is shown as "none".
  crawlDelay_->setSpecialValueText(QStringLiteral("none"));
  crawlDelay_->setValue(static_cast<int>(current.engine.crawlDelayMs));
  crawlDelay_->setToolTip(QStringLiteral(
      "The least time between two requests to the same host; a longer robots.txt "
      "Crawl-delay wins when robots.txt is respected."));
  pageRankSource_ = new QComboBox;
  pageRankSource_->addItem(QStringLiteral("the page-rank service"), QStringLiteral("service"));
  pageRankSource_->addItem(QStringLiteral("the links between the harvested pages"),
                           QStringLiteral("links"));
  // The index follows the order of the items: 0 is "service" and 1 is "links".
  pageRankSource_->setCurrentIndex(
      current.pageRankSource == Settings::PageRankSource::Links ? 1 : 0);

  // Named by their config keys.
  pageRank_->setObjectName(QStringLiteral("pagerank_host"));
  // accept() uses these object names as the keys it writes, so renaming a widget changes the line
  // it saves.
  connectTo_->setObjectName(QStringLiteral("connect_to"));
  suggest_->setObjectName(QStringLiteral("suggest_host"));
  dataDir_->setObjectName(QStringLiteral("data_dir"));
  timeout_->setObjectName(QStringLiteral("timeout"));
  connectTimeout_->setObjectName(QStringLiteral("connect_timeout"));
  userAgent_->setObjectName(QStringLiteral("user_agent"));
  respectRobots_->setObjectName(QStringLiteral("respect_robots"));
  crawlDelay_->setObjectName(QStringLiteral("crawl_delay_ms"));
  pageRankSource_->setObjectName(QStringLiteral("pagerank_source"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  // The Save button is kept so updateSave can enable it. It exists before the rows below run their
  // first checks.
  save_ = buttons->button(QDialogButtonBox::Save);
  connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);

  auto* form = new QFormLayout;
  // A field with the reason it is refused, or what sets it instead of the file, below.
  auto row = [&](const QString& caption, QWidget* field, const char* key, const char* variable) {
    // The field goes above its notes. An environment note appears when the variable is set, and a
    // problem label is added for text fields only.
    auto* box = new QVBoxLayout;
    box->setSpacing(1);
    box->addWidget(field);
    // A variable that is set at all, even to an empty string, makes the field read-only. accept()
    // then leaves that key's line in the file as it is.
    if (variable && std::getenv(variable)) {
      field->setEnabled(false);
      auto* note = new QLabel(QStringLiteral("Set by %1, which overrides the file.")
                                  .arg(QLatin1String(variable)));
      note->setObjectName(QLatin1String(key) + QStringLiteral("_source"));
      box->addWidget(note);
    }
    // Only text fields are checked. Spin boxes, the check box and the combo box can hold only
    // values in their ranges or lists.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
      auto* problem = new QLabel;
      problem->setObjectName(QLatin1String(key) + QStringLiteral("_problem"));
      problem->setWordWrap(true);
      QPalette palette = problem->palette();
      palette.setColor(QPalette::WindowText, QColor(0xC0, 0x20, 0x20));
      problem->setPalette(palette);
      box->addWidget(problem);
      problems_[edit] = problem;
      // Checks the loaded value at once, so a refused value from the file shows its reason as soon
      // as the dialog opens.
      check(edit, key);
    }
    form->addRow(caption, box);
  };
  row(QStringLiteral("&Page-rank service (host:port):"), pageRank_, "pagerank_host",
      "TERMLYNX_PAGERANK_HOST");
  row(QStringLiteral("&Suggestion service (host:port):"), suggest_, "suggest_host",
      "TERMLYNX_SUGGEST_HOST");
  row(QStringLiteral("&Data folder (keyword files):"), dataDir_, "data_dir", "TERMLYNX_DATA_DIR");
  row(QStringLiteral("&Host mappings:"), connectTo_, "connect_to", "TERMLYNX_CONNECT_TO");
  row(QStringLiteral("Page load &time limit:"), timeout_, "timeout", "TERMLYNX_TIMEOUT");
  // The connect limit has no environment variable, so this field is always editable.
  row(QStringLiteral("C&onnect time limit:"), connectTimeout_, "connect_timeout", nullptr);
  row(QStringLiteral("&User agent:"), userAgent_, "user_agent", "TERMLYNX_USER_AGENT");
  row(QStringLiteral("&Robots.txt:"), respectRobots_, "respect_robots", "TERMLYNX_RESPECT_ROBOTS");
  row(QStringLiteral("Crawl &delay per host:"), crawlDelay_, "crawl_delay_ms",
      "TERMLYNX_CRAWL_DELAY_MS");
  row(QStringLiteral("Page ran&ks from:"), pageRankSource_, "pagerank_source",
      "TERMLYNX_PAGERANK_SOURCE");

  QString text = QStringLiteral("Save writes these settings to %1\nChanges take effect when "
                                "Termlynx starts again. Environment variables override the file.")
                     .arg(QString::fromStdString(path_));
  // Lines of the file the program refuses: it runs with the values shown instead.
  for (const std::string& line : refused)
    text += QStringLiteral("\nNot in force: ") + QString::fromStdString(line);
  auto* note = new QLabel(text);
  note->setObjectName(QStringLiteral("note"));
  note->setWordWrap(true);
  // Selectable, so the path and the refused lines can be copied.
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(buttons);
  // Sets Save from the checks of all the fields now that every row is built.
  updateSave();
  // A fixed width of 560 and the height the laid-out content needs.
  resize(560, sizeHint().height());
}

void SettingsDialog::check(QLineEdit* field, const char* key) {
  // The key is copied into a std::string so the comparisons below compare text and not pointers,
  // and so the copy lasts as long as the connection does.
  auto show = [this, field, key = std::string(key)] {
    const std::string value = field->text().trimmed().toStdString();
    // An empty optional value leaves the key out of the file: the default holds.
    const bool optional = key == "data_dir" || key == "connect_to" || key == "user_agent";
    // A value is refused when Settings::refusal gives a reason. An empty value for one of the
    // three optional keys is never refused.
    const std::string reason =
        value.empty() && optional ? std::string() : Settings::refusal(key, value);
    // The label was stored by the row before check was called, so this finds the existing entry.
    QLabel* problem = problems_[field];
    problem->setText(QString::fromStdString(reason));
    problem->setVisible(!reason.empty());
    updateSave();
  };
  // Re-checks on every edit, so the reason and Save's state follow the typing.
  connect(field, &QLineEdit::textChanged, this, show);
  show();
}

void SettingsDialog::updateSave() {
  // Guards calls made before the Save button is known.
  if (!save_) return;
  bool usable = true;
  // Save is enabled only when every problem label is empty. A label is hidden exactly when its
  // text is empty.
  for (const auto& [field, problem] : problems_) usable = usable && problem->text().isEmpty();
  save_->setEnabled(usable);
}

void SettingsDialog::accept() {
  // Also refuses when accept is reached while the Save button is disabled.
  if (!save_->isEnabled()) return;  // a field is refused: its reason shows beside it
  std::string text;
  {
    // The file is read in binary so CRs reach updateConfigText, which strips them. A missing file
    // gives empty text, and the result then holds only the new values.
    std::ifstream in(path_, std::ios::binary);
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A field the environment sets shows the environment's value: the file keeps its own.
  std::map<std::string, std::string> values;
  auto keep = [&values](const QWidget* field, const std::string& value) {
    // Disabled fields are left out of values, so their lines pass through unchanged.
    if (field->isEnabled()) values[field->objectName().toStdString()] = value;
  };
  // Text is trimmed, and an empty value drops its key from the file.
  for (QLineEdit* field : {pageRank_, suggest_, dataDir_, connectTo_, userAgent_})
    keep(field, field->text().trimmed().toStdString());
  for (QSpinBox* field : {timeout_, connectTimeout_, crawlDelay_})
    keep(field, std::to_string(field->value()));
  keep(respectRobots_, respectRobots_->isChecked() ? "true" : "false");
  keep(pageRankSource_, pageRankSource_->currentData().toString().toStdString());
  // Creates the config file's folder, which may not exist before the first save.
  QDir().mkpath(QFileInfo(QString::fromStdString(path_)).absolutePath());
  // An empty result means the write succeeded. Anything else is the message shown to the user.
  const std::string problem = writeFileAtomically(path_, updateConfigText(text, values));
  if (!problem.empty()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(problem));
    return;
  }
  // The dialog closes only after a successful write.
  QDialog::accept();
}

}  // namespace termlynx::app
