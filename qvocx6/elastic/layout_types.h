// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/enum_info.h"
#include "qvocx6/base/look_settings.h"
#include "qvocx6/base/geometry.h"
#include "qvocx6/base/units.h"

namespace qvocx6::elastic {

// The elastic's enumerations, each a list of X(Name, Value) declared with QV_ENUM.

/// How the elastic lays out its children (AutoSizeChildren).
#define QV_AUTO_SIZE_SETTINGS(X) \
  X(azNone, 0)                   \
  X(azEvenHorz, 1)               \
  X(azUnevenHorz, 2)             \
  X(azEvenVert, 3)               \
  X(azUnevenVert, 4)             \
  X(azElastHorz, 5)              \
  X(azElastVert, 6)              \
  X(azProportional, 7)           \
  X(azGrid, 8)
QV_ENUM(AutoSizeSettings, std::int16_t, QV_AUTO_SIZE_SETTINGS)

/// The side of each child its tag label is drawn on (TagPosition).
#define QV_TAG_POSITION_SETTINGS(X) X(tgLeft, 0) X(tgAbove, 1) X(tgRight, 2) X(tgBelow, 3)
QV_ENUM(TagPositionSettings, std::int16_t, QV_TAG_POSITION_SETTINGS)

/// Classic, or a frame with the caption in its top or bottom edge (Style).
#define QV_ELASTIC_STYLE_SETTINGS(X) X(esClassic, 0) X(esFrameTop, 1) X(esFrameBottom, 2)
QV_ENUM(ElasticStyleSettings, std::int16_t, QV_ELASTIC_STYLE_SETTINGS)

/// The direction the flood fill grows in (FloodDirection).
#define QV_FLOOD_DIR_SETTINGS(X) X(fdNone, 0) X(fdRight, 1) X(fdLeft, 2) X(fdUp, 3) X(fdDown, 4)
QV_ENUM(FloodDirSettings, std::int16_t, QV_FLOOD_DIR_SETTINGS)

/// Where the caption is placed (CaptionPos).
#define QV_CAPTION_POS_SETTINGS(X) \
  X(cpLeftTop, 0)                  \
  X(cpLeftCenter, 1)               \
  X(cpLeftBottom, 2)               \
  X(cpCenterTop, 3)                \
  X(cpCenterCenter, 4)             \
  X(cpCenterBottom, 5)             \
  X(cpRightTop, 6)                 \
  X(cpRightCenter, 7)              \
  X(cpRightBottom, 8)
QV_ENUM(CaptionPosSettings, std::int16_t, QV_CAPTION_POS_SETTINGS)

/// The nine positions in CaptionPosSettings order, then stretched and tiled.
#define QV_PICTURE_POS_SETTINGS(X) \
  X(ppLeftTop, 0)                  \
  X(ppLeftCenter, 1)               \
  X(ppLeftBottom, 2)               \
  X(ppCenterTop, 3)                \
  X(ppCenterCenter, 4)             \
  X(ppCenterBottom, 5)             \
  X(ppRightTop, 6)                 \
  X(ppRightCenter, 7)              \
  X(ppRightBottom, 8)              \
  X(ppStretch, 9)                  \
  X(ppTile, 10)
QV_ENUM(PicturePosSettings, std::int16_t, QV_PICTURE_POS_SETTINGS)

// CaptionStyle and Appearance take CapStyleSettings and AppearanceSettings, shared
// with the index tab (base/look_settings.h).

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
