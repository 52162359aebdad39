// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

#include "qvocx6/hosts/qt/gallery/property_panel.h"
#include "qvocx6/qt/qt_form.h"

namespace qvocx6::qt::gallery {

/// One page of the gallery: a form of the host with a property panel beside it and
/// room below for what the page shows of its component at work.
class GalleryPage : public QWidget {
  Q_OBJECT

 public:
  GalleryPage(const QString& title, const QString& summary, QSize formSize,
              QWidget* parent = nullptr);
  QString title() const { return title_; }
  QtForm& form() { return *form_; }
  PropertyPanel& properties() { return *properties_; }
  /// The area below the form, for the page's own widgets.
  QWidget* below() const { return below_; }
  /// The form was loaded from a file, changed mode or had a property edited: the page
  /// finds its controls again and shows their values in its own widgets.
  virtual void formReloaded() {}

 signals:
  void message(const QString& text);

 private:
  QString title_;
  QtForm* form_;
  PropertyPanel* properties_;
  QWidget* below_;
};

/// Makes a page; the gallery lists pages in the order of galleryPages().
using PageFactory = std::function<GalleryPage*()>;
/// Every page of the gallery. A component's page is one file with its factory and one
/// line in this list.
std::vector<PageFactory> galleryPages();

GalleryPage* makeScannerPage();
GalleryPage* makeHostControlsPage();
GalleryPage* makeIndexTabPage();
GalleryPage* makeElasticPage();

}  // namespace qvocx6::qt::gallery
