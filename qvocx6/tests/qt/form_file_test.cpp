// SPDX-License-Identifier: LGPL-3.0-or-later
// The form file reader on its own, without widgets: what it makes of each field, the
// nesting it takes, and the memory a read takes against the size of the file; and the
// work a form's load does through its widgets against its size.
#include <QtTest>
#include <string>
#include <vector>

#include "heap_counter.h"
#include "qvocx6/qt/form_file.h"
#include "qvocx6/qt/qt_form.h"

using namespace qvocx6;
using namespace qvocx6::qt;
using qvocx6::test::HeapCounter;

namespace {

constexpr const char* kElastic = "qvElastic.qvElastic.1";
// The longest chain of nested containers a form file may hold.
constexpr int kChain = static_cast<int>(kMaxFormNesting) + 1;

bool knownClass(std::string_view cls) {
  return cls == kElastic;
}

std::string form(const std::string& controls) {
  return R"({"form":"qvOcx6 form","width":400,"height":300,"controls":[)" + controls + "]}";
}

// One elastic carrying `n` tiny properties: ["pN",0].
std::string manyProperties(int n) {
  std::string c =
      std::string(R"({"name":"E","class":")") + kElastic + R"(","rect":[0,0,10,10],"properties":[)";
  for (int i = 0; i < n; ++i) c += (i ? ",[\"p" : "[\"p") + std::to_string(i) + "\",0]";
  return form(c + "]}");
}

// `n` labels of the smallest kind.
std::string manyLabels(int n) {
  std::string c;
  for (int i = 0; i < n; ++i) {
    c += (i ? "," : "") + std::string(R"({"name":"l)") + std::to_string(i) +
         R"(","class":"Label","rect":[0,0,1,1]})";
  }
  return form(c);
}

// `n` elastics, each inside the one before, in chains of `chain` (the first of each
// on the form).
std::string nestedElastics(int n, int chain) {
  std::string c;
  for (int i = 0; i < n; ++i) {
    c += (i ? "," : "") + std::string(R"({"name":"E)") + std::to_string(i) + R"(","class":")" +
         kElastic + "\",";
    if (i % chain) c += R"("container":"E)" + std::to_string(i - 1) + "\",";
    c += R"("rect":[1,1,600,400],"properties":[]})";
  }
  return form(c);
}

}  // namespace

class FormFileTest : public QObject {
  Q_OBJECT

 private slots:

