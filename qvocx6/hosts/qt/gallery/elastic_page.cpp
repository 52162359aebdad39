// SPDX-License-Identifier: LGPL-3.0-or-later
// The elastic container at work: a form that is itself an elastic, scaling three
// elastics with the window. The first holds controls of uneven sizes (an elastic among
// them) under MinChildSize and MaxChildSize: choose its AutoSizeChildren mode below the
// form and see each one lay them out differently. The second is a row with splitters,
// the third a grid whose boundaries are splitters: drag a gap or a boundary.
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalBlocker>

#include "qvocx6/hosts/qt/gallery/gallery_page.h"

namespace qvocx6::qt::gallery {

namespace {

// The size the sample's children are placed for.
constexpr QSize kDesigned(544, 208);

class ElasticPage : public GalleryPage {
 public:
  ElasticPage()
      : GalleryPage(tr("Elastic"),
                    tr("qvElastic lays out the controls placed inside it: side by side or "
                       "stacked, evenly or by their sizes, stretched, in proportion or in a "
                       "grid. This whole form is an elastic of elastics that follows the "
                       "window. Drag a gap of the lower left row or a boundary of the grid "
                       "beside it (Shift+Ctrl+drag in design mode). Tags give the labels beside "
                       "the children; the letter "
                       "after & in a tag is the child's mnemonic (Alt+R, Alt+L)."),
                    1, 0) {
    QvElasticWidget& top = form();
    top.setBorderWidth(4);
    top.resize(560, 400);
    // Stacked evenly: the sample above, a row of two elastics below it.
    auto* lower = place(new QvElasticWidget(&top), "Elastic5", {8, 216, 544, 176});
    lower->setBorderWidth(0);
    lower->setProperty("Appearance", 0);

    // Uneven sizes, an elastic among plain controls, sizes held between 20 and 120
    // pixels: every mode places them differently.
    sample_ = place(new QvElasticWidget(&top), "Elastic1", QRect({8, 8}, kDesigned));
    // Side by side each child also takes the tag column: the sizes leave the first
    // child room at the window's default size.
    sample_->setTagWidth(480);
    sample_->setMinChildSize(300);
    sample_->setMaxChildSize(1800);
    sample_->setFloodPercent(55);
    sample_->setProperty("FloodDirection", 1);
    // A pale flood under dark tag text reads well in either part.
    setColour(sample_, "FloodColor", QColor(0xFF, 0xEE, 0xB0));
    place(new QLineEdit(tr("Ada"), sample_), "txtFirst", {56, 20, 80, 24}, tr("Fi&rst"));
    place(new QLineEdit(tr("Lovelace"), sample_), "txtLast", {220, 20, 70, 24}, tr("&Last"));
    place(new QPushButton(tr("Tall button"), sample_), "cmdTall", {56, 64, 76, 70});
    auto* inner = place(new QvElasticWidget(sample_), "Elastic4", {200, 74, 80, 50});
    inner->setCaption(tr("An elastic"));
    inner->setProperty("CaptionPos", 4);
    place(new QCheckBox(tr("Option"), sample_), "chkOption", {360, 130, 66, 22});
    record();

    // Side by side by their widths, with a splitter in each gap: drag a gap.
    auto* row = place(new QvElasticWidget(lower), "Elastic2", {0, 0, 268, 176});
    // The first child taken in gives or takes the room the others do not.
    place(new QLineEdit(tr("middle"), row), "txtMiddle", {82, 24, 80, 140});
    place(new QLabel(tr("A label"), row), "lblLeft", {8, 24, 70, 140});
    place(new QPushButton(tr("Right"), row), "cmdRight", {166, 24, 90, 140});
    row->setProperty("AutoSizeChildren", 2);
    row->setSplitter(true);

    // A two-by-two grid whose inner boundaries are splitters: drag a boundary (Escape
    // during the drag puts it back).
    auto* grid = place(new QvElasticWidget(lower), "Elastic3", {276, 0, 268, 176});
    place(new QLineEdit(tr("north-west"), grid), "txtNorthWest", {8, 8, 118, 72});
    place(new QLineEdit(tr("north-east"), grid), "txtNorthEast", {136, 8, 118, 72});
    place(new QLineEdit(tr("south-west"), grid), "txtSouthWest", {8, 90, 118, 72});
    place(new QPushButton(tr("south-east"), grid), "cmdSouthEast", {136, 90, 118, 72});
    // The grid is built from the children's edges: a gap wider than 3/2 ChildSpacing
    // would become an empty division of its own, so the spacing takes the 18-pixel
    // gaps into the boundaries (and wider boundaries are easier to aim at).
    grid->setChildSpacing(12);
    grid->adoptChildren();
    grid->setProperty("AutoSizeChildren", 8);
    setGridFlags(grid, {2, 2}, {2, 2});

    sample_->adoptChildren();
    sample_->setProperty("AutoSizeChildren", 3);
    lower->adoptChildren();
    lower->setProperty("AutoSizeChildren", 1);
    top.adoptChildren();
    top.setProperty("AutoSizeChildren", 3);

    auto* line = new QHBoxLayout(below());
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("&AutoSizeChildren of the sample:"), below());
    line->addWidget(label);
    modes_ = new QComboBox(below());
    modes_->setObjectName(QStringLiteral("elasticMode"));
    const QMetaObject& mo = QvElasticWidget::staticMetaObject;
    const QMetaEnum modes = mo.property(mo.indexOfProperty("AutoSizeChildren")).enumerator();
    for (int i = 0; i < modes.keyCount(); ++i)
      modes_->addItem(QString::fromLatin1(modes.key(i)), modes.value(i));
    label->setBuddy(modes_);
    connect(modes_, &QComboBox::currentIndexChanged, this,
            [this](int i) { setMode(modes_->itemData(i).toInt()); });
    line->addWidget(modes_);
    line->addStretch(1);
    PropertyRelay::watch(sample_, "AutoSizeChildren", this, [this] { formReloaded(); });
    formReloaded();
  }

