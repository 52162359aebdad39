// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "qvocx6/base/geometry.h"

namespace qvocx6::elastic {

/// The signature that stands for "stale": the next paint lays out.
inline constexpr std::int32_t kStaleSignature = -1;

/// The sum of left + top + right over the visible children plus the client width and
/// height (wrapping in 32 bits): it changes when a child moves or the elastic resizes,
/// so a paint lays out again only then.
std::int32_t layoutSignature(std::span<const Rect> visibleChildren, Size client);

/// The font size for a client rectangle, scaled from the recorded base by the smaller
/// of the height and width ratios; the base size itself when the base rectangle has
/// no area.
double resizedFontSize(double baseSize, Rect baseClient, Rect client);

}  // namespace qvocx6::elastic
