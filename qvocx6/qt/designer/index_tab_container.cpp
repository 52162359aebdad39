// SPDX-License-Identifier: LGPL-3.0-or-later
#include "index_tab_container.h"

#include <algorithm>

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include "qvocx6/qt/index_tab_widget.h"

namespace qvocx6::designer {

IndexTabContainer::IndexTabContainer(QvIndexTabWidget* tab, QObject* parent)
    : QObject(parent), tab_(tab) {}

bool IndexTabContainer::canRemove(int index) const {
  return index >= 0 && index < count();
}

int IndexTabContainer::count() const {
  if (!tab_) return 0;
  tab_->adoptChildren();
  return static_cast<int>(tab_->hostedWidgets().size());
}

QWidget* IndexTabContainer::widget(int index) const {
  if (!tab_) return nullptr;
  tab_->adoptChildren();
  const QList<QWidget*> pages = tab_->hostedWidgets();
  return index >= 0 && index < pages.size() ? pages[index] : nullptr;
}

int IndexTabContainer::currentIndex() const {
  return tab_ ? tab_->currTab() : -1;
}

void IndexTabContainer::setCurrentIndex(int index) {
  if (!tab_ || index == tab_->currTab()) return;
  tab_->setCurrTab(index);
  markChanged("CurrTab");
}

void IndexTabContainer::addWidget(QWidget* page) {
  insertWidget(count(), page);
}

void IndexTabContainer::insertWidget(int index, QWidget* page) {
  if (!tab_ || !page) return;
  const int before = count();
  index = std::clamp(index, 0, before);
  page->setParent(tab_);
  tab_->adoptChildren();
  tab_->moveHostedWidget(before, index);
  // A page beyond the tabs the caption has gets a tab of its own, at its place; a
  // form being loaded already has its caption.
  QStringList parts = captions();
  if (before + 1 > parts.size()) {
    parts.insert(std::min(index, static_cast<int>(parts.size())),
                 QStringLiteral("Tab %1").arg(before + 1));
    setCaptions(parts);
  }
  page->show();
}

void IndexTabContainer::remove(int index) {
  QWidget* page = widget(index);
  if (!page) return;
  QStringList parts = captions();
  const int current = tab_->currTab();
  page->hide();
  page->setParent(nullptr);
  tab_->adoptChildren();
  if (parts.size() > 1 && index < parts.size()) {
    parts.removeAt(index);
    setCaptions(parts);
  }
  // The current page stays current; when it was the one removed, the page that took
  // its place (or the new last one) is.
  const int pages = count();
  if (current > index)
    setCurrentIndex(current - 1);
  else if (current >= pages && pages > 0)
    setCurrentIndex(pages - 1);
}

void IndexTabContainer::move(int from, int to) {
  if (!tab_ || !tab_->moveHostedWidget(from, to)) return;
  QStringList parts = captions();
  if (from < parts.size() && to < parts.size()) {
    parts.move(from, to);
    setCaptions(parts);
  }
  if (tab_->currTab() == from) setCurrentIndex(to);
}

QStringList IndexTabContainer::captions() const {
  return tab_ ? tab_->caption().split(QLatin1Char('|')) : QStringList();
}

void IndexTabContainer::setCaptions(const QStringList& parts) {
  tab_->setCaption(parts.join(QLatin1Char('|')));
  markChanged("Caption");
}

void IndexTabContainer::markChanged(const char* property) {
  // On a Designer form the property sheet saves what it knows changed.
  QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(tab_);
  if (!form) return;
  auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(form->core()->extensionManager(),
                                                                tab_.data());
  if (!sheet) return;
  const int i = sheet->indexOf(QString::fromLatin1(property));
  if (i >= 0) sheet->setChanged(i, true);
  form->setDirty(true);
}

IndexTabContainerFactory::IndexTabContainerFactory(QExtensionManager* parent)
    : QExtensionFactory(parent) {}

QObject* IndexTabContainerFactory::createExtension(QObject* object, const QString& iid,
                                                   QObject* parent) const {
  auto* tab = qobject_cast<QvIndexTabWidget*>(object);
  if (!tab || iid != QLatin1String(Q_TYPEID(QDesignerContainerExtension))) return nullptr;
  return new IndexTabContainer(tab, parent);
}

}  // namespace qvocx6::designer
