// SPDX-License-Identifier: LGPL-3.0-or-later
// The site of a component on a form: what the form answers the component.
#include "qvocx6/qt/qt_form.h"
#include "qvocx6/qt/item_objects.h"

namespace qvocx6::qt {

Status FormSite::ambient(DispId id, Variant& out) {
  return widgetAmbient(form_, form_.designMode(), item_.name, id, out);
}

WindowHandle FormSite::containerWindow() {
  return form_.holderWindow(item_);
}

Resolution FormSite::resolution() {
  return form_.resolution();
}

Status FormSite::enumerateControls(ChildSet which, std::vector<HostControl>& out) {
  out = form_.listControls(item_, which);
  return kOk;
}

void FormSite::showAboutBox() {
  emit form_.aboutBoxRequested();
}

void FormSite::onControlInfoChanged() {
  form_.refreshShortcuts(item_);
}

}  // namespace qvocx6::qt
