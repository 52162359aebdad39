// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/qt/gallery/gallery_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qvocx6::qt::gallery {

std::vector<PageFactory> galleryPages() {
  return {makeScannerPage, makeElasticPage, makeIndexTabPage, makeHostControlsPage};
}

GalleryPage::GalleryPage(const QString& title, const QString& summary, QSize formSize,
                         QWidget* parent)
    : QWidget(parent), title_(title) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 12, 16, 12);
  outer->setSpacing(8);
  auto* heading = new QLabel(title, this);
  QFont big = heading->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  heading->setFont(big);
  auto* text = new QLabel(summary, this);
  text->setWordWrap(true);
  text->setForegroundRole(QPalette::PlaceholderText);
  outer->addWidget(heading);
  outer->addWidget(text);

  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* left = new QVBoxLayout;
  // The form sits in a sunken frame, as on a designer's surface.
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Sunken);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(1, 1, 1, 1);
  form_ = new QtForm(false, frame);
  form_->setObjectName(QStringLiteral("form"));
  form_->setFixedSize(formSize);
  frameLayout->addWidget(form_);
  frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  left->addWidget(frame);
  below_ = new QWidget(this);
  left->addWidget(below_, 1);
  row->addLayout(left, 1);
  properties_ = new PropertyPanel(*form_, this);
  properties_->setMinimumWidth(260);
  properties_->setMaximumWidth(340);
  row->addWidget(properties_);
  outer->addLayout(row, 1);
  connect(properties_, &PropertyPanel::message, this, &GalleryPage::message);
  // An edit in the panel can change what the page's own controls show.
  connect(properties_, &PropertyPanel::message, this, [this] { formReloaded(); });
}

}  // namespace qvocx6::qt::gallery
