// SPDX-License-Identifier: LGPL-3.0-or-later
// The elastic container at work: host controls inside three qvElastics laid out by
// their AutoSizeChildren modes (tagged fields stacked evenly, a row sized by widths with
// splitters, a grid with splitter boundaries); choose the first one's mode below the
// form, or edit ChildSpacing, TagWidth and the other properties in the panel, and the
// children move at once.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/hosts/qt/gallery/gallery_page.h"

namespace qvocx6::qt::gallery {

namespace {

class ElasticPage : public GalleryPage {
 public:
  ElasticPage()
      : GalleryPage(tr("Elastic"),
                    tr("qvElastic lays out the controls placed inside it: side by side or "
                       "stacked, evenly or by their sizes, stretched, in proportion or in a "
                       "grid. Tags give the labels beside the children; the letter after & in "
                       "a tag is the child's keyboard mnemonic (Alt+R, L, C)."),
                    QSize(470, 330)) {
    QtForm& f = form();
    const Rect at{8, 8, 462, 130};
    FormItem* elastic = f.addComponent("Elastic1", "qvElastic.qvElastic.1", &at);
    if (elastic) {
      putIfSupported(*elastic->object, "TagWidth", Variant::i4(1000));
      f.addPlain("txtFirst", PlainKind::TextBox, {80, 6, 300, 36}, "Ada", "Fi&rst", elastic);
      f.addPlain("txtLast", PlainKind::TextBox, {80, 50, 300, 74}, "Lovelace", "&Last", elastic);
      f.addPlain("txtCity", PlainKind::TextBox, {80, 90, 300, 114}, "London", "&City", elastic);
      putIfSupported(*elastic->object, "AutoSizeChildren", Variant::i2(3));
    }
    // Side by side by their widths, with a splitter in each gap: drag a gap.
    const Rect rowAt{8, 138, 230, 322};
    if (FormItem* row = f.addComponent("Elastic2", "qvElastic.qvElastic.1", &rowAt)) {
      putIfSupported(*row->object, "Splitter", Variant::boolean(true));
      f.addPlain("lblLeft", PlainKind::Label, {8, 8, 70, 170}, "Drag a gap", {}, row);
      f.addPlain("txtMiddle", PlainKind::TextBox, {80, 8, 150, 170}, "middle", {}, row);
      f.addPlain("cmdRight", PlainKind::CommandButton, {160, 8, 214, 170}, "Right", {}, row);
      putIfSupported(*row->object, "AutoSizeChildren", Variant::i2(2));
    }
    // A two-by-two grid whose inner boundaries are splitters: drag a boundary, and
    // Escape during the drag puts it back.
    const Rect gridAt{238, 138, 462, 322};
    if (FormItem* grid = f.addComponent("Elastic3", "qvElastic.qvElastic.1", &gridAt)) {
      f.addPlain("txtNorthWest", PlainKind::TextBox, {8, 8, 100, 80}, "north-west", {}, grid);
      f.addPlain("txtNorthEast", PlainKind::TextBox, {120, 8, 216, 80}, "north-east", {}, grid);
      f.addPlain("txtSouthWest", PlainKind::TextBox, {8, 96, 100, 176}, "south-west", {}, grid);
      f.addPlain("cmdSouthEast", PlainKind::CommandButton, {120, 96, 216, 176}, "south-east", {},
                 grid);
      // The grid is built from the children's edges: a gap wider than 3/2 ChildSpacing
      // becomes an empty division of its own, so a drag would grow that band instead of
      // the neighbour. A spacing of 10 takes these 16- and 20-pixel gaps into the
      // boundaries, and its wider boundaries are easier to aim at.
      putIfSupported(*grid->object, "ChildSpacing", Variant::i2(10));
      putIfSupported(*grid->object, "AutoSizeChildren", Variant::i2(8));
      markSplitters(*grid->object);
    }
    auto* row = new QHBoxLayout(below());
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(new QLabel(tr("AutoSizeChildren:"), below()));
    modes_ = new QComboBox(below());
    modes_->setObjectName(QStringLiteral("elasticMode"));
    modes_->addItems({"azNone", "azEvenHorz", "azUnevenHorz", "azEvenVert", "azUnevenVert",
                      "azElastHorz", "azElastVert", "azProportional", "azGrid"});
    connect(modes_, &QComboBox::currentIndexChanged, this, [this](int mode) {
      if (DispatchPtr e = form().object("Elastic1")) {
        putIfSupported(*e, "AutoSizeChildren", Variant::i2(static_cast<std::int16_t>(mode)));
        properties().refresh();
      }
    });
    row->addWidget(modes_);
    row->addStretch(1);
    row->setAlignment(Qt::AlignTop);  // under the form, not in the middle of the room
    formReloaded();
  }

  // The mode list shows the mode the elastic has, after a load or an edit in the panel.
  void formReloaded() override {
    Variant mode;
    DispatchPtr e = form().object("Elastic1");
    std::int32_t n = -1;
    if (e && succeeded(getByName(*e, "AutoSizeChildren", mode)) && succeeded(mode.toInt32(n))) {
      const QSignalBlocker quiet(modes_);
      modes_->setCurrentIndex(n);
    }
    modes_->setEnabled(e != nullptr);
  }

 private:
  QComboBox* modes_ = nullptr;

  // Every grid division becomes a splitter: in the grid text each entry's flag byte
  // follows its ':' and gains 2 for a splitter.
  static void markSplitters(Dispatch& grid) {
    Variant text;
    if (failed(getByName(grid, "_GridInfo", text))) return;
    std::string info = text.strValue();
    for (std::size_t i = 0; i + 1 < info.size(); ++i)
      if (info[i] == ':') info[i + 1] = static_cast<char>(info[i + 1] | 2);
    putIfSupported(grid, "_GridInfo", Variant(info));
  }
};

}  // namespace

GalleryPage* makeElasticPage() {
  return new ElasticPage;
}

}  // namespace qvocx6::qt::gallery
