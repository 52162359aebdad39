// SPDX-License-Identifier: LGPL-3.0-or-later
// The index tab at work: pages of host controls inside qvIndexTabs of several styles
// and positions. In the first one, writing CurrTab (in the panel, or with the buttons
// below the form) brings a page into view, and Style, Position and the other
// properties change live. Each tab has a page of its own: a Caption written with more
// tabs than pages gets a page for each new tab.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/hosts/qt/gallery/gallery_page.h"

namespace qvocx6::qt::gallery {

namespace {

class IndexTabPage : public GalleryPage {
 public:
  IndexTabPage()
      : GalleryPage(tr("Index tab"),
                    tr("qvIndexTab shows one page of contained controls at a time: the "
                       "controls inside it, ordered by their left edges, are the pages of its "
                       "tabs (a tab past the last page shows the last page, so the gallery adds a "
                       "page for each tab you add to Caption). Pick a tab with the buttons or "
                       "write CurrTab, Caption, Style or Position in the panel."),
                    QSize(470, 330)) {
    QtForm& f = form();
    const Rect at{8, 8, 462, 160};
    FormItem* tab = f.addComponent("Tab1", "qvIndexTab.qvIndexTab.1", &at);
    if (tab) {
      putText(*tab->object, "Caption", "&General|F&ields|&About");
      f.addPlain("lblGeneral", PlainKind::Label, {20, 40, 440, 140},
                 tr("General: the first page.").toStdString(), {}, tab);
      f.addPlain("lblFields", PlainKind::Label, {21, 40, 440, 140},
                 tr("Fields: the second page.").toStdString(), {}, tab);
      f.addPlain("lblAbout", PlainKind::Label, {22, 40, 440, 140},
                 tr("About: the third page.").toStdString(), {}, tab);
    }
    // Three more strips, each in another style and position, with a page per tab.
    struct Sample {
      const char* name;
      Rect at;
      std::int16_t style;
      std::int16_t position;
      const char* caption;
    };
    const Sample samples[] = {
        {"Tab2", {8, 168, 158, 322}, 1, 1, "&North|&South"},       // rounded, bottom
        {"Tab3", {162, 168, 312, 322}, 2, 2, "&One|&Two|Thr&ee"},  // chamfered, left
        {"Tab4", {316, 168, 462, 322}, 5, 3, "&Red|&Blue"},        // buttons, right
    };
    for (const Sample& s : samples) {
      FormItem* t = f.addComponent(s.name, "qvIndexTab.qvIndexTab.1", &s.at);
      if (!t) continue;
      putIfSupported(*t->object, "Style", Variant::i2(s.style));
      putIfSupported(*t->object, "Position", Variant::i2(s.position));
      putText(*t->object, "Caption", s.caption);
      std::string captions(s.caption);
      int page = 0;
      for (std::size_t from = 0; from <= captions.size(); ++page) {
        std::size_t bar = captions.find('|', from);
        if (bar == std::string::npos) bar = captions.size();
        std::string text = captions.substr(from, bar - from);
        std::erase(text, '&');
        const Rect inside{40 + page, 20, 110, 130};
        f.addPlain(std::string(s.name) + "Page" + std::to_string(page), PlainKind::Label, inside,
                   text + tr(" page").toStdString(), {}, t);
        from = bar + 1;
      }
    }
    auto* row = new QHBoxLayout(below());
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(new QLabel(tr("Current tab:"), below()));
    for (int i = 0; i < 3; ++i) {
      auto* b = new QPushButton(QString::number(i), below());
      b->setObjectName(QStringLiteral("tab%1").arg(i));
      b->setCheckable(true);
      b->setAutoExclusive(true);
      connect(b, &QPushButton::clicked, this, [this, i] { setCurrTab(i); });
      row->addWidget(b);
      buttons_.push_back(b);
    }
    row->addStretch(1);
    row->setAlignment(Qt::AlignTop);  // under the form, not in the middle of the room
    formReloaded();
  }

  // The buttons follow CurrTab of the first index tab (none checked past them), and
  // every index tab gets a page for each tab its Caption names. Called once a load is
  // complete, never while one adds its controls.
  void formReloaded() override {
    DispatchPtr tab = form().object("Tab1");
    Variant current;
    std::int32_t n = -1;
    if (tab && succeeded(getByName(*tab, "CurrTab", current))) (void)current.toInt32(n);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      buttons_[i]->setEnabled(tab != nullptr);
      buttons_[i]->setAutoExclusive(false);  // lets every button be unchecked
      buttons_[i]->setChecked(static_cast<std::int32_t>(i) == n);
      buttons_[i]->setAutoExclusive(true);
    }
    addMissingPages();
  }

 private:
  static void putText(Dispatch& d, const char* name, const std::string& text) {
    putIfSupported(d, name, Variant(text));
  }

  void setCurrTab(int i) {
    DispatchPtr tab = form().object("Tab1");
    if (!tab) return;
    putIfSupported(*tab, "CurrTab", Variant::i2(static_cast<std::int16_t>(i)));
    properties().refresh();
  }

  // A label page, right of the last one (pages go by their left edges), for each tab
  // that has none, named after its caption.
  void addMissingPages() {
    QtForm& f = form();
    std::vector<FormItem*> tabs;
    for (const auto& item : f.items())
      if (item->className == "qvIndexTab.qvIndexTab.1") tabs.push_back(item.get());
    for (FormItem* tab : tabs) {
      std::vector<const FormItem*> pages;
      for (const auto& item : f.items())
        if (item->container == tab) pages.push_back(item.get());
      Variant caption;
      if (pages.empty() || failed(getByName(*tab->object, "Caption", caption))) continue;
      const QStringList captions = QString::fromStdString(caption.strValue()).split('|');
      // Pages wait beside the control in page order, so the last is the rightmost.
      Rect last = f.itemRect(*pages.front());
      for (const FormItem* p : pages)
        if (f.itemRect(*p).left > last.left) last = f.itemRect(*p);
      for (qsizetype k = static_cast<qsizetype>(pages.size()); k < captions.size(); ++k) {
        QString text = captions[k];
        text.remove('&');
        ++last.left;
        ++last.right;
        std::string name = tab->name + "Page" + std::to_string(k);
        while (f.item(name)) name += "_";
        f.addPlain(name, PlainKind::Label, last,
                   tr("%1: this tab's own page (CurrTab %2).").arg(text).arg(k).toStdString(), {},
                   tab);
      }
    }
  }

  std::vector<QPushButton*> buttons_;
};

}  // namespace

GalleryPage* makeIndexTabPage() {
  return new IndexTabPage;
}

}  // namespace qvocx6::qt::gallery
