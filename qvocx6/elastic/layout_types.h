// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/geometry.h"
#include "qvocx6/base/units.h"

namespace qvocx6::elastic {

/// How the elastic lays out its children (AutoSizeChildren).
enum AutoSizeSettings : std::int16_t {
  azNone = 0,
  azEvenHorz = 1,
  azUnevenHorz = 2,
  azEvenVert = 3,
  azUnevenVert = 4,
  azElastHorz = 5,
  azElastVert = 6,
  azProportional = 7,
  azGrid = 8,
};

enum TagPositionSettings : std::int16_t { tgLeft = 0, tgAbove = 1, tgRight = 2, tgBelow = 3 };

enum ElasticStyleSettings : std::int16_t { esClassic = 0, esFrameTop = 1, esFrameBottom = 2 };

enum FloodDirSettings : std::int16_t { fdNone = 0, fdRight, fdLeft, fdUp, fdDown };
enum CaptionPosSettings : std::int16_t {
  cpLeftTop = 0,
  cpLeftCenter,
  cpLeftBottom,
  cpCenterTop,
  cpCenterCenter,
  cpCenterBottom,
  cpRightTop,
  cpRightCenter,
  cpRightBottom
};
/// The nine positions in CaptionPosSettings order, then stretched and tiled.
enum PicturePosSettings : std::int16_t {
  ppLeftTop = 0,
  ppLeftCenter,
  ppLeftBottom,
  ppCenterTop,
  ppCenterCenter,
  ppCenterBottom,
  ppRightTop,
  ppRightCenter,
  ppRightBottom,
  ppStretch,
  ppTile
};
enum CapStyleSettings : std::int16_t { csFlat = 0, csRaised, csInset, csRaisedLight, csInsetLight };
enum AppearanceSettings : std::int16_t { apFlat = 0, ap3D, apRaised, apInset };

/// One child as the layout functions see it. `key` is its position among the
/// children taking part (0 = first in the container's enumeration order).
struct LayoutChild {
  std::int16_t key = 0;
  Rect rect;
  /// The child is itself an elastic (its window carries the align mark).
  bool elastic = false;
  /// A windowless line child placed by its end points.
  bool line = false;
};

/// True for the modes that lay out along one axis (azEvenHorz .. azElastVert).
constexpr bool isLinearMode(int mode) {
  return mode >= azEvenHorz && mode <= azElastVert;
}
/// True for the linear modes along x.
constexpr bool isHorizontalMode(int mode) {
  return mode == azEvenHorz || mode == azUnevenHorz || mode == azElastHorz;
}

/// The client rectangle deflated by the border, less the caption band of the
/// frame styles: where the linear modes place children.
Rect innerRect(Rect client, std::int32_t borderWidth, int style, std::int32_t textHeight);

/// A double truncated toward zero into 32 bits, saturating at the ends (NaN gives 0),
/// so grid values from outside input can never overflow a conversion.
std::int32_t truncToInt(double v);

/// a + b held to 32 bits: layout values from outside input never overflow.
std::int32_t addSat(std::int64_t a, std::int64_t b);

/// a * b / c in 64 bits, rounded half away from zero as MulDiv rounds, held to 32 bits;
/// 0 when c is 0 (callers decide what a zero divisor means before asking).
std::int32_t mulDivSat(std::int64_t a, std::int64_t b, std::int64_t c);

/// Clamps without requiring lo <= hi: below lo gives lo, else above hi gives hi.
constexpr std::int32_t clampInto(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace qvocx6::elastic
