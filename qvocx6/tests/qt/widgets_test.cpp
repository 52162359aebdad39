// SPDX-License-Identifier: LGPL-3.0-or-later
// The component widgets as a Qt program sees them, linked to the Qt module only:
// child widgets laid out and paged, Qt properties and signals reaching the components.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/qt/awk_widget.h"
#include "qvocx6/qt/elastic_widget.h"
#include "qvocx6/qt/index_tab_widget.h"
#include "qvocx6/tests/qt/settle.h"

namespace {

// AutoSizeChildren: even vertical.
constexpr int kEvenVertical = 3;

std::string componentText(QvComponentWidget& w, const char* name) {
  qvocx6::Variant v;
  std::string s;
  if (qvocx6::failed(qvocx6::getByName(w.component(), name, v)) || qvocx6::failed(v.toString(s)))
    return "<unreadable>";
  return s;
}

// A page is shown when it lies in the index tab's window and takes input.
bool shownPage(const QWidget* page) {
  return page->isEnabled() && page->parentWidget()->rect().contains(page->geometry());
}

}  // namespace

class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void elasticLaysOutChildWidgets() {
    QvElasticWidget elastic;
    QVERIFY(elastic.setProperty("AutoSizeChildren", kEvenVertical));
    QCOMPARE(elastic.autoSizeChildren(), kEvenVertical);
    auto* first = new QLineEdit(&elastic);
    auto* second = new QLineEdit(&elastic);
    auto* button = new QPushButton("Go", &elastic);
    elastic.resize(300, 200);
    elastic.show();
    settle(elastic);
    QCOMPARE(elastic.hostedWidgets(), (QList<QWidget*>{first, second, button}));

    const auto check = [&](int width) {
      const QList<QWidget*> children{first, second, button};
      for (int i = 0; i < children.size(); ++i) {
        const QRect g = children[i]->geometry();
        QVERIFY2(g.width() > width * 3 / 4 && g.right() < width, qPrintable(QString::number(i)));
        QCOMPARE(g.height(), children[0]->height());
        if (i > 0) QVERIFY(g.top() > children[i - 1]->geometry().bottom());
      }
    };
    check(300);
    const int before = first->height();
    elastic.resize(400, 320);
    settle(elastic);
    check(400);
    QVERIFY(first->height() > before);

    // A child deleted leaves the layout; the others share the room.
    delete second;
    settle(elastic);
    QCOMPARE(elastic.hostedWidgets(), (QList<QWidget*>{first, button}));
    QVERIFY(first->height() > before * 3 / 2);

    // The widget is the component's window, and stays it when design mode makes the
    // window again: the children stay its direct children (form builders save and
    // load them so).
    QCOMPARE(elastic.componentWindow(), &elastic);
    elastic.setDesignMode(true);
    settle(elastic);
    QCOMPARE(elastic.componentWindow(), &elastic);
    QCOMPARE(first->parentWidget(), &elastic);
    QCOMPARE(elastic.hostedWidgets(), (QList<QWidget*>{first, button}));
    elastic.setDesignMode(false);
    settle(elastic);
    QVERIFY(first->isVisible() && button->isVisible());

