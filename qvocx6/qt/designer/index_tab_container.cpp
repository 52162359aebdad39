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
  return static_cast<int>(pages().size());
}

QWidget* IndexTabContainer::widget(int index) const {
  const QList<QWidget*> all = pages();
  return index >= 0 && index < all.size() ? all[index] : nullptr;
}

QList<QWidget*> IndexTabContainer::pages() const {
  if (!tab_) return {};
  tab_->adoptChildren();
  // The index tab orders its pages by their left edges (pages before the current one
  // lie to its left, the ones after it to its right), ties in the order it lists them.
  QList<QWidget*> out = tab_->hostedWidgets();
  std::stable_sort(out.begin(), out.end(),
                   [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
  return out;
}

void IndexTabContainer::arrange(const QList<QWidget*>& order) {
  // One left edge for all, and the listing in `order`: the index tab sorts them into
  // that order when it places them again.
  for (int i = 0; i < order.size(); ++i) {
    QWidget* page = order[i];
    page->move(0, page->y());
    tab_->moveHostedWidget(static_cast<int>(tab_->hostedWidgets().indexOf(page)), i);
  }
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
  // A page added again (a form builder may add a page it already made a child) moves.
  QList<QWidget*> order = pages();
  order.removeAll(page);
  const int before = static_cast<int>(order.size());
  index = std::clamp(index, 0, before);
  page->setParent(tab_);
  tab_->adoptChildren();
  order.insert(index, page);
  arrange(order);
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
  QList<QWidget*> order = pages();
  if (!tab_ || index < 0 || index >= order.size()) return;
  QWidget* page = order.takeAt(index);
  QStringList parts = captions();
  const int current = tab_->currTab();
  page->hide();
  page->setParent(nullptr);
  arrange(order);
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
  QList<QWidget*> order = pages();
  if (!tab_ || from < 0 || to < 0 || from >= order.size() || to >= order.size()) return;
  order.move(from, to);
  arrange(order);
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
  auto* sheet =
      qt_extension<QDesignerPropertySheetExtension*>(form->core()->extensionManager(), tab_.data());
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
