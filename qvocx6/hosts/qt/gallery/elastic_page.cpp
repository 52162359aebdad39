// The elastic container at work: host controls inside a qvElastic laid out by its
// AutoSizeChildren mode; choose a mode below the form, or edit ChildSpacing, TagWidth
// and the other properties in the panel, and the children move at once.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "gallery_page.h"

namespace qvocx6::qt::gallery {

namespace {

class ElasticPage : public GalleryPage {
 public:
  ElasticPage()
      : GalleryPage(tr("Elastic"),
                    tr("qvElastic lays out the controls placed inside it: side by side or "
                       "stacked, evenly or by their sizes, stretched, in proportion or in a "
                       "grid. Tags such as &First give the labels beside the children and "
                       "their keyboard mnemonics."),
                    QSize(470, 200)) {
    QtForm& f = form();
    const Rect at{8, 8, 462, 192};
    FormItem* elastic = f.addComponent("Elastic1", "qvElastic.qvElastic.1", &at);
    if (elastic) {
      put(*elastic->object, "TagWidth", Variant::i4(1000));
      f.addPlain("txtFirst", PlainKind::TextBox, {80, 10, 300, 34}, "Ada", "&First", elastic);
      f.addPlain("txtLast", PlainKind::TextBox, {80, 50, 300, 74}, "Lovelace", "&Last",
                 elastic);
      f.addPlain("txtCity", PlainKind::TextBox, {80, 90, 300, 114}, "London", "&City",
                 elastic);
      put(*elastic->object, "AutoSizeChildren", Variant::i2(3));
    }
    auto* row = new QHBoxLayout(below());
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(new QLabel(tr("AutoSizeChildren:"), below()));
    auto* modes = new QComboBox(below());
    modes->setObjectName(QStringLiteral("elasticMode"));
    modes->addItems({"azNone", "azEvenHorz", "azUnevenHorz", "azEvenVert", "azUnevenVert",
                     "azElastHorz", "azElastVert", "azProportional", "azGrid"});
    modes->setCurrentIndex(3);
    connect(modes, &QComboBox::currentIndexChanged, this, [this](int mode) {
      if (DispatchPtr e = form().object("Elastic1")) {
        put(*e, "AutoSizeChildren", Variant::i2(static_cast<std::int16_t>(mode)));
        properties().refresh();
      }
    });
    row->addWidget(modes);
    row->addStretch(1);
  }

 private:
  static void put(Dispatch& d, const char* name, Variant v) {
    DispId id = 0;
    if (d.getIdOfName(name, id) == kOk)
      d.invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&v, 1), nullptr);
  }
};

}  // namespace

GalleryPage* makeElasticPage() {
  return new ElasticPage;
}

}  // namespace qvocx6::qt::gallery
