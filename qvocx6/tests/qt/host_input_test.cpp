// SPDX-License-Identifier: LGPL-3.0-or-later
// Mouse, capture, keyboard, mnemonics, focus, cursors, painting and the size hook
// reaching a component through the Qt host's real widgets.
#include <QtTest>

#include "qvocx6/qt/qt_form.h"
#include "qvocx6/tests/qt/probe_control.h"

using namespace qvocx6;
using namespace qvocx6::qt;
using qvocx6::qt::testing::ProbeControl;

class HostInputTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QtForm> form;
  ProbeControl* probe = nullptr;
  QWidget* window = nullptr;
  std::vector<std::string> events;

  void makeForm(bool design) {
    form = std::make_unique<QtForm>(design);
    form->resize(300, 200);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const Rect at{20, 30, 120, 90};
    FormItem* item = form->addComponent("Probe1", "qvTest.Probe.1", &at);
    QVERIFY(item);
    probe = dynamic_cast<ProbeControl*>(item->component.get());
    QVERIFY(probe && probe->hwnd());
    window = QtWindowSystem::instance().widget(probe->hwnd());
    QVERIFY(window);
    events.clear();
    probe->connectEvents([this](Component&, const EventInfo& e, std::span<Variant> args) {
      std::string line = e.name;
      for (const Variant& a : args) {
        std::string s;
        if (const Status st = a.toString(s); failed(st)) s = "error " + describeStatus(st);
        line += " " + s;
      }
      events.push_back(line);
    });
  }

 private slots:
  void initTestCase() { ProbeControl::registerClass(); }
  void init() { makeForm(false); }
  void cleanup() {
    form.reset();
    probe = nullptr;
  }

  void theWindowSitsWhereTheHostPlacedIt() {
    QCOMPARE(window->parentWidget(), form.get());
    QCOMPARE(window->geometry(), QRect(20, 30, 100, 60));
    QCOMPARE(QtWindowSystem::instance().getProp(probe->hwnd(), kAlignWindowProperty), 1);
  }

  // The button down captures the mouse; moves then reach the control even outside
  // its window, until the button comes up.
  void captureFollowsTheButton() {
    QtWindowSystem& ws = QtWindowSystem::instance();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 12));
    QCOMPARE(ws.capture(), probe->hwnd());
    QCOMPARE(QWidget::mouseGrabber(), window);
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 80), QPointF(150, 80),
                     window->mapToGlobal(QPointF(150, 80)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150, 80));
    QCOMPARE(ws.capture(), WindowHandle{0});
    QVERIFY(!QWidget::mouseGrabber());
    const std::vector<std::string> expected{"down 10 12", "move 150 80", "up 150 80"};
    std::vector<std::string> seen;
    for (const auto& l : probe->log)
      if (l.rfind("down", 0) == 0 || l.rfind("up", 0) == 0 || l == "move 150 80") seen.push_back(l);
    QCOMPARE(seen, expected);
    // Mouse events carry twips.
    const Resolution r = form->resolution();
    const std::string down = "MouseDown 1 0 " + std::to_string(twipsFromPixelsX(10, r)) + " " +
                             std::to_string(twipsFromPixelsY(12, r));
    QVERIFY2(std::find(events.begin(), events.end(), down) != events.end(), down.c_str());
  }

  void keysArriveAsKeyDownAndCharacters() {
    window->setFocus();
    QTRY_VERIFY(window->hasFocus());
    QTest::keyClick(window, Qt::Key_A);
    QTest::keyClick(window, Qt::Key_Escape);
    const std::vector<std::string> keys{"key 65", "char 97", "key 27", "char 27"};
    QCOMPARE(probe->log, keys);
    QVERIFY(std::find(events.begin(), events.end(), "KeyPress 97") != events.end());
  }

  // The control's mnemonic is a shortcut of the form: it works wherever the focus is
  // on the form, in user mode only.
  void mnemonicsBecomeShortcuts() {
    FormItem* box = form->addPlain("txtOther", PlainKind::TextBox, {150, 10, 250, 30});
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    box->widget->setFocus();
    QTRY_VERIFY(box->widget->hasFocus());
    QTest::keyClick(box->widget, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(probe->log, std::vector<std::string>{"mnemonic 80"});
    QTRY_VERIFY(window->hasFocus());
    QCOMPARE(QtWindowSystem::instance().focus(), probe->hwnd());

    makeForm(true);
    QCOMPARE(form->item("Probe1")->shortcuts.size(), std::size_t{0});
    form->setDesignMode(false);
    QCOMPARE(form->item("Probe1")->shortcuts.size(), std::size_t{1});
  }

  // In design mode the design-time hook hands left clicks to the control's gesture
  // handler, and the control never sees them as clicks.
  void designClicksGoToTheGestureHandler() {
    makeForm(true);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(probe->log.front(), std::string("design down"));
    QVERIFY(std::none_of(events.begin(), events.end(),
                         [](const std::string& e) { return e.rfind("MouseDown", 0) == 0; }));
    QVERIFY(std::any_of(events.begin(), events.end(),
                        [](const std::string& e) { return e.rfind("MouseUp", 0) == 0; }));
  }

  void mousePointerSetsTheCursor_data() {
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("shape");
    QTest::newRow("cross") << 2 << int(Qt::CrossCursor);
    QTest::newRow("size we") << 9 << int(Qt::SizeHorCursor);
    QTest::newRow("hourglass") << 11 << int(Qt::WaitCursor);
    QTest::newRow("default leaves the widget's") << 0 << int(Qt::ArrowCursor);
  }
  void mousePointerSetsTheCursor() {
    QFETCH(int, pointer);
    QFETCH(int, shape);
    QCOMPARE(probe->putProperty(dispid::kMousePointer, Variant::i2(static_cast<std::int16_t>(pointer))),
             kOk);
    QTest::mouseMove(window, QPoint(30, 30));
    QMouseEvent move(QEvent::MouseMove, QPointF(31, 30), QPointF(31, 30),
                     window->mapToGlobal(QPointF(31, 30)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QCOMPARE(int(window->cursor().shape()), shape);
  }

  void paintingGoesThroughTheCanvas() {
    QCOMPARE(probe->putProperty(dispid::kBackColor, Variant::i4(0x0000FF)), kOk);  // red
    const QImage image = window->grab().toImage();
    QCOMPARE(image.pixelColor(50, 30), QColor(255, 0, 0));
  }

  // Switching mode makes the control's window again; the controls inside it move into
  // the new window instead of going down with the old one.
  void controlsInsideSurviveAModeSwitch() {
    FormItem* inner = form->addPlain("txtInner", PlainKind::TextBox, {5, 5, 60, 25}, "kept", {},
                                     form->item("Probe1"));
    QVERIFY(inner && inner->widget);
    form->setDesignMode(true);
    form->setDesignMode(false);
    QVERIFY(inner->widget);
    QWidget* now = QtWindowSystem::instance().widget(probe->hwnd());
    QCOMPARE(inner->widget->parentWidget(), now);
    QVERIFY(!inner->widget->isHidden());
    QCOMPARE(inner->widget->geometry(), QRect(5, 5, 55, 20));
  }

  // Aligned to the top, the control spans the form and follows its width through the
  // size hook.
  void theSizeHookRealignsOnResize() {
    QCOMPARE(probe->putProperty(10, Variant::i2(1)), kOk);
    QCOMPARE(window->geometry(), QRect(0, 0, 300, 60));
    form->resize(420, 200);
    QTRY_COMPARE(window->geometry(), QRect(0, 0, 420, 60));
  }
};

QTEST_MAIN(HostInputTest)
#include "host_input_test.moc"