  // Each field as the form writes it; one of another kind reads as its default, and a
  // field given twice takes its later value.
  void readsEachField() {
    // (Raw strings on one line each: moc reads this file too.)
    const std::string text = form(
        std::string(R"({"name":"lbl","class":"label","rect":[1,2,30,40.9],"text":"Hi",)") +
        R"("tag":"t","visible":false,"tabStop":false,"value":7},)" +
        R"({"name":"chk","class":"CheckBox","rect":[0,0,1,1],"text":5,"tag":null,)" +
        R"("visible":"no","tabStop":1,"value":1.5},)" + R"({"name":"E1","class":")" + kElastic +
        R"(","rect":[0,0,9,9],"text":"not kept",)" +
        R"("value":3,"properties":[["Caption","a"]],"properties":[["Caption","b"],["N",2]]},)" +
        R"({"name":"in","class":"TextBox","rect":[0,0,1,1],"container":"e1","name":"inner",)" +
        R"("value":4294967296})");
    std::vector<FormFileEntry> out;
    QCOMPARE(parseFormFile(text, knownClass, out), kOk);
    QCOMPARE(out.size(), std::size_t{4});
    const FormFileEntry& lbl = out[0];
    QVERIFY(lbl.plain && lbl.plainKind == PlainKind::Label);
    QCOMPARE(lbl.rect, (Rect{1, 2, 30, 40}));
    QCOMPARE(lbl.text, std::string("Hi"));
    QCOMPARE(lbl.tag, std::string("t"));
    QVERIFY(!lbl.visible && !lbl.tabStop);
    QCOMPARE(lbl.value, std::optional<std::int32_t>(7));
    const FormFileEntry& chk = out[1];
    QCOMPARE(chk.text, std::string());
    QCOMPARE(chk.tag, std::string());
    QVERIFY(chk.visible && chk.tabStop);
    QCOMPARE(chk.value, std::optional<std::int32_t>(0));  // not a whole number
    const FormFileEntry& e1 = out[2];
    QVERIFY(!e1.plain && e1.className == kElastic);
    QVERIFY(e1.text.empty() && !e1.value);
    QCOMPARE(e1.properties.entries().size(), std::size_t{2});
    QCOMPARE(e1.properties.entries()[0].value.strValue(), std::string("b"));
    QCOMPARE(out[3].name, std::string("inner"));
    QCOMPARE(out[3].container, std::string("e1"));
    QCOMPARE(out[3].value, std::optional<std::int32_t>(0));  // past 32 bits
  }

  // Whatever is refused leaves `out` as it was.
  void refusesWhatIsNotAWholeForm_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("trailing bytes") << QByteArray(form("").c_str()) + " x";
    QTest::newRow("marker not a string") << QByteArray(R"({"form":1,"controls":[]})");
    QTest::newRow("controls not an array") << QByteArray(R"({"form":"qvOcx6 form","controls":{}})");
    QTest::newRow("a control not an object") << QByteArray(form("1").c_str());
    QTest::newRow("class not a string")
        << QByteArray(form(R"({"name":"a","class":1,"rect":[0,0,1,1]})").c_str());
    QTest::newRow("rect of five") << QByteArray(
        form(R"({"name":"a","class":"Label","rect":[0,0,1,1,1]})").c_str());
    QTest::newRow("rect with a string")
        << QByteArray(form(R"({"name":"a","class":"Label","rect":[0,"0",1,1]})").c_str());
    QTest::newRow("container not a string") << QByteArray(
        form(R"({"name":"a","class":"Label","rect":[0,0,1,1],"container":1})").c_str());
    // A syntax error after an entry that would be refused for itself is still one.
    QTest::newRow("syntax error last")
        << QByteArray(R"({"form":"qvOcx6 form","controls":[{"name":""}],)");
  }
  void refusesWhatIsNotAWholeForm() {
    QFETCH(QByteArray, text);
    std::vector<FormFileEntry> out(1);
    QCOMPARE(parseFormFile(std::string_view(text.constData(), text.size()), knownClass, out),
             kInvalidData);
    QCOMPARE(out.size(), std::size_t{1});
  }

  // A chain of containers nested deeper than the cap is refused: Qt's cost for each
  // window made inside another grows with its depth, so 10,000 nested elastics took
  // 40 s to load. Chains within the cap load in time linear in their count.
  void nestingIsCapped() {
    std::vector<FormFileEntry> out;
    QCOMPARE(parseFormFile(nestedElastics(kChain, kChain), knownClass, out), kOk);
    QCOMPARE(out.back().container, "E" + std::to_string(kChain - 2));
    QCOMPARE(parseFormFile(nestedElastics(kChain + 1, kChain + 1), knownClass, out), kInvalidData);
    QCOMPARE(parseFormFile(nestedElastics(10000, 10000), knownClass, out), kInvalidData);
  }

  // Loading a form through its widgets: the blocks allocated for 4n controls stay
  // within 4.4 times those for n, for many labels and for chains of nested elastics.
  void loadWorkGrowsLinearly_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("count");
    QTest::newRow("labels") << 1 << 2000;
    QTest::newRow("nested elastics") << 2 << 1000;
  }
  void loadWorkGrowsLinearly() {
    if (!HeapCounter::counting()) QSKIP("the heap is counted only without a sanitizer");
    QFETCH(int, shape);
    QFETCH(int, count);
    std::size_t blocks[2] = {};
    for (int k = 0; k < 2; ++k) {
      const int n = count << (2 * k);
      const std::string text = shape == 1 ? manyLabels(n) : nestedElastics(n, kChain);
      QtForm form(false);
      const HeapCounter heap;
      QCOMPARE(form.fromJson(text), kOk);
      blocks[k] = heap.allocations();
      QCOMPARE(form.items().size(), static_cast<std::size_t>(n));
    }
    qInfo("%zu blocks for %d controls, %zu for %d", blocks[0], count, blocks[1], count * 4);
    QVERIFY2(static_cast<double>(blocks[1]) < 4.4 * static_cast<double>(blocks[0]),
             qPrintable(QString::number(static_cast<double>(blocks[1]) / blocks[0])));
  }

  // The heap a read holds at its peak, entries and all, stays within a small multiple
  // of the file. A document tree of the whole file took 15 to 32 bytes per byte here,
  // and lists that grew by doubling 11 to 15; read in place into lists counted first,
  // 4 to 8.
  void memoryFollowsTheFile_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("count");
    QTest::newRow("many properties") << 0 << 200000;
    QTest::newRow("many labels") << 1 << 50000;
    QTest::newRow("nested elastics") << 2 << 20000;
  }
  void memoryFollowsTheFile() {
    if (!HeapCounter::counting()) QSKIP("the heap is counted only without a sanitizer");
    QFETCH(int, shape);
    QFETCH(int, count);
    const std::string text = shape == 0   ? manyProperties(count)
                             : shape == 1 ? manyLabels(count)
                                          : nestedElastics(count, kChain);
    std::vector<FormFileEntry> out;
    const HeapCounter heap;
    QCOMPARE(parseFormFile(text, knownClass, out), kOk);
    const double perByte = static_cast<double>(heap.peakAbove()) / static_cast<double>(text.size());
    qInfo("%zu bytes of file, %.1f heap bytes per byte at the peak", text.size(), perByte);
    QCOMPARE(out.size(), shape == 0 ? std::size_t{1} : static_cast<std::size_t>(count));
    QVERIFY2(perByte < 10, qPrintable(QString::number(perByte)));
  }
};

QTEST_MAIN(FormFileTest)
#include "form_file_test.moc"
