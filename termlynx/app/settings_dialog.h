// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <map>
#include <string>

namespace termlynx::app {

/// Rewrites a config file of "key = value" lines with new values: lines of other keys
/// and comments stay as they were, a changed key keeps its place, a new key is
/// appended, and a key whose new value is empty is dropped.
std::string updateConfigText(const std::string& text,
                             const std::map<std::string, std::string>& values);

/// Edits the service hosts, limits and crawl manners in the config file the program
/// reads at start-up. Changes take effect the next time the program starts. It shows the
/// values the program runs with (a field the environment sets is read-only and says
/// so), checks each field as the program will, with the reason beside it, and saves
/// only values the program takes.
class SettingsDialog : public QDialog {
 public:
  SettingsDialog(std::string configPath, QWidget* parent = nullptr);

  /// Writes the file; on failure shows why and keeps the dialog open.
  void accept() override;

 private:
  /// A text field checked as `key`'s value: the reason it is refused shows below it,
  /// and Save waits until every field is usable.
  void check(QLineEdit* field, const char* key);
  void updateSave();

  std::string path_;
  QLineEdit* pageRank_;
  QLineEdit* suggest_;
  QLineEdit* dataDir_;
  QLineEdit* connectTo_;
  QSpinBox* timeout_;
  QSpinBox* connectTimeout_;
  QLineEdit* userAgent_;
  QCheckBox* respectRobots_;
  QSpinBox* crawlDelay_;
  /// Each item's data is the config word it saves ("service" or "links").
  QComboBox* pageRankSource_;
  QPushButton* save_ = nullptr;
  /// The reason shown below each text field (hidden when it has none).
  std::map<QLineEdit*, QLabel*> problems_;
};

}  // namespace termlynx::app
