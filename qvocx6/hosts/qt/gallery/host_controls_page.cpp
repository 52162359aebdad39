// SPDX-License-Identifier: LGPL-3.0-or-later
// Plain Qt controls inside an elastic, which makes them its host controls with the
// extended properties a component reads by name (Name, Left, Top, Width, Height,
// Visible, Tag, TabStop): edit them in the panel and the control follows; the button
// moves itself down the form. The elastic places nothing here (azNone), so the
// places given by hand stay.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "qvocx6/hosts/qt/gallery/gallery_page.h"

namespace qvocx6::qt::gallery {

namespace {

class HostControlsPage : public GalleryPage {
 public:
  // The constructor builds the whole page: a fixed-height form with five named controls at
  // hand-given places, then a read-only table below it that mirrors their geometry and extended
  // properties. The signal connections are made only after the controls are placed, because they
  // look the controls up by name.
  HostControlsPage()
      : GalleryPage(tr("Host controls"),
                    tr("Qt's own controls inside an elastic are its host controls: a component "
                       "reaches each by name, with the extended properties Left, Top, Width "
                       "and Height, Visible, Tag and TabStop, and the methods Move and SetFocus. "
                       "Select a control in design mode or pick it in the list, then edit it."),
                    0, 1) {
    QvElasticWidget& top = form();
    top.resize(560, 170);
    top.setFixedHeight(170);
    top.setBorderWidth(4);
    top.setTagWidth(1100);
    place(new QLineEdit(tr("Ada"), &top), "txtName", {90, 12, 210, 26},
          tr("&Name|the customer's name"));
    top.setTagSplit(true);
    place(new QCheckBox(tr("Active"), &top), "chkActive", {90, 48, 130, 24});
    auto* level = place(new QProgressBar(&top), "prgLevel", {90, 82, 210, 22});
    level->setValue(40);
    place(new QPushButton(tr("&Move me"), &top), "cmdMove", {330, 12, 130, 30});
    place(new QLabel(tr("Move me steps the button down the form."), &top), "lblHint",
          {12, 130, 440, 24});
    // This runs once every control above has been placed, so that the elastic takes all five as
    // its host controls.
    top.adoptChildren();

    auto* layout = new QVBoxLayout(below());
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(new QLabel(tr("The controls as the form holds them (pixels):"), below()));
    // The table's eight columns match, one for one, the eight values that list() builds for each
    // control.
    listing_ = new QTableWidget(0, 8, below());
    listing_->setObjectName(QStringLiteral("hostListing"));
    listing_->setHorizontalHeaderLabels({tr("Name"), tr("Left"), tr("Top"), tr("Width"),
                                         tr("Height"), tr("Visible"), tr("Tag"), tr("TabStop")});
    listing_->verticalHeader()->hide();
    listing_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listing_->setAlternatingRowColors(true);
    listing_->setTabKeyNavigation(false);
    // The rows are sized from the font, plus 6 pixels, so the listing keeps its spacing whatever
    // the font size.
    listing_->verticalHeader()->setDefaultSectionSize(listing_->fontMetrics().height() + 6);
    listing_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    listing_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(listing_, 1);
    connect(control<QPushButton>(QStringLiteral("cmdMove")), &QPushButton::clicked, this,
            [this] { moveButton(); });
    // Any message the page sends re-lists the controls, so the table follows edits made in the
    // panel as well as moves.
    connect(this, &GalleryPage::message, this, [this] { list(); });
    // This fills the table for the first time, through the same path a form load takes.
    formReloaded();
  }

  void formReloaded() override { list(); }

 private:
  // Steps the button 20 pixels down, back to the top past the form's middle.
  void moveButton() {
    // The button is looked up by name on every click; if no control has that name, the click does
    // nothing.
    QWidget* b = control(QStringLiteral("cmdMove"));
    if (!b) return;
    int next = b->y() + 20;
    // Starting from 12, the clicks give Tops of 32, 52, 72 and 92; from 92 the next step would be
    // 112, which is past 100, so the button wraps back to 12.
    if (next > 100) next = 12;
    b->move(b->x(), next);
    // Moving the widget does not update the panel on its own here, so the panel is refreshed to
    // show the new Top.
    properties().refresh();
    list();
  }

  void list() {
    const QList<QWidget*> all = controls();
    // The row count follows the current control list, and setItem replaces any item a cell already
    // held.
    listing_->setRowCount(static_cast<int>(all.size()));
    int row = 0;
    for (QWidget* w : all) {
      const QString values[] = {w->objectName(),
                                QString::number(w->x()),
                                QString::number(w->y()),
                                QString::number(w->width()),
                                QString::number(w->height()),
                                w->isHidden() ? tr("False") : tr("True"),
                                w->property("Tag").toString(),
                                (w->focusPolicy() & Qt::TabFocus) ? tr("True") : tr("False")};
      for (int column = 0; column < 8; ++column)
        listing_->setItem(row, column, new QTableWidgetItem(values[column]));
      ++row;
    }
  }

  QTableWidget* listing_ = nullptr;
};

}  // namespace

GalleryPage* makeHostControlsPage() {
  return new HostControlsPage;
}

}  // namespace qvocx6::qt::gallery
