// SPDX-License-Identifier: LGPL-3.0-or-later
// The Qt host's forms through real widgets: the extended properties of host controls
// and components, and form files written and read back.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qvocx6/base/persistence.h"
#include "qvocx6/qt/qt_form.h"

using namespace qvocx6;
using namespace qvocx6::qt;

namespace {

// Looks up the dispatch id by name and writes the property with one argument; a failed lookup is
// returned as is and nothing is invoked.
Status put(Dispatch& d, const char* name, Variant v) {
  DispId id = 0;
  if (const Status st = d.getIdOfName(name, id); st != kOk) return st;
  return d.invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&v, 1), nullptr);
}

// A refused read gives the error as the value, so the comparison that follows shows it.
Variant get(Dispatch& d, const char* name) {
  Variant v;
  if (const Status st = getByName(d, name, v); failed(st)) return Variant::error(st);
  return v;
}

// The arguments are taken by value, so the span given to invoke points into this call's own
// vector; no result is asked for.
Status call(Dispatch& d, const char* name, std::vector<Variant> args) {
  DispId id = 0;
  if (const Status st = d.getIdOfName(name, id); st != kOk) return st;
  return d.invoke(id, InvokeKind::Method, args, nullptr);
}

}  // namespace

// Each test starts from a fresh, shown form that init builds and cleanup destroys, holding a text
// box and a check box.
class HostFormTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QtForm> form;
  // The form's resolution, read in init, turns the pixel values the tests think in into the twips
  // the controls take.
  Resolution res;

  // Returned as float because position and size are written and read back as r4 values.
  float twipsX(int px) const { return static_cast<float>(twipsFromPixelsX(px, res)); }
  float twipsY(int px) const { return static_cast<float>(twipsFromPixelsY(px, res)); }

 private slots:

  void init() {
    form = std::make_unique<QtForm>(false);
    form->resize(400, 300);
    form->show();
    // The resolution is read only after the window is exposed and before any control is added.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    res = form->resolution();
    // Rects are left, top, right, bottom in pixels, so this box is 100 by 24 at (10, 10); its text
    // is "Ada" and its tag "&Name".
    form->addPlain("txtName", PlainKind::TextBox, {10, 10, 110, 34}, "Ada", "&Name");
    form->addPlain("chkOn", PlainKind::CheckBox, {10, 50, 110, 70}, "On");
  }

  void cleanup() { form.reset(); }

  // Each property written through the control's object shows on its widget.
  void extendedPropertiesReachTheWidget_data() {
    // The property written, its value in pixels, and the widget geometry expected afterwards.
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Left") << "Left" << 40 << QRect(40, 10, 100, 24);
    QTest::newRow("Top") << "Top" << 30 << QRect(10, 30, 100, 24);
    QTest::newRow("Width") << "Width" << 150 << QRect(10, 10, 150, 24);
    QTest::newRow("Height") << "Height" << 40 << QRect(10, 10, 100, 40);
    // A width of -20 pixels leaves the box 0 wide and the other three sides as they were.
    QTest::newRow("negative Width holds at 0") << "Width" << -20 << QRect(10, 10, 0, 24);
  }
  void extendedPropertiesReachTheWidget() {
    QFETCH(QString, property);
    QFETCH(int, pixels);
    QFETCH(QRect, geometry);
    Dispatch& ctl = *form->object("txtName");
    const bool vertical = property == "Top" || property == "Height";
    // Top and Height go through the vertical resolution, Left and Width through the horizontal
    // one.
    const float twips = vertical ? twipsY(pixels) : twipsX(pixels);
    QCOMPARE(put(ctl, property.toLatin1().constData(), Variant::r4(twips)), kOk);
    // Left at 40 pixels, for example, moves the box from x 10 to 40 and keeps its 100 by 24 size.
    QCOMPARE(form->item("txtName")->widget->geometry(), geometry);
    // A negative width is held at 0, so its read-back value would not match what was written and
    // is not checked.
    if (pixels >= 0) QCOMPARE(get(ctl, property.toLatin1().constData()).r4Value(), twips);
  }

  void visibleTagTabStopAndText() {
    Dispatch& ctl = *form->object("txtName");
    QWidget* w = form->item("txtName")->widget;
    QCOMPARE(get(ctl, "Tag").strValue(), std::string("&Name"));
    QCOMPARE(put(ctl, "Visible", Variant::boolean(false)), kOk);
    QVERIFY(w->isHidden());
    QCOMPARE(get(ctl, "Visible").boolValue(), false);
    QCOMPARE(put(ctl, "TabStop", Variant::boolean(false)), kOk);
    // With TabStop off the widget can still take focus by a click, but not by Tab.
    QCOMPARE(w->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(put(ctl, "Text", Variant(std::string("Grace"))), kOk);
    QCOMPARE(qobject_cast<QLineEdit*>(w)->text(), QString("Grace"));
    QCOMPARE(put(*form->object("chkOn"), "Value", Variant::i4(1)), kOk);
    QVERIFY(qobject_cast<QCheckBox*>(form->item("chkOn")->widget.data())->isChecked());
    // A plain control has a real window; compare the windowless component below, whose hWnd reads
    // 0.
    QVERIFY(get(ctl, "hWnd").i4Value() != 0);
  }

  void moveTakesFourOrFewerArguments() {
    Dispatch& ctl = *form->object("txtName");
    QCOMPARE(call(ctl, "Move", {Variant::r4(twipsX(20)), Variant::r4(twipsY(40)),
                                Variant::r4(twipsX(60)), Variant::r4(twipsY(30))}),
             kOk);
    QCOMPARE(form->item("txtName")->widget->geometry(), QRect(20, 40, 60, 30));
    QCOMPARE(call(ctl, "Move", {Variant::r4(twipsX(5)), Variant::r4(twipsY(6)),
                                Variant::r4(twipsX(70))}),
             kOk);
    // The three-argument Move sets left, top and width and keeps the height of 30 from the first
    // call.
    QCOMPARE(form->item("txtName")->widget->geometry(), QRect(5, 6, 70, 30));
  }

  void setFocusMovesTheKeyboardFocus() {
    // SetFocus is checked only once the form is the active window; QTRY_VERIFY waits for the focus
    // change to arrive through the event loop.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(call(*form->object("chkOn"), "SetFocus", {}), kOk);
    QTRY_VERIFY(form->item("chkOn")->widget->hasFocus());
    QCOMPARE(call(*form->object("txtName"), "SetFocus", {}), kOk);
    QTRY_VERIFY(form->item("txtName")->widget->hasFocus());
  }

  // A component's extended object answers the host's members and passes the rest to
  // the component; a windowless component keeps its icon's size.
  void componentsAnswerThroughTheirExtendedControl() {
    // The request is 150 by 140 pixels, but the component keeps its 26 by 26 icon, giving {50, 60,
    // 76, 86}.
    const Rect at{50, 60, 200, 200};
    FormItem* awk = form->addComponent("Awk1", "qvAwk.qvAwk.1", &at);
    QVERIFY(awk);
    Dispatch& ctl = *awk->object;
    QCOMPARE(put(ctl, "FileName", Variant(std::string("data.txt"))), kOk);
    QCOMPARE(get(ctl, "FileName").strValue(), std::string("data.txt"));
    QCOMPARE(form->itemRect(*awk), (Rect{50, 60, 76, 86}));
    QCOMPARE(put(ctl, "Width", Variant::r4(twipsX(300))), kOk);
    // Width written as 300 pixels still leaves the component 26 wide.
    QCOMPARE(form->itemRect(*awk).width(), 26);
    QCOMPARE(get(ctl, "hWnd").i4Value(), 0);
    // The icon shows only while designing.
    QVERIFY(awk->widget->isHidden());
    form->setDesignMode(true);
    QVERIFY(!awk->widget->isHidden());
    QCOMPARE(awk->widget->geometry(), QRect(50, 60, 26, 26));
    // "awk1" collides with "Awk1", so names are compared without regard to case.
    QVERIFY(!form->addComponent("awk1", "qvAwk.qvAwk.1", &at));  // names are unique
    QVERIFY(!form->addComponent("Other", "No.Such.Class", &at));
  }

  void formFilesRoundTrip() {
    // The rect is exactly the icon's 26 by 26, so it can come back unchanged from the file.
    const Rect at{300, 20, 326, 46};
    FormItem* awk = form->addComponent("Awk1", "qvAwk.qvAwk.1", &at);
    Dispatch& a = *awk->object;
    put(a, "FileName", Variant(std::string("lines.csv")));
    put(a, "FS", Variant(std::string(";")));
    put(a, "MatchQuotes", Variant::boolean(true));
    Dispatch& t = *form->object("txtName");
    put(t, "Tag", Variant(std::string("&Name|who")));
    put(t, "Visible", Variant::boolean(false));
    put(*form->object("chkOn"), "Value", Variant::i4(1));
    QTemporaryDir dir;
    const QString path = dir.filePath("form.qvform");
    QCOMPARE(form->saveFile(path), kOk);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The saved text holds the component's property and its class name as quoted strings.
    QVERIFY(text.contains("\"lines.csv\"") && text.contains("\"qvAwk.qvAwk.1\""));

    // The second form is never shown; loading into it must still rebuild every item.
    QtForm other(false);
    other.resize(400, 300);
    QCOMPARE(other.loadFile(path), kOk);
    QCOMPARE(other.items().size(), form->items().size());
    Dispatch& a2 = *other.object("Awk1");
    QCOMPARE(get(a2, "FileName").strValue(), std::string("lines.csv"));
    QCOMPARE(get(a2, "FS").strValue(), std::string(";"));
    QCOMPARE(get(a2, "MatchQuotes").boolValue(), true);
    QCOMPARE(other.itemRect(*other.item("Awk1")), at);
    Dispatch& t2 = *other.object("txtName");
    QCOMPARE(get(t2, "Tag").strValue(), std::string("&Name|who"));
    QCOMPARE(get(t2, "Visible").boolValue(), false);
    QCOMPARE(get(t2, "Text").strValue(), std::string("Ada"));
    QCOMPARE(other.itemRect(*other.item("txtName")), (Rect{10, 10, 110, 34}));
    QCOMPARE(get(*other.object("chkOn"), "Value").i4Value(), 1);
    // Values set by loading do not count as unsaved changes on the component.
    QVERIFY(!other.item("Awk1")->component->isDirty());
  }

  // A file that is not a whole form leaves the form as it was.
  void badFormFilesChangeNothing_data() {
    // Each row is a form file that fromJson must refuse whole.
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not JSON") << QByteArray("{\"form\": ");
    QTest::newRow("no marker") << QByteArray("{\"controls\": []}");
    QTest::newRow("no name") << QByteArray(
        R"({"form":"qvOcx6 form","controls":[{"class":"Label","rect":[0,0,1,1]}]})");
    QTest::newRow("short rect") << QByteArray(
        R"({"form":"qvOcx6 form","controls":[{"name":"a","class":"Label","rect":[0,0,1]}]})");
    // A side of 1e12 is out of range for a rect.
    QTest::newRow("huge rect") << QByteArray(
        R"({"form":"qvOcx6 form","controls":[{"name":"a","class":"Label","rect":[0,0,1e12,1]}]})");
    // Left 9 lies past right 1.
    QTest::newRow("inverted rect") << QByteArray(
        R"({"form":"qvOcx6 form","controls":[{"name":"a","class":"Label","rect":[9,0,1,1]}]})");
    // Whole-file checks: the later entry would have been refused only after the form
    // had been cleared.
    QTest::newRow("unknown class") << QByteArray(R"({"form":"qvOcx6 form","controls":[
      {"name":"lbl","class":"Label","rect":[5,5,50,20]},
      {"name":"x","class":"No.Such.Class","rect":[0,0,10,10]}]})");
    // The container names no control in the file.
    QTest::newRow("unknown container") << QByteArray(R"({"form":"qvOcx6 form","controls":[
      {"name":"lbl","class":"Label","rect":[5,5,50,20],"container":"Nowhere"}]})");
    // A plain label cannot hold other controls.
    QTest::newRow("plain container") << QByteArray(R"({"form":"qvOcx6 form","controls":[
      {"name":"a","class":"Label","rect":[5,5,50,20]},
      {"name":"b","class":"Label","rect":[5,5,50,20],"container":"a"}]})");
    // "a" and "A" are the same name, since names ignore case.
    QTest::newRow("name twice") << QByteArray(R"({"form":"qvOcx6 form","controls":[
      {"name":"a","class":"Label","rect":[5,5,50,20]},
      {"name":"A","class":"TextBox","rect":[5,5,50,20]}]})");
    // The single property entry has a name and no value.
    QTest::newRow("properties not a bag") << QByteArray(R"({"form":"qvOcx6 form","controls":[
      {"name":"lbl","class":"Label","rect":[5,5,50,20]},
      {"name":"Awk1","class":"qvAwk.qvAwk.1","rect":[0,0,26,26],"properties":[["FS"]]}]})");
    // A component entry without its properties is refused.
    QTest::newRow("no properties") << QByteArray(R"({"form":"qvOcx6 form","controls":[
      {"name":"Awk1","class":"qvAwk.qvAwk.1","rect":[0,0,26,26]}]})");
  }
  void badFormFilesChangeNothing() {
    QFETCH(QByteArray, json);
    // The bad file gives kInvalidData and the two controls from init are still there.
    QCOMPARE(form->fromJson(std::string_view(json.constData(), json.size())), kInvalidData);
    QCOMPARE(form->items().size(), std::size_t{2});
    QVERIFY(form->item("txtName"));
  }

  // A value a control refuses still loads the rest, and the result tells.
  void refusedValuesLoadTheRest() {
    // "maybe" is not a value MatchQuotes takes, yet the label after it still loads with its text.
    const QByteArray json = R"({"form":"qvOcx6 form","controls":[
      {"name":"Awk1","class":"qvAwk.qvAwk.1","rect":[0,0,26,26],
       "properties":[["MatchQuotes","maybe"]]},
      {"name":"lbl","class":"Label","rect":[5,5,50,20],"text":"kept"}]})";
    QVERIFY(failed(form->fromJson(std::string_view(json.constData(), json.size()))));
    QCOMPARE(form->items().size(), std::size_t{2});
    // "LBL" finds the control saved as "lbl", as names ignore case.
    QCOMPARE(form->itemText(*form->item("LBL")), std::string("kept"));
  }

  // Saving never replaces what is not a regular file, follows a link to its target,
  // and loading a pipe returns at once instead of waiting for a writer.
  void formFilesOnlyGoToRegularFiles() {
    QTemporaryDir dir;
    const QByteArray fifo = dir.filePath("pipe").toLocal8Bit();
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    // Saving onto the pipe fails, and lstat shows the pipe still in place rather than replaced by
    // a file.
    QCOMPARE(form->saveFile(QString::fromLocal8Bit(fifo)), kFail);
    struct stat st {};
    QCOMPARE(lstat(fifo.constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    // With no writer on the pipe, a blocking read would hang; the load fails at once and the form
    // keeps its two controls.
    QCOMPARE(form->loadFile(QString::fromLocal8Bit(fifo)), kFail);
    QCOMPARE(form->items().size(), std::size_t{2});

    const QString target = dir.filePath("target.qvform");
    QVERIFY(QFile(target).open(QIODevice::WriteOnly));
    const QString link = dir.filePath("link.qvform");
    QVERIFY(QFile::link(target, link));
    // The save goes through the link: the link stays a link and the target, empty until now, loads
    // with the form's two controls.
    QCOMPARE(form->saveFile(link), kOk);
    QVERIFY(QFileInfo(link).isSymLink());
    QtForm other(false);
    QCOMPARE(other.loadFile(target), kOk);
    QCOMPARE(other.items().size(), std::size_t{2});
  }

  // A write that fails (here past the file size limit, as on a full disk) reports
  // the failure and keeps the original file whole.
  void aFailedSaveKeepsTheOriginal() {
    QTemporaryDir dir;
    const QString path = dir.filePath("form.qvform");
    QCOMPARE(form->saveFile(path), kOk);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    // Fifty more labels make the new save larger than the original, whose size becomes the file
    // size limit.
    for (int i = 0; i < 50; ++i) {
      form->addPlain("lbl" + std::to_string(i), PlainKind::Label, {0, 0, 10, 10}, "padding");
    }
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, writing past the limit gives a write error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = static_cast<rlim_t>(original.size());
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status st = form->saveFile(path);
    // The limit and the handler are restored before any check, so a failing check cannot leave
    // them in force.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(failed(st));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The original file is still there byte for byte.
    QCOMPARE(file.readAll(), original);
  }
};

// QTEST_MAIN creates the application and runs each slot between init and cleanup.
QTEST_MAIN(HostFormTest)
#include "host_form_test.moc"
