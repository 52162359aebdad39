// SPDX-License-Identifier: LGPL-3.0-or-later
#include "designer_plugin.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>

#include "design_gestures.h"
#include "index_tab_container.h"
#include "qvocx6/qt/awk_widget.h"
#include "qvocx6/qt/elastic_widget.h"
#include "qvocx6/qt/index_tab_widget.h"
#include "widget_icons.h"

namespace qvocx6::designer {

namespace {

// Builds the geometry property element that each widget's default XML carries, a rectangle at the
// origin: geometry(240, 160) gives a width of 240 and a height of 160.
QString geometry(int width, int height) {
  return QStringLiteral(
             "  <property name=\"geometry\">\n"
             "   <rect><x>0</x><y>0</y><width>%1</width><height>%2</height></rect>\n"
             "  </property>\n")
      .arg(width)
      .arg(height);
}

// The index tab comes with three pages and a tab for each. Its Caption is not
// translatable: uic sets translatable strings after every other property, and the
// tabs must exist before CurrTab is set.
QString indexTabXml() {
  // The %1 takes a 320 by 200 geometry. The three QWidget children become the pages, paired in
  // order with the three caption segments that '|' separates.
  return QStringLiteral(
             "<ui language=\"c++\">\n"
             " <widget class=\"QvIndexTabWidget\" name=\"indexTab\">\n"
             "%1"
             "  <property name=\"Caption\">\n"
             "   <string notr=\"true\">Tab 1|Tab 2|Tab 3</string>\n"
             "  </property>\n"
             "  <widget class=\"QWidget\" name=\"page\"/>\n"
             "  <widget class=\"QWidget\" name=\"page_2\"/>\n"
             "  <widget class=\"QWidget\" name=\"page_3\"/>\n"
             " </widget>\n"
             "</ui>\n")
      .arg(geometry(320, 200));
}

// Default XML for a widget without children. The arg call fills %1, %2 and %3 in that order with
// the class, the object name and the geometry element.
QString plainXml(const QString& className, const QString& name, int width, int height) {
  return QStringLiteral(
             "<ui language=\"c++\">\n"
             " <widget class=\"%1\" name=\"%2\">\n"
             "%3"
             " </widget>\n"
             "</ui>\n")
      .arg(className, name, geometry(width, height));
}

}  // namespace

ComponentWidgetPlugin::ComponentWidgetPlugin(WidgetEntry entry, QObject* parent)
    : QObject(parent), entry_(std::move(entry)) {}

// The icon is made on the first call and kept in the mutable icon_. The entry's function runs
// again only while that cached icon is null.
QIcon ComponentWidgetPlugin::icon() const {
  if (icon_.isNull()) icon_ = entry_.icon();
  return icon_;
}

// Only the first call with a non-null core takes effect. For the index tab it also registers the
// container factory, so Designer handles the widget's pages as a multi-page container.
void ComponentWidgetPlugin::initialize(QDesignerFormEditorInterface* core) {
  if (core_ || !core) return;
  core_ = core;
  if (entry_.className == QLatin1String("QvIndexTabWidget")) {
    QExtensionManager* manager = core->extensionManager();
    manager->registerExtensions(new IndexTabContainerFactory(manager),
                                Q_TYPEID(QDesignerContainerExtension));
  }
}

QWidget* ComponentWidgetPlugin::createWidget(QWidget* parent) {
  // Design mode and gestures need both an initialized plugin and a parent that lies inside a form
  // window.
  QvComponentWidget* w = entry_.create(parent);
  // On one of Designer's forms the component is designed; everywhere else (QUiLoader,
  // Designer's preview, the widget box's drag image) it runs.
  if (core_ && parent && QDesignerFormWindowInterface::findFormWindow(parent)) {
    w->setDesignMode(true);
    DesignGestures::instance().manage(w);
  }
  return w;
}

QvDesignerPlugin::QvDesignerPlugin(QObject* parent) : QObject(parent) {
  WidgetEntry elastic;
  elastic.className = QStringLiteral("QvElasticWidget");
  elastic.header = QStringLiteral("qvocx6/qt/elastic_widget.h");
  elastic.toolTip = tr("Elastic container: lays out the widgets dropped on it");
  elastic.domXml = plainXml(elastic.className, QStringLiteral("elastic"), 240, 160);
  elastic.container = true;
  elastic.icon = elasticIcon;
  elastic.create = [](QWidget* parent) { return new QvElasticWidget(parent); };

  WidgetEntry tab;
  tab.className = QStringLiteral("QvIndexTabWidget");
  tab.header = QStringLiteral("qvocx6/qt/index_tab_widget.h");
  tab.toolTip = tr("Index tab: pages behind a strip of tabs");
  tab.domXml = indexTabXml();
  tab.container = true;
  tab.icon = indexTabIcon;
  tab.create = [](QWidget* parent) { return new QvIndexTabWidget(parent); };

  WidgetEntry awk;
  awk.className = QStringLiteral("QvAwkWidget");
  awk.header = QStringLiteral("qvocx6/qt/awk_widget.h");
  awk.toolTip = tr("Line scanner: scans text files line by line (not shown at run time)");
  awk.domXml = plainXml(awk.className, QStringLiteral("awk"), 26, 26);
  // The line scanner leaves container false, so Designer does not let widgets be dropped on it.
  awk.icon = awkIcon;
  awk.create = [](QWidget* parent) { return new QvAwkWidget(parent); };

  // Each entry is moved into a plugin parented to this collection, which deletes it with itself.
  // widgets_ keeps the order: elastic, index tab, line scanner.
  for (WidgetEntry* e : {&elastic, &tab, &awk})
    widgets_.append(new ComponentWidgetPlugin(std::move(*e), this));
}

}  // namespace qvocx6::designer
