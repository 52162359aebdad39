// SPDX-License-Identifier: LGPL-3.0-or-later
// Plain host controls with the extended properties the components read and write by
// name: edit Left, Top, Width, Height, Visible, Tag or TabStop in the panel and the
// control follows; the button moves itself through its Move method.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/hosts/qt/gallery/gallery_page.h"

namespace qvocx6::qt::gallery {

namespace {

class HostControlsPage : public GalleryPage {
 public:
  HostControlsPage()
      : GalleryPage(tr("Host controls"),
                    tr("The host's own controls as the components see them: each has the "
                       "extended properties Left, Top, Width and Height (in twips), Visible, "
                       "Tag and TabStop, and the methods Move and SetFocus. Select a control "
                       "in design mode or pick it in the list, then edit its properties."),
                    QSize(470, 150)) {
    QtForm& f = form();
    f.addPlain("lblName", PlainKind::Label, {12, 14, 84, 34}, tr("Name:").toStdString(),
               "&Name|the customer's name");
    f.addPlain("txtName", PlainKind::TextBox, {90, 10, 300, 34}, tr("Ada").toStdString());
    f.addPlain("chkActive", PlainKind::CheckBox, {90, 44, 220, 68}, tr("Active").toStdString());
    f.addPlain("prgLevel", PlainKind::ProgressBar, {90, 78, 300, 98}, {});
    f.addPlain("cmdMove", PlainKind::CommandButton, {320, 10, 450, 38},
               tr("&Move me").toStdString());
    f.addPlain("lblHint", PlainKind::Label, {12, 112, 460, 140},
               tr("Move me steps the button down through its Move method.").toStdString());
    if (DispatchPtr bar = f.object("prgLevel")) putIfSupported(*bar, "Value", Variant::i4(40));
    auto* layout = new QVBoxLayout(below());
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(new QLabel(tr("The controls as a component reads them by name:"), below()));
    listing_ = new QTableWidget(0, 8, below());
    listing_->setObjectName(QStringLiteral("hostListing"));
    listing_->setHorizontalHeaderLabels(
        {tr("Name"), tr("Left"), tr("Top"), tr("Width"), tr("Height"), tr("Visible"), tr("Tag"),
         tr("TabStop")});
    listing_->verticalHeader()->hide();
    listing_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listing_->setAlternatingRowColors(true);
    listing_->verticalHeader()->setDefaultSectionSize(listing_->fontMetrics().height() + 6);
    listing_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    listing_->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Interactive);
    listing_->setColumnWidth(6, 150);
    listing_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(listing_, 1);
    connect(&f, &QtForm::itemsChanged, this, [this] { formReloaded(); });
    connect(this, &GalleryPage::message, this, [this] { list(); });
    formReloaded();
  }

  void formReloaded() override {
    list();
    FormItem* b = form().item("cmdMove");
    if (!b || b->widget->property("wired").toBool()) return;
    b->widget->setProperty("wired", true);
    connect(qobject_cast<QPushButton*>(b->widget.data()), &QPushButton::clicked, this,
            [this] { moveButton(); });
  }

 private:
  // Steps the button 300 twips down through Move, back to the top past the form.
  void moveButton() {
    DispatchPtr b = form().object("cmdMove");
    if (!b) return;
    Variant l, t;
    if (failed(getByName(*b, "Left", l)) || failed(getByName(*b, "Top", t))) return;
    float next = t.r4Value() + 300;
    if (next > 1500) next = 150;
    Variant args[] = {l, Variant::r4(next)};
    callIfSupported(*b, "Move", args);
    properties().refresh();
    list();
  }

  // Every control's extended properties, read by name as the components read them.
  void list() {
    if (!listing_) return;
    const char* const names[] = {"Name", "Left", "Top", "Width", "Height", "Visible", "Tag",
                                 "TabStop"};
    listing_->setRowCount(static_cast<int>(form().items().size()));
    int row = 0;
    for (const auto& item : form().items()) {
      for (int column = 0; column < 8; ++column) {
        Variant v;
        if (failed(getByName(*item->object, names[column], v))) v = Variant();  // shown empty
        listing_->setItem(row, column, new QTableWidgetItem(variantText(v)));
      }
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
