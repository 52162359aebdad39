// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/enum_info.h"

namespace qvocx6 {

/// The 3-D look of caption text (CaptionStyle of the elastic and the index tab).
#define QV_CAP_STYLE_SETTINGS(X) \
  X(csFlat, 0) X(csRaised, 1) X(csInset, 2) X(csRaisedLight, 3) X(csInsetLight, 4)
QV_ENUM(CapStyleSettings, std::int16_t, QV_CAP_STYLE_SETTINGS)

/// Flat or 3-D (Appearance of the elastic and the index tab).
#define QV_APPEARANCE_SETTINGS(X) X(apFlat, 0) X(ap3D, 1) X(apRaised, 2) X(apInset, 3)
QV_ENUM(AppearanceSettings, std::int16_t, QV_APPEARANCE_SETTINGS)

}  // namespace qvocx6