  // The mode list shows the mode the sample has, after a load or an edit in the panel.
  void formReloaded() override {
    sample_ = control<QvElasticWidget>(QStringLiteral("Elastic1"));
    modes_->setEnabled(sample_ != nullptr);
    if (!sample_) return;
    const QSignalBlocker quiet(modes_);
    modes_->setCurrentIndex(modes_->findData(sample_->property("AutoSizeChildren").toInt()));
    // In azNone the places are the person's (moved in design mode or in the panel).
    if (sample_->property("AutoSizeChildren").toInt() == 0) record();
  }

  // A loaded form's places are what each mode starts from.
  void formLoaded() override {
    sample_ = control<QvElasticWidget>(QStringLiteral("Elastic1"));
    record();
    formReloaded();
  }

 private:
  void setMode(int mode) {
    if (!sample_) return;
    // Leaving azNone: the places the person left are the ones to come back to.
    if (sample_->property("AutoSizeChildren").toInt() == 0) record();
    // Each mode starts from the places the form gave the children (and azNone, which
    // places nothing, shows them), not from what the mode before made of them.
    for (const auto& [w, r] : designed_)
      if (w) w->setGeometry(r);
    if (mode == 7) {
      // In proportion to the size the places were given for: the recording is made at
      // that size, and the sample's own size then scales it.
      const QSize now = sample_->size();
      sample_->resize(designedSize_);
      sample_->setProperty("AutoSizeChildren", mode);
      sample_->resize(now);
    } else {
      sample_->setProperty("AutoSizeChildren", mode);
    }
    properties().refresh();
    emit formEdited();
  }

  // The sample's children's places (and its size) that each mode starts from.
  // The size stays with places that did not change: azNone shows the places at any
  // size, and azProportional scales them from the size they were given for.
  void record() {
    QList<std::pair<QPointer<QWidget>, QRect>> now;
    if (sample_)
      for (QWidget* w : sample_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->objectName().isEmpty()) now.append({w, w->geometry()});
    if (now == designed_) return;
    designed_ = now;
    if (sample_) designedSize_ = sample_->size();
  }

  QPointer<QvElasticWidget> sample_;
  QSize designedSize_ = kDesigned;
  QComboBox* modes_ = nullptr;
  QList<std::pair<QPointer<QWidget>, QRect>> designed_;
};

}  // namespace

GalleryPage* makeElasticPage() {
  return new ElasticPage;
}

}  // namespace qvocx6::qt::gallery
