// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "qvocx6/base/component.h"
#include "qvocx6/base/font.h"

namespace qvocx6::testing {

/// A small component exercising every kind of member the base supports:
///   Caption (string, 1), Count (16-bit, 0..10 else 380, 2), Ratio (double, 3),
///   Flag (boolean, 4), Font (object, -512, asks before editing), Secret (32-bit,
///   run time only, 6), Item(i) (16-bit array of 3, 381 outside, 7), Total (read
///   only, 8), Add(a, b) (9), Swap(byref x, byref y) (10).
/// Events: Changed(Value byref 16-bit, Name string) (1), Ping (2).
/// Map: Caption, Count, Ratio, Flag, Font, Secret.
class SampleComponent : public Component {
 public:
  SampleComponent();
  static const ClassInfo& classTable();

  std::string caption;
  std::int16_t count = 1;
  double ratio = 0.5;
  bool flag = false;
  FontPtr font = Font::createDefault();
  std::int32_t secret = 7;
  std::array<std::int16_t, 3> items{};
  int putCount = 0;
};

}  // namespace qvocx6::testing
