// SPDX-License-Identifier: LGPL-3.0-or-later
// A Qt program built against the installed Qt module: a form with an elastic that lays
// out two text boxes and a button, and an index tab with three pages. It resizes the
// form, switches a tab and prints what it sees; it exits with 1 when the components
// did not do their work.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include <qvocx6/base/dispatch.h>
#include <qvocx6/qt/qt_form.h>

using namespace qvocx6;
using namespace qvocx6::qt;

namespace {

bool put(QtForm& form, const char* item, const char* name, const Variant& value) {
  const DispatchPtr object = form.object(item);
  const Status s = object ? putByName(*object, name, value) : kFail;
  if (failed(s)) std::fprintf(stderr, "%s.%s refused: %d\n", item, name, static_cast<int>(s));
  return succeeded(s);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtForm form;
  form.resize(480, 320);

  // The elastic fills the form's top half and lays its children out side by side.
  const Rect top{0, 0, 480, 120};
  FormItem* elastic = form.addComponent("Elastic1", "qvElastic.qvElastic.1", &top);
  if (!elastic) return 1;
  bool ok = put(form, "Elastic1", "Align", Variant::i2(1)) &&  // top
            put(form, "Elastic1", "AutoSizeChildren", Variant::i2(1));  // even, side by side
  form.addPlain("txtName", PlainKind::TextBox, {0, 0, 50, 24}, "name", "Name", elastic);
  form.addPlain("txtMail", PlainKind::TextBox, {60, 0, 110, 24}, "mail", "Mail", elastic);
  form.addPlain("cmdSend", PlainKind::CommandButton, {120, 0, 170, 24}, "&Send", {}, elastic);

  // The index tab: three captions, one label per page.
  const Rect bottom{0, 130, 480, 320};
  FormItem* tab = form.addComponent("Tab1", "qvIndexTab.qvIndexTab.1", &bottom);
  if (!tab) return 1;
  ok = put(form, "Tab1", "Caption", Variant("&General|&Fields|&About")) && ok;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "lblPage" + std::to_string(i);
    form.addPlain(name, PlainKind::Label, {10 + i, 40, 300, 120}, "page " + std::to_string(i),
                  {}, tab);
  }
  form.show();
  QApplication::processEvents();

  // A wider form: the elastic follows, and so do its children.
  form.resize(720, 320);
  QApplication::processEvents();
  const QWidget* name = form.item("txtName")->widget;
  const QWidget* send = form.item("cmdSend")->widget;
  std::printf("elastic children: %d..%d and %d..%d of %d\n", name->x(), name->x() + name->width(),
              send->x(), send->x() + send->width(), form.itemRect(*elastic).width());
  ok = send->x() + send->width() > 480 && ok;

  ok = put(form, "Tab1", "CurrTab", Variant::i2(2)) && ok;
  QApplication::processEvents();
  // The current tab's page is the one in place and enabled; the others wait disabled
  // outside the control.
  const bool pageShown = form.item("lblPage2")->widget->isEnabled() &&
                         !form.item("lblPage0")->widget->isEnabled();
  std::printf("index tab: page 3 %s\n", pageShown ? "shown" : "NOT shown");
  ok = pageShown && ok;
  return ok ? 0 : 1;
}
