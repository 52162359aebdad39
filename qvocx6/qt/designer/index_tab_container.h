// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QExtensionFactory>

class QvIndexTabWidget;

namespace qvocx6::designer {

/// The index tab as Qt Designer's multi-page container: its pages are its host
/// controls in order, the current page is CurrTab. Adding a page beyond the tabs the
/// Caption has appends a caption segment ("Tab <n>"); removing or moving a page
/// removes or moves its segment with it, so tabs and pages stay paired. The caption
/// and current tab changed so are marked changed in the form's property sheet (when
/// the index tab is on a Designer form), so the form saves them.
class IndexTabContainer : public QObject, public QDesignerContainerExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerContainerExtension)

 public:
  explicit IndexTabContainer(QvIndexTabWidget* tab, QObject* parent = nullptr);

  bool canAddWidget() const override { return true; }
  bool canRemove(int index) const override;
  int count() const override;
  QWidget* widget(int index) const override;
  int currentIndex() const override;
  void setCurrentIndex(int index) override;
  void addWidget(QWidget* page) override;
  void insertWidget(int index, QWidget* page) override;
  /// Takes page `index` out: it is hidden and left without a parent (Designer gives it
  /// one; another caller owns it from then).
  void remove(int index) override;
  /// Moves page `from` to place `to`, its tab with it (Designer reorders by remove
  /// and insert, which does the same).
  void move(int from, int to);

 private:
  QList<QWidget*> pages() const;
  void arrange(const QList<QWidget*>& order);
  QStringList captions() const;
  void setCaptions(const QStringList& parts);
  void markChanged(const char* property);

  QPointer<QvIndexTabWidget> tab_;
};

/// Gives Designer an IndexTabContainer for each index tab.
class IndexTabContainerFactory : public QExtensionFactory {
  Q_OBJECT

 public:
  explicit IndexTabContainerFactory(QExtensionManager* parent);

 protected:
  QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

}  // namespace qvocx6::designer