    // Stacked children: the hints add up downwards.
    const QSize minimum = elastic.minimumSizeHint();
    QVERIFY(minimum.width() >= button->minimumSizeHint().width());
    QVERIFY(minimum.height() >=
            first->minimumSizeHint().height() + button->minimumSizeHint().height());
    QVERIFY(elastic.sizeHint().height() >=
            first->sizeHint().height() + button->sizeHint().height());
  }

  // An elastic that aligns itself to its parent follows the parent's size, whatever
  // widget the parent is (here a plain QWidget the program made).
  void alignedElasticFollowsItsParent() {
    QWidget window;
    window.resize(400, 300);
    auto* elastic = new QvElasticWidget(&window);
    elastic->setGeometry(0, 0, 100, 60);
    elastic->setAlign(1);  // top
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle(*elastic);
    QCOMPARE(elastic->geometry().width(), 400);
    QCOMPARE(elastic->geometry().top(), 0);
    window.resize(640, 300);
    QTRY_COMPARE(elastic->width(), 640);
    QCOMPARE(elastic->height(), 60);
  }

  void tagsComeFromTheWidgetsTagProperty() {
    // Tag labels are drawn in the room TagWidth keeps left of each child: only the
    // child whose Tag property is set gets one.
    QvElasticWidget elastic;
    elastic.setAutoSizeChildren(kEvenVertical);
    elastic.setTagWidth(1200);
    auto* tagged = new QLineEdit(&elastic);
    tagged->setProperty("Tag", "Name");
    auto* plain = new QLineEdit(&elastic);
    elastic.resize(300, 120);
    elastic.show();
    settle(elastic);
    QVERIFY(tagged->x() > 40);
    const QImage image = elastic.grab().toImage();
    const auto inks = [&](const QWidget* child) {
      const QRect label(4, child->y(), child->x() - 8, child->height());
      const QRgb background = image.pixel(label.topLeft());
      int n = 0;
      for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) n += image.pixel(x, y) != background;
      return n;
    };
    QVERIFY(inks(tagged) > 10);
    QCOMPARE(inks(plain), 0);
  }

  void nestedWidgetsAreHostControls() {
    // An index tab inside an elastic is laid out like any child, and its pages stay its.
    QvElasticWidget elastic;
    elastic.setAutoSizeChildren(kEvenVertical);
    auto* tabs = new QvIndexTabWidget(&elastic);
    auto* edit = new QLineEdit(&elastic);
    auto* page = new QLabel("page", tabs);
    elastic.resize(320, 400);
    elastic.show();
    settle(elastic);
    settle(*tabs);
    QCOMPARE(elastic.hostedWidgets(), (QList<QWidget*>{tabs, edit}));
    QCOMPARE(tabs->hostedWidgets(), QList<QWidget*>{page});
    QCOMPARE(tabs->height(), edit->height());
    QVERIFY(tabs->width() > 240 && tabs->geometry().bottom() < edit->geometry().top());
    QVERIFY(shownPage(page));
  }

  void indexTabPagesSwitchByClickAndCurrTab() {
    QvIndexTabWidget tabs;
    QList<QWidget*> pages;
    for (int i = 0; i < 3; ++i) pages.append(new QLabel(QString("page %1").arg(i), &tabs));
    tabs.resize(360, 240);
    tabs.show();
    settle(tabs);
    QCOMPARE(tabs.hostedWidgets(), pages);
    QCOMPARE(tabs.numTabs(), 3);
    const auto shown = [&](int current) {
      for (int i = 0; i < 3; ++i) QCOMPARE(shownPage(pages[i]), i == current);
    };
    shown(0);

    // By property, with the notify signal.
    QSignalSpy changed(&tabs, &QvIndexTabWidget::currTabChanged);
    QVERIFY(tabs.setProperty("CurrTab", 1));
    settle(tabs);
    QCOMPARE(tabs.currTab(), 1);
    QCOMPARE(changed.count(), 1);
    shown(1);

    // A directly connected receiver cancels the switch to the last tab.
    int switches = 0;
    connect(
        &tabs, &QvIndexTabWidget::Switch, this,
        [&](int* oldTab, int* newTab, int* cancel) {
          ++switches;
          QVERIFY(oldTab && newTab && cancel);
          if (*newTab == 2) *cancel = 1;
        },
        Qt::DirectConnection);
    tabs.setCurrTab(2);
    settle(tabs);
    QCOMPARE(switches, 1);
    QCOMPARE(tabs.currTab(), 1);
    QCOMPARE(changed.count(), 1);  // a cancelled switch changes nothing
    shown(1);

    // By click: the left end of the strip is the first tab.
    const QPoint strip(12, std::max(4, pages[0]->geometry().top() / 2));
    changed.clear();
    QTest::mouseClick(tabs.componentWindow(), Qt::LeftButton, {}, strip);
    settle(tabs);
    QCOMPARE(tabs.currTab(), 0);
    QCOMPARE(changed.count(), 1);  // the component tells of a switch by use
    QCOMPARE(switches, 2);
    shown(0);

    // By mnemonic: "Tab&3" is Alt+3, from anywhere in the window.
    tabs.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tabs));
    QTest::keyClick(pages[0], Qt::Key_3, Qt::AltModifier);
    settle(tabs);
    QCOMPARE(switches, 3);
    QCOMPARE(tabs.currTab(), 0);  // cancelled like any switch to the last tab

    // In design mode no page stays greyed by the run before.
    tabs.setDesignMode(true);
    settle(tabs);
    tabs.setCurrTab(1);
    settle(tabs);
    for (const QWidget* page : pages) QVERIFY(page->isEnabled());

    QVERIFY(tabs.minimumSizeHint().height() > pages[0]->minimumSizeHint().height());
    QVERIFY(tabs.sizeHint().width() >= pages[0]->sizeHint().width());
  }

  void splitterBarsAreAccessible() {
    // An uneven row with Splitter set: a screen reader finds a splitter between each
    // pair of neighbours, before the children themselves.
    QvElasticWidget elastic;
    QVERIFY(elastic.setProperty("AutoSizeChildren", 2));
    QVERIFY(elastic.setProperty("Splitter", true));
    QVERIFY(elastic.setProperty("ChildSpacing", 10));
    QList<QWidget*> edits;
    for (int i = 0; i < 3; ++i) edits.append(new QLineEdit(&elastic));
    elastic.resize(420, 120);
    elastic.show();
    settle(elastic);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&elastic);
    QVERIFY(group);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->childCount(), 5);
    for (int i = 0; i < 2; ++i) {
      QAccessibleInterface* bar = group->child(i);
      QCOMPARE(bar->role(), QAccessible::Splitter);
      const QRect r = bar->rect();
      const QRect left(edits[i]->mapToGlobal(QPoint(0, 0)), edits[i]->size());
      const QRect right(edits[i + 1]->mapToGlobal(QPoint(0, 0)), edits[i + 1]->size());
      QVERIFY2(r.left() >= left.right() && r.right() <= right.left() && r.width() > 0,
               qPrintable(QString("bar %1 at %2..%3").arg(i).arg(r.left()).arg(r.right())));
    }
    // Without Splitter there is nothing to take hold of.
    QVERIFY(elastic.setProperty("Splitter", false));
    QCOMPARE(group->childCount(), 3);
  }

  void qtPropertiesReachTheComponent() {
    QvElasticWidget elastic;
    QSignalSpy changed(&elastic, &QvElasticWidget::captionChanged);
    QVERIFY(elastic.setProperty("Caption", QString("Hello")));
    QCOMPARE(componentText(elastic, "Caption"), std::string("Hello"));
    QCOMPARE(elastic.caption(), QString("Hello"));
    QCOMPARE(elastic.property("Caption").toString(), QString("Hello"));
    QCOMPARE(changed.count(), 1);

    // What Designer and uic see: save order, and what a form stores and shows.
    struct Row {
      const QMetaObject* meta;
      const char* name;
      bool designable, stored, writable;
    };
    const Row rows[] = {
        {&QvElasticWidget::staticMetaObject, "AutoSizeChildren", true, true, true},
        {&QvElasticWidget::staticMetaObject, "_GridInfo", false, true, true},
        {&QvElasticWidget::staticMetaObject, "FreezeElastics", false, false, true},
        {&QvElasticWidget::staticMetaObject, "Template", false, false, true},
        {&QvElasticWidget::staticMetaObject, "Version", false, false, true},
        {&QvElasticWidget::staticMetaObject, "FloodColor", true, true, true},
        {&QvIndexTabWidget::staticMetaObject, "CurrTab", true, true, true},
        {&QvIndexTabWidget::staticMetaObject, "NumTabs", false, false, false},
        {&QvAwkWidget::staticMetaObject, "Action", false, false, true},
        {&QvAwkWidget::staticMetaObject, "FileName", true, true, true},
        {&QvAwkWidget::staticMetaObject, "RN", false, false, false},
    };
    for (const Row& r : rows) {
      const int i = r.meta->indexOfProperty(r.name);
      QVERIFY2(i >= 0, r.name);
      const QMetaProperty p = r.meta->property(i);
      QVERIFY2(p.isDesignable() == r.designable && p.isStored() == r.stored &&
                   p.isWritable() == r.writable && p.hasNotifySignal(),
               r.name);
    }
    const auto before = [](const QMetaObject& m, const char* a, const char* b) {
      return m.indexOfProperty(a) < m.indexOfProperty(b);
    };
    QVERIFY(before(QvElasticWidget::staticMetaObject, "GridRows", "_GridInfo"));
    QVERIFY(before(QvElasticWidget::staticMetaObject, "GridCols", "_GridInfo"));
    QVERIFY(before(QvIndexTabWidget::staticMetaObject, "Caption", "CurrTab"));
    // Font and Enabled are the widget's own, once.
    QCOMPARE(QvElasticWidget::staticMetaObject.indexOfProperty("Font"), -1);
    QCOMPARE(QvElasticWidget::staticMetaObject.indexOfProperty("Enabled"), -1);
    elastic.setEnabled(false);
    qvocx6::Variant enabled;
    QCOMPARE(qvocx6::getByName(elastic.component(), "Enabled", enabled), qvocx6::kOk);
    QVERIFY(!enabled.boolValue());
    QFont font = elastic.font();
    font.setPointSize(21);
    elastic.setFont(font);
    qvocx6::Variant size;
    QCOMPARE(qvocx6::getByName(elastic.component(), "FontSize", size), qvocx6::kOk);
    QCOMPARE(size.r4Value(), 21.0f);
    // Style keeps QWidget's setStyle beside the component's.
    elastic.setStyle(1);
    QCOMPARE(elastic.getStyle(), 1);
  }

  void refusedValuesAreReported() {
    QvElasticWidget elastic;
    QvIndexTabWidget tabs;
    QSignalSpy elasticRefused(&elastic, &QvComponentWidget::propertyRefused);
    QSignalSpy tabsRefused(&tabs, &QvComponentWidget::propertyRefused);
    elastic.setProperty("FloodDirection", 9);
    tabs.setTabCaption(7, "beyond");
    QCOMPARE(elasticRefused.count(), 1);
    QCOMPARE(elasticRefused[0][0].toString(), QString("FloodDirection"));
    QCOMPARE(elasticRefused[0][1].toInt(), 380);
    QCOMPARE(elastic.floodDirection(), 0);
    QCOMPARE(tabsRefused.count(), 1);
    QCOMPARE(tabsRefused[0][0].toString(), QString("TabCaption"));
    QCOMPARE(tabsRefused[0][1].toInt(), 381);
  }

  void scannerScansAFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("alpha 1\nbeta 2\ngamma 3\n");
    file.close();

    QvAwkWidget scanner;
    QCOMPARE(scanner.sizeHint(), QSize(0, 0));
    scanner.setFileName(path);
    QStringList lines;
    QStringList order;
    connect(&scanner, &QvAwkWidget::Begin, this, [&] { order << "Begin"; });
    connect(&scanner, &QvAwkWidget::Scan, this, [&] {
      lines << scanner.l();
      order << "Scan";
    });
    connect(&scanner, &QvAwkWidget::End, this, [&] { order << "End"; });
    scanner.setAction(0);
    QCOMPARE(lines, (QStringList{"alpha 1", "beta 2", "gamma 3"}));
    QCOMPARE(order.first(), QString("Begin"));
    QCOMPARE(order.last(), QString("End"));

    // Variable's value and accept are written through by a direct receiver.
    connect(
        &scanner, &QvAwkWidget::Variable, this,
        [](QString* name, double* value, int* accept) {
          if (*name != "x") return;
          *value = 21;
          *accept = -1;
        },
        Qt::DirectConnection);
    scanner.setL("x*2");
    QCOMPARE(scanner.val(), 42.0);
    QCOMPARE(scanner.error(), 0);

    scanner.setDesignMode(true);
    QVERIFY(!scanner.sizeHint().isEmpty());
  }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
