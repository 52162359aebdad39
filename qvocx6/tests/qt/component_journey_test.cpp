// SPDX-License-Identifier: LGPL-3.0-or-later
// The elastic and the index tab on a real Qt form, driven by mouse and keyboard as a
// person would: drag a splitter, drag a grid boundary and cancel it with Escape, and
// switch tabs by click, arrow key, mnemonic and Ctrl+Tab, with a Switch handler that can
// refuse; and the index tab as assistive technology sees it.
#include <QAccessible>
#include <QLineEdit>
#include <QShortcut>
#include <QtTest>

#include "qvocx6/base/accessible_parts.h"
#include "qvocx6/qt/qt_form.h"

using namespace qvocx6;
using namespace qvocx6::qt;

namespace {

void put(Dispatch& d, const char* name, Variant v) {
  DispId id = 0;
  QCOMPARE(d.getIdOfName(name, id), kOk);
  QCOMPARE(d.invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&v, 1), nullptr), kOk);
}

// A refused read gives the error as the value, so the comparison that follows shows it.
Variant get(Dispatch& d, const char* name) {
  Variant out;
  if (const Status st = getByName(d, name, out); failed(st)) return Variant::error(st);
  return out;
}

// A move with the left button held, as a drag sends it.
void dragMove(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), w->mapToGlobal(QPointF(at)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

}  // namespace

class ComponentJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QtForm> form;

  void makeForm() {
    form = std::make_unique<QtForm>(false);
    form->resize(360, 220);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }
  static QWidget* windowOf(Control* c) { return QtWindowSystem::instance().widget(c->hwnd()); }
  QRect rectOf(const char* name) {
    FormItem* i = form->item(name);
    return i && i->widget ? i->widget->geometry() : QRect();
  }

  // An elastic in `mode` holding two text boxes side by side; returns its window.
  QWidget* makeElastic(std::int16_t mode) {
    const Rect at{10, 10, 310, 110};
    FormItem* e = form->addComponent("Elastic1", "qvElastic.qvElastic.1", &at);
    if (!e) return nullptr;
    form->addPlain("txtA", PlainKind::TextBox, {10, 10, 120, 40}, "a", {}, e);
    form->addPlain("txtB", PlainKind::TextBox, {160, 10, 280, 40}, "b", {}, e);
    put(*e->object, "Splitter", Variant::boolean(true));
    put(*e->object, "AutoSizeChildren", Variant::i2(mode));
    QWidget* w = windowOf(e->control());
    if (w) w->repaint();
    QCoreApplication::processEvents();
    return w;
  }
  // The point in the middle of the gap between the two children.
  QPoint gapCentre() {
    const QRect a = rectOf("txtA");
    const QRect b = rectOf("txtB");
    return {(a.right() + 1 + b.left()) / 2, a.center().y()};
  }

  // Three pages inside an index tab; `cancel` set makes the Switch handler refuse.
  Control* tab = nullptr;
  QWidget* tabWindow = nullptr;
  bool cancel = false;
  std::vector<std::pair<int, int>> switches;

  void makeIndexTab() {
    const Rect at{10, 10, 310, 190};
    FormItem* t = form->addComponent("Tab1", "qvIndexTab.qvIndexTab.1", &at);
    QVERIFY(t);
    put(*t->object, "Caption", Variant(std::string("&General|&Fields|&About")));
    for (int i = 0; i < 3; ++i) {
      const std::string name = "lblPage" + std::to_string(i);
      form->addPlain(name, PlainKind::Label, {20 + i, 60, 280, 160}, name, {}, t);
    }
    tab = dynamic_cast<Control*>(t->component.get());
    QVERIFY(tab);
    tabWindow = windowOf(tab);
    QVERIFY(tabWindow);
    form->refreshShortcuts(*t);
    tab->connectEvents([this](Component&, const EventInfo& e, std::span<Variant> args) {
      if (std::string_view(e.name) != "Switch" || args.size() != 3) return;
      switches.emplace_back(args[0].i2Value(), args[1].i2Value());
      if (cancel) args[2] = Variant::i2(-1);
    });
    tabWindow->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(currTab(), 0);
  }
  int currTab() { return get(*tab, "CurrTab").i2Value(); }
  // Sets a per-tab flag (TabEnabled, TabVisible) of tab n to False.
  void switchOff(const char* property, std::int16_t n) {
    Variant args[2] = {Variant::i2(n), Variant::boolean(false)};
    DispId id = 0;
    QCOMPARE(tab->getIdOfName(property, id), kOk);
    QCOMPARE(tab->invoke(id, InvokeKind::PropertyPut, args, nullptr), kOk);
  }
  // A point inside tab n: the middle of the tab the control reports to assistive
  // technology.
  QPoint pointOnTab(int n) {
    const auto* parts = dynamic_cast<const AccessibleParts*>(tab);
    if (!parts) return {-1, -1};
    const std::vector<AccessiblePart> all = parts->accessibleParts();
    if (n < 0 || n >= int(all.size()) || !all[std::size_t(n)].inView) return {-1, -1};
    const Rect r = all[std::size_t(n)].rect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

 private slots:
  void init() {
    makeForm();
    switches.clear();
    cancel = false;
  }
  void cleanup() {
    form.reset();
    tab = nullptr;
    tabWindow = nullptr;
  }

  // Dragging the gap between two children of an uneven row moves the edge between
  // them: the first grows by what the second gives up.
  void draggingASplitterResizesBothChildren() {
    QWidget* w = makeElastic(2);  // azUnevenHorz
    QVERIFY(w);
    const QRect a = rectOf("txtA");
    const QRect b = rectOf("txtB");
    QVERIFY(a.right() < b.left());
    const QPoint from = gapCentre();
    const QImage before = w->grab().toImage();
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    const QPoint to = from + QPoint(30, 0);
    dragMove(w, to);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The bar shows over the child it crosses, not only in the gap.
    auto* control = dynamic_cast<ControlWidget*>(w);
    QVERIFY(control && control->feedbackLayer());
    QVERIFY(b.contains(to));
    const QImage during = w->grab().toImage();
    int changedOnBar = 0, changedBeside = 0;
    for (int y = b.top() + 2; y < b.bottom() - 2; ++y) {
      changedOnBar += during.pixel(to.x(), y) != before.pixel(to.x(), y);
      changedBeside += during.pixel(to.x() + 6, y) != before.pixel(to.x() + 6, y);
    }
    QVERIFY2(changedOnBar > (b.height() - 4) / 3, qPrintable(QString::number(changedOnBar)));
    QCOMPARE(changedBeside, 0);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
    QVERIFY(!control->feedbackLayer());
    const QRect a2 = rectOf("txtA");
    const QRect b2 = rectOf("txtB");
    QCOMPARE(a2.left(), a.left());
    QCOMPARE(b2.right(), b.right());
    QVERIFY2(a2.width() > a.width() + 20, qPrintable(QString::number(a2.width())));
    QCOMPARE(a2.width() + b2.width(), a.width() + b.width());
    QVERIFY(!QWidget::mouseGrabber());
  }

  // While a drag runs the keyboard belongs to it, whichever control has the focus
  // (here a program moves the focus into a text box during the drag): a key typed
  // there is dropped, and Escape there cancels the drag.
  void escapeInTheFocusedControlCancelsTheDrag() {
    QWidget* w = makeElastic(2);
    QVERIFY(w);
    auto* edit = qobject_cast<QLineEdit*>(form->item("txtA")->widget.data());
    QVERIFY(edit);
    const QRect a = rectOf("txtA");
    const QPoint from = gapCentre();
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    form->activateWindow();
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    dragMove(w, from + QPoint(30, 0));
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(30, 0));
    QCoreApplication::processEvents();
    QCOMPARE(rectOf("txtA"), a);
    QCOMPARE(edit->text(), QStringLiteral("a"));
    QTest::keyClick(edit, Qt::Key_X);  // with the drag over, keys reach the control again
    QCOMPARE(edit->text(), QStringLiteral("ax"));
  }

  // A grid boundary marked as a splitter drags in user mode; Escape during the drag
  // leaves every cell as it was, a release moves the boundary. The grid built from the
  // two children has a column for the gap between them too.
  void draggingAGridBoundary_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("released") << false;
    QTest::newRow("cancelled with Escape") << true;
  }
  void draggingAGridBoundary() {
    QFETCH(bool, escape);
    QWidget* w = makeElastic(8);  // azGrid
    QVERIFY(w);
    DispatchPtr e = form->object("Elastic1");
    // Every division becomes a splitter: the flag byte after each ':' gains 2.
    std::string info = get(*e, "_GridInfo").strValue();
    QVERIFY2(!info.empty(), "the two children make a grid");
    for (std::size_t i = 0; i + 1 < info.size(); ++i)
      if (info[i] == ':') info[i + 1] = static_cast<char>(info[i + 1] | 2);
    put(*e, "_GridInfo", Variant(info));
    w->repaint();
    QCoreApplication::processEvents();
    const QRect a = rectOf("txtA");
    const QRect b = rectOf("txtB");
    // The first column boundary right of the first child: where the control asks for
    // the splitter cursor.
    QPoint from(-1, a.center().y());
    for (int x = a.right(); x <= b.left() && from.x() < 0; ++x) {
      QTest::mouseMove(w, {x, from.y()});
      if (w->cursor().shape() == Qt::SplitHCursor) from.setX(x);
    }
    QVERIFY(from.x() >= 0);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    dragMove(w, from + QPoint(-40, 0));
    if (escape) QTest::keyClick(w, Qt::Key_Escape);
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(-40, 0));
    QCoreApplication::processEvents();
    QVERIFY(!QWidget::mouseGrabber());
    if (escape) {
      QCOMPARE(rectOf("txtA"), a);
      QCOMPARE(rectOf("txtB"), b);
    } else {
      QVERIFY2(rectOf("txtA").width() < a.width() - 20,
               qPrintable(QString::number(rectOf("txtA").width())));
      // The boundary moved lies between the first child's column and the gap's.
      QCOMPARE(rectOf("txtB"), b);
    }
  }

  // Click, arrow key and mnemonic each switch the tab after asking Switch; a handler
  // that cancels keeps the current tab and its page.
  void switchingTabs_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("refuse");
    for (const char* how : {"click", "key", "mnemonic", "shared mnemonic", "ctrl+tab"}) {
      QTest::newRow(how) << QString(how) << false;
      QTest::newRow(qPrintable(QString(how) + " refused")) << QString(how) << true;
    }
  }
  void switchingTabs() {
    QFETCH(QString, how);
    QFETCH(bool, refuse);
    makeIndexTab();
    if (QTest::currentTestFailed()) return;
    const QRect shown = rectOf("lblPage0");
    cancel = refuse;
    if (how == "click") {
      const QPoint p = pointOnTab(1);
      QVERIFY(p.x() >= 0);
      QTest::mouseClick(tabWindow, Qt::LeftButton, {}, p);
    } else if (how == "key") {
      tabWindow->setFocus();
      QTRY_VERIFY(tabWindow->hasFocus());
      QTest::keyClick(tabWindow, Qt::Key_Right);
    } else if (how == "ctrl+tab") {
      tabWindow->setFocus();
      QTRY_VERIFY(tabWindow->hasFocus());
      QTest::keyClick(tabWindow, Qt::Key_Tab, Qt::ControlModifier);
    } else if (how == "mnemonic") {
      form->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form.get()));
      QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    } else {
      // Another shortcut of the window on the same key (a menu's &File): the presses
      // go to each in turn, so two presses switch once and reach the other once.
      QShortcut file(QKeySequence(Qt::ALT | Qt::Key_F), form.get());
      int fileHits = 0;
      connect(&file, &QShortcut::activatedAmbiguously, [&] { ++fileHits; });
      form->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form.get()));
      QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
      QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
      QCOMPARE(fileHits, 1);
    }
    QCoreApplication::processEvents();
    QCOMPARE(switches, (std::vector<std::pair<int, int>>{{0, 1}}));
    QCOMPARE(currTab(), refuse ? 0 : 1);
    QCOMPARE(get(*form->object("Tab1"), "CurrTab").i2Value(), std::int16_t(refuse ? 0 : 1));
    // The page of the current tab is the one in view.
    const FormItem* page = form->item(refuse ? "lblPage0" : "lblPage1");
    QVERIFY(page->widget && page->widget->isVisible() && page->widget->isEnabled());
    QCOMPARE(page->widget->geometry(), shown);
    // The other pages wait disabled outside the control.
    const FormItem* other = form->item(refuse ? "lblPage1" : "lblPage0");
    QVERIFY(other->widget && !other->widget->isEnabled());
    QVERIFY(!tabWindow->rect().intersects(other->widget->geometry()));
  }

  // Ctrl+Tab and Ctrl+PgUp step to the next and previous tab that can become current,
  // over a disabled tab and around the ends.
  void ctrlTabStepsAndWraps() {
    makeIndexTab();
    if (QTest::currentTestFailed()) return;
    switchOff("TabEnabled", 1);
    tabWindow->setFocus();
    QTRY_VERIFY(tabWindow->hasFocus());
    QTest::keyClick(tabWindow, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(currTab(), 2);
    QTest::keyClick(tabWindow, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(currTab(), 0);
    QTest::keyClick(tabWindow, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(currTab(), 2);
    QTest::keyClick(tabWindow, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(currTab(), 0);
  }

  // A page tab list: one page tab per tab not hidden, named by its shown text, the
  // current one selected, where the control draws it; pressing one switches.
  void accessibleTabList() {
    makeIndexTab();
    if (QTest::currentTestFailed()) return;
    switchOff("TabVisible", 1);
    tabWindow->repaint();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tabWindow);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessibleInterface* c = list->child(i);
      QVERIFY(c && c->isValid());
      QCOMPARE(list->indexOfChild(c), i);
      if (c->role() == QAccessible::PageTab) names << c->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{"General", "About"}));
    QAccessibleInterface* general = list->child(0);
    QAccessibleInterface* about = list->child(1);
    QVERIFY(general->state().selected && !about->state().selected);
    QVERIFY(about->rect().contains(tabWindow->mapToGlobal(pointOnTab(2))));
    QCOMPARE(list->childAt(about->rect().center().x(), about->rect().center().y()), about);
    about->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(currTab(), 2);
    QVERIFY(about->state().selected);
  }
};

QTEST_MAIN(ComponentJourneyTest)
#include "component_journey_test.moc"
