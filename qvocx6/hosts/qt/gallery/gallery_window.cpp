// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/qt/gallery/gallery_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace qvocx6::qt::gallery {

GalleryWindow::GalleryWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("qvOcx6 Gallery"));
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  list_ = new QListWidget(central);
  list_->setObjectName(QStringLiteral("pages"));
  list_->setFixedWidth(170);
  list_->setSpacing(2);
  stack_ = new QStackedWidget(central);
  row->addWidget(list_);
  row->addWidget(stack_, 1);
  setCentralWidget(central);

  for (const PageFactory& make : galleryPages()) {
    GalleryPage* page = make();
    pages_.push_back(page);
    stack_->addWidget(page);
    list_->addItem(page->title());
    connect(page, &GalleryPage::message, this, &GalleryWindow::say);
    connect(&page->form(), &QtForm::aboutBoxRequested, this, [this] {
      QMessageBox::about(this, tr("About qvOcx6"),
                         tr("qvOcx6: an elastic container, an index tab and a line scanner "
                            "for forms."));
    });
  }
  connect(list_, &QListWidget::currentRowChanged, stack_, &QStackedWidget::setCurrentIndex);

  auto* tools = addToolBar(tr("Form"));
  tools->setObjectName(QStringLiteral("formTools"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  designAction_ = tools->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                   tr("&Design mode"));
  designAction_->setObjectName(QStringLiteral("designMode"));
  designAction_->setCheckable(true);
  designAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(designAction_, &QAction::toggled, this, [this](bool on) { setDesignMode(on); });
  tools->addSeparator();
  QAction* save = tools->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                   tr("&Save form…"));
  save->setShortcut(QKeySequence::Save);
  connect(save, &QAction::triggered, this, [this] {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save form"), QString(),
                                                      tr("Forms (*.qvform);;All files (*)"));
    if (!path.isEmpty()) saveForm(path);
  });
  QAction* load = tools->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton),
                                   tr("&Load form…"));
  load->setShortcut(QKeySequence::Open);
  connect(load, &QAction::triggered, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, tr("Load form"), QString(),
                                                      tr("Forms (*.qvform);;All files (*)"));
    if (!path.isEmpty()) loadForm(path);
  });

  statusBar()->showMessage(tr("User mode: the controls work. Switch to design mode to select "
                              "and edit them."));
  list_->setCurrentRow(0);
  resize(960, 620);
}

GalleryPage& GalleryWindow::currentPage() {
  return *pages_[static_cast<std::size_t>(std::max(0, stack_->currentIndex()))];
}

void GalleryWindow::showPage(int i) {
  list_->setCurrentRow(i);
}

void GalleryWindow::setDesignMode(bool design) {
  if (designAction_->isChecked() != design) {
    designAction_->setChecked(design);  // comes back here through the signal
    return;
  }
  for (GalleryPage* p : pages_) {
    p->form().setDesignMode(design);
    p->formReloaded();
    p->properties().refresh();
  }
  say(design ? tr("Design mode: click a control to select it; edit it in the panel.")
             : tr("User mode: the controls work."));
}

bool GalleryWindow::saveForm(const QString& path) {
  const Status st = currentPage().form().saveFile(path);
  say(st == kOk ? tr("Form saved to %1").arg(path)
                : tr("Cannot save the form to %1").arg(path));
  return st == kOk;
}

bool GalleryWindow::loadForm(const QString& path) {
  GalleryPage& page = currentPage();
  const Status st = page.form().loadFile(path);
  page.formReloaded();
  page.properties().refresh();
  say(st == kOk ? tr("Form loaded from %1").arg(path)
                : tr("%1 could not be loaded completely (%2)")
                      .arg(path, QString::fromStdString(describeStatus(st))));
  return st == kOk;
}

void GalleryWindow::say(const QString& text) {
  statusBar()->showMessage(text);
}

}  // namespace qvocx6::qt::gallery
