// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace qvocx6::indextab {

/// TabTemplateSettings: colour and shape presets applied by writing `Template`.
enum TabTemplateSettings : std::int16_t {
  ttpNone = 0,
  ttpRedmond = 1,
  ttpScotts = 2,
  ttpCambridge = 3,
  ttpBerkeley = 4,
  ttpChicago = 5,
};

/// TabStyleSettings: the outline of a tab.
enum TabStyleSettings : std::int16_t {
  tsSlanted = 0,
  tsRounded = 1,
  tsChamfered = 2,
  tsStraight = 3,
  tsCutCorner = 4,
  tsButtons = 5,
};

/// TabPositionSettings: the side of the control that carries the strip.
enum TabPositionSettings : std::int16_t {
  tpTop = 0,
  tpBottom = 1,
  tpLeft = 2,
  tpRight = 3,
  tpRightIn = 4,
};

/// CapStyleSettings: the look of the captions.
enum CapStyleSettings : std::int16_t {
  csFlat = 0,
  csRaised = 1,
  csInset = 2,
  csRaisedLight = 3,
  csInsetLight = 4,
};

/// AppearanceSettings: every value but apFlat is painted as 3D.
enum AppearanceSettings : std::int16_t { apFlat = 0, ap3D = 1, apRaised = 2, apInset = 3 };

/// Left, right and right-face-in strips run down the control; top and bottom ones across.
constexpr bool isVertical(TabPositionSettings p) {
  return p == tpLeft || p == tpRight || p == tpRightIn;
}

/// The strips whose tabs stand on the far side (bottom or right) of the page.
constexpr bool facesFarSide(TabPositionSettings p) {
  return p == tpBottom || p == tpRight || p == tpRightIn;
}

}  // namespace qvocx6::indextab
