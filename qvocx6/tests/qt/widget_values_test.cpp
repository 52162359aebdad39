// SPDX-License-Identifier: LGPL-3.0-or-later
// The component widgets' enumerations, colours and pictures as Qt values: what a form
// editor offers and stores, and what reaches the component. The widget's font follows
// the font the component gives itself.
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/base/picture.h"
#include "qvocx6/qt/awk_widget.h"
#include "qvocx6/qt/elastic_widget.h"
#include "qvocx6/qt/index_tab_widget.h"
#include "qvocx6/tests/qt/settle.h"

namespace {

qvocx6::PicturePtr componentPicture(QvComponentWidget& w, const char* name) {
  qvocx6::Variant v;
  if (qvocx6::failed(qvocx6::getByName(w.component(), name, v))) return nullptr;
  return std::dynamic_pointer_cast<qvocx6::Picture>(v.objectValue());
}

// A small opaque image whose every pixel differs.
QImage pattern() {
  QImage image(5, 3, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(40 * x, 80 * y, 200 - x - y));
  return image;
}

// The component's font as it reports it: face, points, bold.
struct FontSeen {
  std::string name;
  double points = 0;
  bool bold = false;
};
FontSeen componentFont(QvComponentWidget& w) {
  FontSeen out;
  qvocx6::Variant v;
  if (qvocx6::succeeded(qvocx6::getByName(w.component(), "FontName", v))) out.name = v.strValue();
  if (qvocx6::succeeded(qvocx6::getByName(w.component(), "FontSize", v))) out.points = v.r4Value();
  if (qvocx6::succeeded(qvocx6::getByName(w.component(), "FontBold", v))) out.bold = v.boolValue();
  return out;
}

std::vector<std::unique_ptr<QvComponentWidget>> everyWidget() {
  std::vector<std::unique_ptr<QvComponentWidget>> out;
  out.push_back(std::make_unique<QvElasticWidget>());
  out.push_back(std::make_unique<QvIndexTabWidget>());
  out.push_back(std::make_unique<QvAwkWidget>());
  return out;
}

}  // namespace

class WidgetValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void enumeratedPropertiesTakeEveryMemberByName() {
    // Each member an enumeration names is a value the component accepts and reports
    // back: a name whose number the component refuses (or takes as another) fails.
    for (const auto& w : everyWidget()) {
      QSignalSpy refused(w.get(), &QvComponentWidget::propertyRefused);
      const QMetaObject* mo = w->metaObject();
      int enumerated = 0;
      for (int i = QvComponentWidget::staticMetaObject.propertyCount(); i < mo->propertyCount();
           ++i) {
        const QMetaProperty p = mo->property(i);
        if (!p.isEnumType() || !p.isWritable()) continue;
        if (QByteArray(p.enumerator().name()) == "SystemColor") continue;  // below
        ++enumerated;
        const QMetaEnum e = p.enumerator();
        for (int k = e.keyCount() - 1; k >= 0; --k) {
          QVERIFY2(w->setProperty(p.name(), QString::fromLatin1(e.key(k))),
                   qPrintable(QString("%1.%2 = %3").arg(mo->className(), p.name(), e.key(k))));
          QCOMPARE(p.read(w.get()).toInt(), e.value(k));
        }
      }
      QVERIFY2(enumerated >= 2, mo->className());
      QCOMPARE(refused.count(), 0);
    }
    // The names are the enumerations' own, in the class's scope.
    QvElasticWidget elastic;
    const QMetaProperty autoSize =
        elastic.metaObject()->property(elastic.metaObject()->indexOfProperty("AutoSizeChildren"));
    QCOMPARE(autoSize.enumerator().valueToKey(8), "azGrid");
    QCOMPARE(autoSize.enumerator().scope(), "QvElasticWidget");
    elastic.setAutoSizeChildren(QvElasticWidget::azGrid);
    QCOMPARE(elastic.autoSizeChildren(), QvElasticWidget::azGrid);
    QvAwkWidget awk;
    QCOMPARE(awk.getCase(), QvAwkWidget::csNone);
  }

  void colorsKeepTheirSystemColor() {
    QvElasticWidget elastic;
    QPalette pal = elastic.palette();
    pal.setColor(QPalette::Button, QColor(1, 2, 3));
    pal.setColor(QPalette::Highlight, QColor(200, 100, 50));
    elastic.setPalette(pal);
    QSignalSpy backChanged(&elastic, &QvElasticWidget::backColorChanged);

    // A new elastic's background is the button face, shown as the palette has it.
    QCOMPARE(elastic.backColorHost(), 0x8000000Fu);
    QCOMPARE(elastic.backColorSystem(), QvElasticWidget::ButtonFace);
    QCOMPARE(elastic.backColor(), QColor(1, 2, 3));

    // Writing the colour makes it plain RGB.
    elastic.setBackColor(QColor(0x10, 0x20, 0x30));
    QCOMPARE(elastic.backColorHost(), 0x00302010u);
    QCOMPARE(elastic.backColorSystem(), QvElasticWidget::NoSystemColor);
    QCOMPARE(backChanged.count(), 1);

    // A system colour wins over the colour a form replayed first...
    QVERIFY(elastic.setProperty("FloodColor", QColor(9, 9, 9)));
    QVERIFY(elastic.setProperty("FloodColorSystem", "Highlight"));
    QCOMPARE(elastic.floodColorHost(), 0x8000000Du);
    QCOMPARE(elastic.floodColor(), QColor(200, 100, 50));
    // ...and NoSystemColor keeps the colour shown, as RGB (as it keeps a plain one).
    elastic.setFloodColorSystem(QvElasticWidget::NoSystemColor);
    QCOMPARE(elastic.floodColorHost(), 0x003264C8u);
    elastic.setBackColorSystem(QvElasticWidget::NoSystemColor);
    QCOMPARE(elastic.backColorHost(), 0x00302010u);

    // The host value itself, from code.
    elastic.setForeColorHost(0x80000012u);
    QCOMPARE(elastic.foreColorSystem(), QvElasticWidget::ButtonText);
    QCOMPARE(elastic.property("ForeColorSystem").toInt(), 18);

    // An invalid colour is refused and changes nothing.
    QSignalSpy refused(&elastic, &QvComponentWidget::propertyRefused);
    elastic.setBackColor(QColor());
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(1).toInt(), 380);
    QCOMPARE(elastic.backColorHost(), 0x00302010u);
  }

  void picturesRoundTripAsPixmaps() {
    const QImage image = pattern();
    const QPixmap pixmap = QPixmap::fromImage(image);
    QvElasticWidget elastic;
    QvIndexTabWidget tabs;
    struct Case {
      QvComponentWidget* widget;
      const char* name;
    };
    for (const Case& c : {Case{&elastic, "Picture"}, Case{&elastic, "MouseIcon"},
                          Case{&tabs, "Picture"}, Case{&tabs, "MouseIcon"}}) {
      const QByteArray what = QByteArray(c.widget->metaObject()->className()) + "." + c.name;
      QVERIFY2(c.widget->property(c.name).value<QPixmap>().isNull(), what);
      QVERIFY2(c.widget->setProperty(c.name, pixmap), what);
      const qvocx6::PicturePtr picture = componentPicture(*c.widget, c.name);
      QVERIFY2(picture, what);
      QCOMPARE(picture->pixelWidth(), 5u);
      QCOMPARE(picture->pixelHeight(), 3u);
      QCOMPARE(picture->pixels()[7], image.pixel(2, 1));
      const QImage back = c.widget->property(c.name).value<QPixmap>().toImage();
      QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), image);
      // A null pixmap is no picture.
      QVERIFY2(c.widget->setProperty(c.name, QPixmap()), what);
      QVERIFY2(!componentPicture(*c.widget, c.name), what);
    }

    // A tab's own picture, by index.
    tabs.setCaption("A|B|C");
    tabs.setTabPicture(1, pixmap);
    QVERIFY(tabs.tabPicture(0).isNull());
    QCOMPARE(tabs.tabPicture(1).toImage().convertToFormat(QImage::Format_ARGB32), image);
    tabs.setCurrTab(1);
    QCOMPARE(tabs.picture().toImage().convertToFormat(QImage::Format_ARGB32), image);
    tabs.setTabPicture(1, QPixmap());
    QVERIFY(tabs.tabPicture(1).isNull());
  }

  void widgetFontFollowsTheComponentsOwn() {
    // The elastic scales its font with its size (FontResize).
    QvElasticWidget elastic;
    QFont start = elastic.font();
    start.setPointSizeF(10);
    elastic.setFont(start);
    elastic.setFontResize(true);
    elastic.resize(200, 100);
    elastic.show();
    settle(elastic);
    elastic.resize(400, 200);
    settle(elastic);
    const FontSeen grown = componentFont(elastic);
    QVERIFY2(grown.points > 10.5, qPrintable(QString::number(grown.points)));
    QCOMPARE(elastic.font().pointSizeF(), grown.points);
    QCOMPARE(elastic.font().family().toStdString(), grown.name);

    // An index tab's template sets its font plain.
    QvIndexTabWidget tabs;
    QFont bold = tabs.font();
    bold.setBold(true);
    tabs.setFont(bold);
    QVERIFY(componentFont(tabs).bold);
    tabs.setTemplate(1);
    QVERIFY(!componentFont(tabs).bold);
    QVERIFY(!tabs.font().bold());
    // The widget's own font still reaches the component.
    tabs.setFont(bold);
    QVERIFY(componentFont(tabs).bold);
  }
};

QTEST_MAIN(WidgetValuesTest)
#include "widget_values_test.moc"
