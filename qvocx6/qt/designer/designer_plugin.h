// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>

class QvComponentWidget;

namespace qvocx6::designer {

/// What the widget box and the form builders know of one component widget.
struct WidgetEntry {
  QString className;
  QString header;
  QString toolTip;
  QString domXml;
  bool container = false;
  std::function<QIcon()> icon;
  std::function<QvComponentWidget*(QWidget*)> create;
};

/// One component widget for Qt Designer, uic and QUiLoader. In Designer (initialized
/// with its core) a widget made on a form is in design mode and its gestures are
/// written through the form; QUiLoader and Designer's preview get run-time widgets.
class ComponentWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  ComponentWidgetPlugin(WidgetEntry entry, QObject* parent);

  QString name() const override { return entry_.className; }
  QString group() const override { return QStringLiteral("qvOcx6"); }
  QString toolTip() const override { return entry_.toolTip; }
  QString whatsThis() const override { return entry_.toolTip; }
  QString includeFile() const override { return entry_.header; }
  QIcon icon() const override;
  bool isContainer() const override { return entry_.container; }
  QString domXml() const override { return entry_.domXml; }
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override { return core_ != nullptr; }
  void initialize(QDesignerFormEditorInterface* core) override;

 private:
  WidgetEntry entry_;
  QDesignerFormEditorInterface* core_ = nullptr;
  mutable QIcon icon_;
};

/// The plugin: the three widgets in the widget box's group "qvOcx6".
class QvDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit QvDesignerPlugin(QObject* parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return widgets_; }

 private:
  QList<QDesignerCustomWidgetInterface*> widgets_;
};

}  // namespace qvocx6::designer
