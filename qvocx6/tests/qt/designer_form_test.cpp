// SPDX-License-Identifier: LGPL-3.0-or-later
// A form made for Qt Designer, compiled by uic and loaded by QUiLoader through the
// Designer plugin: the same widgets, properties and layout either way. The index tab
// as Designer's multi-page container, and design clicks on its tabs.
#include <QBuffer>
#include <QSignalSpy>
#include <QFile>
#include <QLineEdit>
#include <QUiLoader>
#include <QtTest>

#include "index_tab_container.h"
#include "qvocx6/qt/elastic_widget.h"
#include "qvocx6/qt/index_tab_widget.h"
#include "qvocx6/tests/qt/settle.h"
#include "ui_designer_form.h"

using qvocx6::designer::IndexTabContainer;

namespace {

QStringList names(const QList<QWidget*>& widgets) {
  QStringList out;
  for (const QWidget* w : widgets) out.append(w->objectName());
  return out;
}

// What the form shows: each component's class, properties and children's places.
struct FormState {
  QStringList classes;
  QString elasticCaption;
  int autoSize = -1;
  QString tabCaption;
  int currTab = -2;
  QStringList elasticChildren;
  QStringList pages;
  QList<QRect> childGeometry;
  QList<bool> pageEnabled;
  // Named values: the elastic's FloodDirection and the index tab's Position; host
  // colours: the elastic's BackColor and FloodColor, the index tab's FrontTabColor.
  QList<int> enums;
  QList<uint> colors;
};

FormState stateOf(QWidget& form) {
  FormState s;
  auto* elastic = form.findChild<QvElasticWidget*>("elastic");
  auto* tab = form.findChild<QvIndexTabWidget*>("indexTab");
  if (!elastic || !tab) return s;
  s.classes = {elastic->metaObject()->className(), tab->metaObject()->className()};
  s.elasticCaption = elastic->caption();
  s.autoSize = elastic->autoSizeChildren();
  s.tabCaption = tab->caption();
  s.currTab = tab->currTab();
  s.elasticChildren = names(elastic->hostedWidgets());
  s.pages = names(tab->hostedWidgets());
  for (QWidget* w : elastic->hostedWidgets() + tab->hostedWidgets()) {
    s.childGeometry.append(w->geometry());
    // Children stay the components' direct children, as Designer saves them.
    s.childGeometry.append(QRect(QPoint(), w->parentWidget()->size()));
  }
  for (QWidget* w : tab->hostedWidgets()) s.pageEnabled.append(w->isEnabled());
  s.enums = {elastic->floodDirection(), tab->position()};
  s.colors = {elastic->backColorHost(), elastic->floodColorHost(), tab->frontTabColorHost()};
  return s;
}

}  // namespace

class DesignerFormTest : public QObject {
  Q_OBJECT

