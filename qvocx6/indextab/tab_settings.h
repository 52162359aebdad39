// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/enum_info.h"

namespace qvocx6::indextab {

// The index tab's enumerations, each a list of X(Name, Value) declared with QV_ENUM.

/// TabTemplateSettings: colour and shape presets applied by writing `Template`.
#define QV_TAB_TEMPLATE_SETTINGS(X) \
  X(ttpNone, 0)                     \
  X(ttpRedmond, 1) X(ttpScotts, 2) X(ttpCambridge, 3) X(ttpBerkeley, 4) X(ttpChicago, 5)
QV_ENUM(TabTemplateSettings, std::int16_t, QV_TAB_TEMPLATE_SETTINGS)

/// TabStyleSettings: the outline of a tab.
#define QV_TAB_STYLE_SETTINGS(X) \
  X(tsSlanted, 0)                \
  X(tsRounded, 1) X(tsChamfered, 2) X(tsStraight, 3) X(tsCutCorner, 4) X(tsButtons, 5)
QV_ENUM(TabStyleSettings, std::int16_t, QV_TAB_STYLE_SETTINGS)

/// TabPositionSettings: the side of the control that carries the strip.
#define QV_TAB_POSITION_SETTINGS(X) \
  X(tpTop, 0) X(tpBottom, 1) X(tpLeft, 2) X(tpRight, 3) X(tpRightIn, 4)
QV_ENUM(TabPositionSettings, std::int16_t, QV_TAB_POSITION_SETTINGS)

/// CapStyleSettings: the look of the captions.
#define QV_TAB_CAP_STYLE_SETTINGS(X) \
  X(csFlat, 0) X(csRaised, 1) X(csInset, 2) X(csRaisedLight, 3) X(csInsetLight, 4)
QV_ENUM(CapStyleSettings, std::int16_t, QV_TAB_CAP_STYLE_SETTINGS)

/// AppearanceSettings: every value but apFlat is painted as 3D.
#define QV_TAB_APPEARANCE_SETTINGS(X) X(apFlat, 0) X(ap3D, 1) X(apRaised, 2) X(apInset, 3)
QV_ENUM(AppearanceSettings, std::int16_t, QV_TAB_APPEARANCE_SETTINGS)

/// Left, right and right-face-in strips run down the control; top and bottom ones across.
constexpr bool isVertical(TabPositionSettings p) {
  return p == tpLeft || p == tpRight || p == tpRightIn;
}

/// The strips whose tabs stand on the far side (bottom or right) of the page.
constexpr bool facesFarSide(TabPositionSettings p) {
  return p == tpBottom || p == tpRight || p == tpRightIn;
}

}  // namespace qvocx6::indextab
