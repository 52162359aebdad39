// SPDX-License-Identifier: GPL-3.0-or-later
// Form fields of a page view: found in serialised markup and read from the document.
#include <QTest>

#include "termlynx/app/form_field_view.h"

using termlynx::app::FieldLook;

// Tests the replacement of form fields in markup and the kind, text and size read for each field
// of a parsed document.
class FormFieldView : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives markup, the number of fields the document holds and the expected result.
  void replacesEachFieldOnce_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");  // empty: nothing replaced
    // Each whole field element, select and textarea content included, is replaced by its number in
    // order.
    QTest::newRow("every kind") << "a<input type=\"text\">b<button>Go</button>c<select><option>x"
                                   "</option></select>d<textarea>t</textarea>e"
                                << 4 << "a[0]b[1]c[2]d[3]e";
    QTest::newRow("'>' inside a quoted value")
        << "<input value=\"a>b\" title='c>d'>after" << 1 << "[0]after";
    QTest::newRow("letter case") << "<INPUT type=submit><Button>B</BUTTON>" << 2 << "[0][1]";
    // Tags inside scripts, styles and comments are not fields.
    QTest::newRow("in scripts, styles and comments")
        << "<script>'<input>'</script><style>/*<select>*/</style><!-- <input> --><input>" << 1
        << "<script>'<input>'</script><style>/*<select>*/</style><!-- <input> -->[0]";
    // A tag name that only starts with input is not a field.
    QTest::newRow("a longer tag name") << "<inputs><input>" << 1 << "<inputs>[0]";
    QTest::newRow("unclosed select runs to the end") << "x<select><option>y" << 1 << "x[0]";
    // The count must match exactly; too few or too many fields both give nothing.
    QTest::newRow("fewer fields than the document") << "<input>" << 2 << "";
    QTest::newRow("more fields than the document") << "<input><input>" << 1 << "";
  }
  void replacesEachFieldOnce() {
    QFETCH(QString, markup);
    QFETCH(int, count);
    QFETCH(QString, expected);
    const std::optional<std::string> replaced = termlynx::app::replaceFormFields(
        markup.toStdString(), static_cast<std::size_t>(count),
        [](std::size_t n) { return "[" + std::to_string(n) + "]"; });
    QCOMPARE(replaced.has_value(), !expected.isEmpty());
    if (replaced) QCOMPARE(QString::fromStdString(*replaced), expected);
  }

  void readsWhatEachFieldShows() {
    // Eight fields in order: hidden, text, password, submit, checkbox, select, textarea and
    // button.
    const auto document = termlynx::HtmlDocument::parseUtf8(
        "<body><form><input type=hidden value=h><input name=term value=\"seeds\" size=30>"
        "<input type=password value=abc><input type=submit><input type=checkbox checked>"
        "<select><option>a<option selected>b</select><textarea cols=40 rows=3>t\nu</textarea>"
        "<button type=button> Go  on </button></form></body>",
        "http://example.test/");
    const std::vector<FieldLook> looks = termlynx::app::fieldLooks(document->body());
    using K = FieldLook::Kind;
    const std::vector<std::pair<K, QString>> expected = {
        {K::Hidden, "h"}, {K::Text, "seeds"}, {K::Password, "abc"},  {K::Button, "Submit"},
        {K::Check, ""},   {K::Select, "b"},   {K::TextArea, "t\nu"}, {K::Button, "Go on"}};
    QCOMPARE(looks.size(), expected.size());
    for (std::size_t i = 0; i < looks.size(); ++i) {
      QVERIFY2(looks[i].kind == expected[i].first, qPrintable(QString::number(i)));
      QCOMPARE(looks[i].text, expected[i].second);
    }
    // size gives the text field's columns; a textarea takes its cols and rows.
    QCOMPARE(looks[1].columns, 30);
    QVERIFY(looks[4].checked);
    QCOMPARE(looks[6].columns, 40);
    QCOMPARE(looks[6].rows, 3);
    // What the markup serialises to lines up with what the document holds.
    QVERIFY(termlynx::app::replaceFormFields(document->body().innerhtml(), looks.size(),
                                             [](std::size_t) { return std::string(); }));
  }
};

QTEST_MAIN(FormFieldView)
#include "form_field_view_test.moc"
