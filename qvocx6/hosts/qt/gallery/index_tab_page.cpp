// SPDX-License-Identifier: LGPL-3.0-or-later
// The index tab at work: pages of host controls inside qvIndexTabs of several styles
// and positions, on a form of elastics that follows the window. In the first one, writing
// CurrTab (in the panel, or with the buttons below the form) brings a page into view,
// a click on a tab moves the buttons too, and Style, Position and the other properties
// change live. Each tab has a page of its own: a Caption written with more tabs than
// pages gets a page for each new tab.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "qvocx6/hosts/qt/gallery/gallery_page.h"
#include "qvocx6/qt/index_tab_widget.h"

namespace qvocx6::qt::gallery {

namespace {

// The current tab takes the page's light colour, the others a darker one, in every
// style.
const QColor kFrontTab(0xFF, 0xFF, 0xFF);
const QColor kBackTab(0xC4, 0xCE, 0xDC);

class IndexTabPage : public GalleryPage {
 public:
  IndexTabPage()
      : GalleryPage(tr("Index tab"),
                    tr("qvIndexTab shows one page of contained controls at a time: the "
                       "controls inside it, ordered by their left edges, are the pages of its "
                       "tabs (a tab past the last page shows the last page, so the gallery adds a "
                       "page for each tab you add to Caption). Pick a tab with the buttons, "
                       "click one, or write CurrTab, Caption, Style or Position in the panel."),
                    1, 0) {
    QvElasticWidget& top = form();
    top.setBorderWidth(4);
    top.resize(560, 400);
    // Stacked evenly: the first index tab above, a row of three below.
    auto* lower = place(new QvElasticWidget(&top), "Elastic1", {8, 216, 544, 176});
    lower->setBorderWidth(0);
    lower->setProperty("Appearance", 0);
    auto* tab = place(new QvIndexTabWidget(&top), "Tab1", {8, 8, 544, 200});
    tab->setCaption(tr("&General|F&ields|&About"));
    style(tab);
    const QString pages[] = {tr("General: the first page."), tr("Fields: the second page."),
                             tr("About: the third page.")};
    const char* names[] = {"lblGeneral", "lblFields", "lblAbout"};
    for (int i = 0; i < 3; ++i) page(tab, names[i], 20 + i, pages[i]);
    tab->adoptChildren();

    // Three more strips, each in another style and position, with a page per tab.
    struct Sample {
      const char* name;
      QRect at;
      int style;
      int position;
      QString caption;
    };
    const Sample samples[] = {
        {"Tab2", {0, 0, 176, 176}, 1, 1, tr("&North|&South")},       // rounded, bottom
        {"Tab3", {184, 0, 176, 176}, 2, 2, tr("&One|&Two|Thr&ee")},  // chamfered, left
        {"Tab4", {368, 0, 176, 176}, 5, 3, tr("&Red|&Blue")},        // buttons, right
    };
    for (const Sample& s : samples) {
      auto* t = place(new QvIndexTabWidget(lower), s.name, s.at);
      t->setProperty("Style", s.style);
      t->setProperty("Position", s.position);
      t->setCaption(s.caption);
      style(t);
      const QStringList captions = s.caption.split(QLatin1Char('|'));
      for (qsizetype k = 0; k < captions.size(); ++k) {
        QString text = captions[k];
        text.remove(QLatin1Char('&'));
        page(t, qPrintable(QStringLiteral("%1Page%2").arg(QLatin1String(s.name)).arg(k)),
             40 + static_cast<int>(k), text + tr(" page"));
      }
      t->adoptChildren();
    }
    lower->adoptChildren();
    lower->setProperty("AutoSizeChildren", 1);
    top.adoptChildren();
    top.setProperty("AutoSizeChildren", 3);

    auto* row = new QHBoxLayout(below());
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Current tab of Tab1:"), below()));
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
    // A tab switched by a click (or by the keyboard) moves the buttons too.
    PropertyRelay::watch(tab, "CurrTab", this, [this] { showCurrTab(); });
    formReloaded();
  }

  // The buttons follow CurrTab of the first index tab (none checked past them), and
  // every index tab gets a page for each tab its Caption names.
  void formReloaded() override {
    addMissingPages();
    showCurrTab();
  }

 private:
  static void style(QWidget* tab) {
    setColour(tab, "FrontTabColor", kFrontTab);
    setColour(tab, "BackTabColor", kBackTab);
  }

  static QLabel* page(QWidget* tab, const char* name, int left, const QString& text) {
    auto* label = place(new QLabel(text, tab), name, {left, 40, 200, 100});
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(8);
    return label;
  }

  void showCurrTab() {
    auto* tab = control(QStringLiteral("Tab1"));
    const int n = tab ? tab->property("CurrTab").toInt() : -1;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      buttons_[i]->setEnabled(tab != nullptr);
      buttons_[i]->setAutoExclusive(false);  // lets every button be unchecked
      buttons_[i]->setChecked(static_cast<int>(i) == n);
      buttons_[i]->setAutoExclusive(true);
    }
  }

  void setCurrTab(int i) {
    if (QWidget* tab = control(QStringLiteral("Tab1"))) tab->setProperty("CurrTab", i);
    properties().refresh();
    showCurrTab();
  }

  // A label page, right of the last one (pages go by their left edges), for each tab
  // that has none, named after its caption.
  void addMissingPages() {
    bool added = false;
    for (QWidget* w : controls()) {
      auto* tab = qobject_cast<QvIndexTabWidget*>(w);
      if (!tab) continue;
      const QList<QWidget*> pages = tab->hostedWidgets();
      if (pages.isEmpty()) continue;
      const QStringList captions = tab->caption().split(QLatin1Char('|'));
      int last = 0;
      for (const QWidget* p : pages) last = std::max(last, p->x());
      for (qsizetype k = pages.size(); k < captions.size(); ++k) {
        QString text = captions[k];
        text.remove(QLatin1Char('&'));
        QString name = QStringLiteral("%1Page%2").arg(tab->objectName()).arg(k);
        while (control(name)) name += QLatin1Char('_');
        QLabel* label = page(tab, qPrintable(name), ++last,
                             tr("%1: this tab's own page (CurrTab %2).").arg(text).arg(k));
        label->setProperty(kAddedProperty, true);
        label->show();
        added = true;
      }
      tab->adoptChildren();
    }
    if (added) properties().setControls(controls());
  }

  std::vector<QPushButton*> buttons_;
};

}  // namespace

GalleryPage* makeIndexTabPage() {
  return new IndexTabPage;
}

}  // namespace qvocx6::qt::gallery
