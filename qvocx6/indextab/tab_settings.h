// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/enum_info.h"
#include "qvocx6/base/look_settings.h"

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

// CaptionStyle and Appearance take CapStyleSettings and AppearanceSettings, shared
// with the elastic (base/look_settings.h); every Appearance but apFlat is painted as 3D.

/// Left, right and right-face-in strips run down the control; top and bottom ones across.
constexpr bool isVertical(TabPositionSettings p) {
  return p == tpLeft || p == tpRight || p == tpRightIn;
}

/// The strips whose tabs stand on the far side (bottom or right) of the page.
constexpr bool facesFarSide(TabPositionSettings p) {
  return p == tpBottom || p == tpRight || p == tpRightIn;
}

}  // namespace qvocx6::indextab
