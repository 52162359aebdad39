// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QStackedWidget>
#include <vector>

#include "qvocx6/hosts/qt/gallery/gallery_page.h"

namespace qvocx6::qt::gallery {

/// The gallery: a list of pages on the left, the current page on the right, and a
/// tool bar with the design-mode switch and the form's save and load.
class GalleryWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit GalleryWindow(QWidget* parent = nullptr);

  int pageCount() const { return static_cast<int>(pages_.size()); }
  GalleryPage& page(int i) { return *pages_[static_cast<std::size_t>(i)]; }
  GalleryPage& currentPage();
  void showPage(int i);
  /// Design mode for every page's form.
  void setDesignMode(bool design);
  bool designMode() const { return designAction_->isChecked(); }
  /// Saves or loads the current page's form; the status bar tells the outcome.
  bool saveForm(const QString& path);
  bool loadForm(const QString& path);

 private:
  void say(const QString& text);

  QListWidget* list_;
  QStackedWidget* stack_;
  QAction* designAction_;
  std::vector<GalleryPage*> pages_;
};

}  // namespace qvocx6::qt::gallery
