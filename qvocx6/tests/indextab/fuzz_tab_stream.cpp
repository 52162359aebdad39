// SPDX-License-Identifier: LGPL-3.0-or-later
// Loads arbitrary bytes as an index tab's saved stream in a running form, lays it out
// hit-tests it and clicks it, then saves it and loads the result again, which must load whole.
#include <cstddef>
#include <cstdint>

#include "qvocx6/base/persistence.h"
#include "qvocx6/hosts/headless/headless_host.h"
#include "qvocx6/hosts/headless/recording_canvas.h"
#include "qvocx6/indextab/qv_index_tab.h"

using namespace qvocx6;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  headless::HeadlessHost host;
  headless::Form& form = host.addForm("F", 300, 200, false);
  const Rect r{0, 0, 300, 200};
  headless::HostItem* item = host.addComponent("T", "qvIndexTab", form, nullptr, &r);
  auto* tab = dynamic_cast<indextab::QvIndexTab*>(item->component.get());
  if (!tab) __builtin_trap();
  StreamReader in(std::span(data, size));
  static_cast<void>(loadFromStream(*tab, in));  // arbitrary bytes may stop it part way
  headless::RecordingCanvas canvas(form.resolution);
  host.windows().paint(tab->hwnd(), canvas);
  for (std::int32_t y = -1; y < 201; y += 7) {
    for (std::int32_t x = -1; x < 301; x += 7) {
      if (tab->tabAt({x, y}) >= tab->numTabs()) __builtin_trap();
    }
  }
  Message down;
  down.window = tab->hwnd();
  down.id = msg::kLButtonDown;
  down.pos = {static_cast<std::int32_t>(size % 300), static_cast<std::int32_t>(size % 40)};
  down.keys = kKeyLButton;
  host.windows().postInput(down);
  StreamWriter out;
  if (saveToStream(*tab, out) != kOk) __builtin_trap();
  headless::HostItem* again = host.addComponent("U", "qvIndexTab", form, nullptr, &r);
  StreamReader back(out.bytes());
  if (loadFromStream(*again->component, back) != kOk) __builtin_trap();
  return 0;
}
