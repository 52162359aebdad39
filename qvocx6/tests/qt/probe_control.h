// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "qvocx6/base/control.h"

namespace qvocx6::qt::testing {

/// A small visible control for driving the Qt host: it logs the messages it gets
/// ("down X Y", "up X Y", "move X Y", "key CODE", "char CODE", "mnemonic CODE",
/// "design down"), captures the mouse while the left button is down, answers Alt+P
/// as its mnemonic (taking the focus), handles design-time left clicks, and paints
/// its back colour. ProgID "qvTest.Probe"; its Align member is 10.
class ProbeControl : public Control {
 public:
  ProbeControl();
  static const ClassInfo& classTable();
  static void registerClass();

  std::intptr_t onMessage(Message& m) override;
  std::vector<Accelerator> keyboardAccelerators() override;
  void onMnemonic(const Message& m) override;
  bool handleDesignMouse(const Message& m) override;

  std::vector<std::string> log;

 protected:
  void paintControl(Canvas& canvas) override;
};

}  // namespace qvocx6::qt::testing
