// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QAction>
#include <QFileDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvocx6/hosts/qt/gallery/gallery_page.h"

namespace qvocx6::qt::gallery {

/// The gallery: a list of pages on the left, the current page on the right (scrolled
/// when the window is smaller than the page), a tool bar with the design-mode switch
/// and the form's save and load, and a Help menu with the About boxes.
class GalleryWindow : public QMainWindow {
  Q_OBJECT

 public:
  /// Extension of the gallery's form files; Save adds it to a name that lacks it.
  static constexpr const char* kFormSuffix = "qvform";

  /// Asks whether to save a page's changes; answers Save, Discard or Cancel.
  using SavePrompt = std::function<QMessageBox::StandardButton(GalleryPage& page)>;
  /// Chooses a form file to save to (`save` true) or to load, starting in `folder`;
  /// empty when the person cancels.
  using FileChooser = std::function<QString(bool save, const QString& folder)>;

  explicit GalleryWindow(QWidget* parent = nullptr);

  int pageCount() const { return static_cast<int>(pages_.size()); }
  GalleryPage& page(int i) { return *pages_[static_cast<std::size_t>(i)].page; }
  GalleryPage& currentPage();
  void showPage(int i);
  /// Design mode for every page's form.
  void setDesignMode(bool design);
  bool designMode() const { return designAction_->isChecked(); }

  /// Saves the current page's form, adding the form extension to a name without one;
  /// the status bar tells the outcome.
  bool saveForm(const QString& path);
  /// Loads a form file into the current page. A file that holds another page's form
  /// (its controls are not this page's) is refused and the form stays as it was.
  bool loadForm(const QString& path);
  /// The message of the last refused or failed save or load.
  QString lastProblem() const { return problem_; }

  /// Whether the page's form was edited (in design mode or in the panel) since it was
  /// last saved, loaded or first shown, and differs from it then. Using the controls in
  /// user mode (a scan, a tab click, a splitter drag) is no edit.
  bool hasUnsavedChanges(GalleryPage& page);
  /// Offers to save the page's unsaved changes: true when they were saved or dropped
  /// (or there were none), false when the person cancelled.
  bool maybeSave(GalleryPage& page);
  /// The save and load actions as the tool bar runs them: ask, choose, save or load.
  void saveInteractively();
  void loadInteractively();

  void setSavePrompt(SavePrompt prompt) { savePrompt_ = std::move(prompt); }
  void setFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }
  /// Where the file dialogs open: the folder of the last form saved or loaded.
  QString lastFolder() const { return lastFolder_; }

  /// `path` with the form extension added unless its file name already ends in it.
  static QString withFormSuffix(const QString& path);
  /// The dialog the default file chooser runs, in `folder`, with the Forms filter
  /// selected; the chooser adds the extension to a name saved without one.
  static std::unique_ptr<QFileDialog> formFileDialog(QWidget* parent, bool save,
                                                     const QString& folder);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A page with what the window knows of its form.
  struct PageState {
    GalleryPage* page = nullptr;
    // The controls the page is built with, by name and class: a form file must hold
    // them to be this page's.
    std::vector<std::pair<std::string, std::string>> controls;
    // The form as last saved, loaded or first shown; empty until then.
    std::string baseline;
    // The form as design mode found it: what differs from it is an edit.
    std::string designStart;
    // Edited since the baseline was taken.
    bool edited = false;
    QString path;
  };

  PageState& state(GalleryPage& page);
  void takeBaseline(PageState& s);
  std::string formText(GalleryPage& page);
  // Whether a loaded form has every control the page is built with, of the same class.
  static bool holds(const std::vector<FormFileEntry>& loaded, const PageState& s);
  QString chooseFile(bool save);
  void fitToScreen();
  void showAbout();
  void say(const QString& text);

  QListWidget* list_;
  QStackedWidget* stack_;
  QAction* designAction_;
  std::vector<PageState> pages_;
  SavePrompt savePrompt_;
  FileChooser fileChooser_;
  QString lastFolder_;
  QString problem_;
  bool fitted_ = false;
};

}  // namespace qvocx6::qt::gallery
