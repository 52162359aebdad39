// SPDX-License-Identifier: LGPL-3.0-or-later
// Loads arbitrary bytes as a saved elastic (stream form) into an elastic with children
// in the headless host, then paints it, lays it out and saves it again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qvocx6/base/child_table.h"
#include "qvocx6/base/persistence.h"
#include "qvocx6/elastic/qv_elastic.h"
#include "qvocx6/hosts/headless/headless_host.h"
#include "qvocx6/hosts/headless/recording_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qvocx6;
  FreezeElastics() = false;
  headless::HeadlessHost host;
  headless::Form& form = host.addForm("F", 640, 480, (size & 1) != 0);
  const Rect at{0, 0, 300, 200};
  headless::HostItem* e = host.addComponent("E", "qvElastic", form, nullptr, &at);
  if (!e) __builtin_trap();
  host.addPlain("A", form, e, {10, 10, 100, 60}, true, true, "&Name", 0);
  host.addPlain("B", form, e, {120, 70, 290, 190}, true, false, "", 0);
  host.addLine("L", form, e, {5, 100, 295, 100}, true, "");

  const std::vector<std::uint8_t> bytes(data, data + size);
  StreamReader in(bytes);
  static_cast<void>(loadFromStream(*e->component, in));  // arbitrary bytes may stop it part way
  FreezeElastics() = false;

  auto* elastic = dynamic_cast<elastic::QvElastic*>(e->component.get());
  headless::RecordingCanvas canvas(form.resolution);
  host.windows().paint(elastic->hwnd(), canvas);
  host.setItemRect(*e, {0, 0, 420, 260});
  host.windows().paint(elastic->hwnd(), canvas);
  host.windows().paint(elastic->hwnd(), canvas);
  StreamWriter out;
  if (saveToStream(*e->component, out) != kOk) __builtin_trap();
  return 0;
}