 private slots:
  void uicAndUiLoaderGiveTheSameForm() {
    QWidget compiled;
    Ui::DesignerForm ui;
    ui.setupUi(&compiled);
    compiled.show();
    settle(compiled);

    QUiLoader loader;
    loader.addPluginPath(QStringLiteral(QVOCX6_DESIGNER_PLUGIN_DIR));
    for (const char* name : {"QvElasticWidget", "QvIndexTabWidget", "QvAwkWidget"})
      QVERIFY2(loader.availableWidgets().contains(QLatin1String(name)), name);
    QFile file(QStringLiteral(QVOCX6_DESIGNER_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> loaded(loader.load(&file));
    QVERIFY2(loaded, qPrintable(loader.errorString()));
    loaded->show();
    settle(*loaded);

    const FormState a = stateOf(compiled);
    const FormState b = stateOf(*loaded);
    QCOMPARE(a.classes, (QStringList{"QvElasticWidget", "QvIndexTabWidget"}));
    QCOMPARE(a.elasticChildren, (QStringList{"nameEdit", "streetEdit", "cityEdit"}));
    QCOMPARE(a.pages, (QStringList{"generalPage", "fieldsPage", "outputPage"}));
    QCOMPARE(a.elasticCaption, QString("Address"));
    QCOMPARE(a.autoSize, 3);
    // The caption was set before CurrTab (not translatable), so the second tab is current.
    QCOMPARE(a.currTab, 1);
    QCOMPARE(a.pageEnabled, (QList<bool>{false, true, false}));
    // The elastic laid its line edits out (even vertical: the full width, stacked).
    for (QWidget* edit : ui.elastic->hostedWidgets()) QVERIFY(edit->width() > 250);
    QVERIFY(ui.streetEdit->y() > ui.nameEdit->geometry().bottom());

    QCOMPARE(b.classes, a.classes);
    QCOMPARE(b.elasticCaption, a.elasticCaption);
    QCOMPARE(b.autoSize, a.autoSize);
    QCOMPARE(b.tabCaption, a.tabCaption);
    QCOMPARE(b.currTab, a.currTab);
    QCOMPARE(b.elasticChildren, a.elasticChildren);
    QCOMPARE(b.pages, a.pages);
    QCOMPARE(b.childGeometry, a.childGeometry);
    QCOMPARE(b.pageEnabled, a.pageEnabled);

    // Values set by name: enumerations, a system colour (over the colour before it)
    // and plain colours (one whose NoSystemColor follows it).
    QCOMPARE(a.enums, (QList<int>{QvElasticWidget::fdRight, QvIndexTabWidget::tpBottom}));
    QCOMPARE(a.colors, (QList<uint>{0x001E140Au, 0x8000000Du, 0x00332211u}));
    QCOMPARE(b.enums, a.enums);
    QCOMPARE(b.colors, a.colors);
  }

  void draggedGridSurvivesAUiFile() {
    // A grid whose column boundary was dragged at design time keeps it through a .ui
    // file: its _GridInfo (which holds control characters) is text XML can carry.
    QvElasticWidget source;
    source.setAutoSizeChildren(8);  // grid
    source.setGridRows(2);
    source.setGridCols(2);
    auto* cell = new QLineEdit(&source);
    source.resize(400, 240);
    source.setDesignMode(true);
    source.show();
    settle(source);
    const QString before = source._gridInfo();
    const int width = cell->width();
    const auto send = [&](QEvent::Type type, int x, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
      QMouseEvent e(type, QPointF(x, 60), source.mapToGlobal(QPointF(x, 60)), button, buttons,
                    Qt::ShiftModifier | Qt::ControlModifier);
      QApplication::sendEvent(&source, &e);
    };
    // The component tells of the drag itself; Designer records the change from it.
    QSignalSpy told(&source, &QvElasticWidget::_gridInfoChanged);
    send(QEvent::MouseButtonPress, 200, Qt::LeftButton, Qt::LeftButton);
    for (int x = 190; x >= 140; x -= 10) send(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 140, Qt::LeftButton, Qt::NoButton);
    settle(source);
    const QString dragged = source._gridInfo();
    QVERIFY(dragged != before);
    QCOMPARE(told.count(), 1);
    QVERIFY(cell->width() < width);
    for (const QChar c : dragged) QVERIFY2(c >= QChar(0x20), qPrintable(dragged));

    const QString ui =
        QStringLiteral(
            "<ui version=\"4.0\"><widget class=\"QvElasticWidget\" name=\"grid\">"
            "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width>"
            "<height>240</height></rect></property>"
            "<property name=\"AutoSizeChildren\"><number>8</number></property>"
            "<property name=\"GridRows\"><number>2</number></property>"
            "<property name=\"GridCols\"><number>2</number></property>"
            "<property name=\"_GridInfo\"><string notr=\"true\">%1</string></property>"
            "<widget class=\"QLineEdit\" name=\"cell\"/></widget></ui>")
            .arg(dragged.toHtmlEscaped());
    QByteArray bytes = ui.toUtf8();
    QBuffer buffer(&bytes);
    QUiLoader loader;
    loader.addPluginPath(QStringLiteral(QVOCX6_DESIGNER_PLUGIN_DIR));
    std::unique_ptr<QWidget> loaded(loader.load(&buffer));
    auto* grid = qobject_cast<QvElasticWidget*>(loaded.get());
    QVERIFY2(grid, qPrintable(loader.errorString()));
    grid->show();
    settle(*grid);
    QCOMPARE(grid->_gridInfo(), dragged);
    QCOMPARE(grid->hostedWidgets().value(0)->width(), cell->width());
  }

  void indexTabIsAMultiPageContainer() {
    QvIndexTabWidget tab;
    tab.setCaption("A|B");
    tab.resize(320, 200);
    tab.show();
    IndexTabContainer pages(&tab);
    QList<QWidget*> made;
    const auto page = [&](const char* name) {
      auto* w = new QWidget;
      w->setObjectName(name);
      made.append(w);
      return w;
    };

    // Pages the caption has tabs for take them; a page beyond them gets a tab of its own,
    // at its place.
    pages.addWidget(page("a"));
    pages.addWidget(page("b"));
    QCOMPARE(tab.caption(), QString("A|B"));
    pages.insertWidget(1, page("new"));
    QCOMPARE(tab.caption(), QString("A|Tab 3|B"));
    QCOMPARE(pages.count(), 3);
    QCOMPARE(names(tab.hostedWidgets()), (QStringList{"a", "new", "b"}));
    QCOMPARE(pages.widget(1)->objectName(), QString("new"));
    QCOMPARE(pages.widget(3), nullptr);
    // Designer adds the pages of a form it loads after they were made children: a page
    // added again keeps its one tab.
    pages.addWidget(pages.widget(2));
    QCOMPARE(pages.count(), 3);
    QCOMPARE(tab.caption(), QString("A|Tab 3|B"));

    // The current page is CurrTab.
    pages.setCurrentIndex(2);
    settle(tab);
    QCOMPARE(tab.currTab(), 2);
    QCOMPARE(pages.currentIndex(), 2);
    QVERIFY(pages.widget(2)->isEnabled() && !pages.widget(0)->isEnabled());

    // Moving a page moves its tab; the current page stays current.
    pages.move(2, 0);
    QCOMPARE(names(tab.hostedWidgets()), (QStringList{"b", "a", "new"}));
    QCOMPARE(tab.caption(), QString("B|A|Tab 3"));
    QCOMPARE(pages.currentIndex(), 0);

    // Removing a page removes its tab and hands the page back, hidden and unparented.
    pages.setCurrentIndex(2);
    QWidget* removed = pages.widget(1);
    pages.remove(1);
    QCOMPARE(removed->parentWidget(), nullptr);
    QVERIFY(removed->isHidden());
    QCOMPARE(names(tab.hostedWidgets()), (QStringList{"b", "new"}));
    QCOMPARE(tab.caption(), QString("B|Tab 3"));
    QCOMPARE(pages.currentIndex(), 1);
    QCOMPARE(pages.widget(1)->objectName(), QString("new"));
    settle(tab);
    QVERIFY(pages.widget(1)->isEnabled() && !pages.widget(0)->isEnabled());
    delete removed;
  }

  void designClicksOnTabsSwitchThem() {
    // In design mode a click on a tab switches to it, each time: the click guard that
    // keeps one click from being handled twice compares the events' times.
    QvIndexTabWidget tab;
    tab.setCaption("A|B|C");
    for (int i = 0; i < 3; ++i) new QWidget(&tab);
    tab.resize(360, 200);
    tab.setDesignMode(true);
    tab.show();
    settle(tab);
    const int stripY = std::max(4, tab.clientTop() / 2);
    const int step = tab.width() / 8;
    for (const int expected : {1, 2, 0}) {
      const auto before = tab.currTab();
      for (int x = 6; x < tab.width() && tab.currTab() == before; x += step) {
        QTest::mouseClick(&tab, Qt::LeftButton, {}, QPoint(x, stripY), 350);
        settle(tab);
        if (tab.currTab() != before) break;
      }
      QVERIFY2(tab.currTab() != before, qPrintable(QString::number(expected)));
    }
  }
};

QTEST_MAIN(DesignerFormTest)
#include "designer_form_test.moc"
