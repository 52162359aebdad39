// The index tab at work: three pages of host controls inside a qvIndexTab; writing
// CurrTab (in the panel, or with the buttons below the form) brings a page into view,
// and Style, Position and the other properties change live.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "gallery_page.h"

namespace qvocx6::qt::gallery {

namespace {

class IndexTabPage : public GalleryPage {
 public:
  IndexTabPage()
      : GalleryPage(tr("Index tab"),
                    tr("qvIndexTab shows one page of contained controls at a time: the "
                       "controls inside it, ordered by their left edges, are the pages of its "
                       "tabs. Pick a tab with the buttons or write CurrTab, Style or Position "
                       "in the panel."),
                    QSize(470, 200)) {
    QtForm& f = form();
    const Rect at{8, 8, 462, 192};
    FormItem* tab = f.addComponent("Tab1", "qvIndexTab.qvIndexTab.1", &at);
    if (tab) {
      putText(*tab->object, "Caption", "&General|&Fields|&About");
      f.addPlain("lblGeneral", PlainKind::Label, {20, 40, 440, 180},
                 tr("General: the first page.").toStdString(), {}, tab);
      f.addPlain("lblFields", PlainKind::Label, {21, 40, 440, 180},
                 tr("Fields: the second page.").toStdString(), {}, tab);
      f.addPlain("lblAbout", PlainKind::Label, {22, 40, 440, 180},
                 tr("About: the third page.").toStdString(), {}, tab);
    }
    auto* row = new QHBoxLayout(below());
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(new QLabel(tr("Current tab:"), below()));
    for (int i = 0; i < 3; ++i) {
      auto* b = new QPushButton(QString::number(i), below());
      b->setObjectName(QStringLiteral("tab%1").arg(i));
      connect(b, &QPushButton::clicked, this, [this, i] { setCurrTab(i); });
      row->addWidget(b);
    }
    row->addStretch(1);
  }

 private:
  static void putText(Dispatch& d, const char* name, const std::string& text) {
    DispId id = 0;
    Variant v(text);
    if (d.getIdOfName(name, id) == kOk)
      d.invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&v, 1), nullptr);
  }

  void setCurrTab(int i) {
    DispatchPtr tab = form().object("Tab1");
    if (!tab) return;
    DispId id = 0;
    Variant v = Variant::i2(static_cast<std::int16_t>(i));
    if (tab->getIdOfName("CurrTab", id) == kOk)
      tab->invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&v, 1), nullptr);
    properties().refresh();
  }
};

}  // namespace

GalleryPage* makeIndexTabPage() {
  return new IndexTabPage;
}

}  // namespace qvocx6::qt::gallery
