// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "qvocx6/base/canvas.h"
#include "qvocx6/elastic/caption_text.h"
#include "qvocx6/elastic/grid_divisions.h"
#include "qvocx6/elastic/layout_types.h"

namespace qvocx6::elastic {

/// What the elastic's drawing needs, colours already resolved to RGB. The rectangles
/// are client pixels; `picture` may be null.
struct ElasticLook {
  Rect client;
  Rect inner;
  int style = esClassic;
  int appearance = ap3D;
  std::int32_t borderWidth = 6;
  /// Height of "Hj" in the control's font.
  std::int32_t textHeight = 0;
  std::uint32_t back = 0;
  /// ForeColor, or ForeColorDisabled for a disabled control.
  std::uint32_t text = 0;
  std::uint32_t flood = 0;
  int floodDirection = fdNone;
  std::int32_t floodPercent = 0;
  const Picture* picture = nullptr;
  /// The picture's size in pixels (its HIMETRIC size converted).
  Size pictureSize;
  int picturePos = ppCenterCenter;
  std::string_view caption;
  int captionPos = cpLeftCenter;
  int captionStyle = csFlat;
  bool wordWrap = true;
  const Font* font = nullptr;
};

/// How a text is set: word wrap, position 0..8 (CaptionPosSettings order) and style
/// 0..4 (CapStyleSettings).
struct TextStyle {
  bool wordWrap = true;
  int position = cpLeftTop;
  int captionStyle = csFlat;
};

/// Draws a text into `r`: laid out by layoutText, the style's passes first, then the
/// text in `rgb`, one drawText per line with "&" drawn as an underline. With `opaque`
/// each line's text extent is first filled with that colour. Returns the layout.
TextBlock drawElasticText(Canvas& canvas, Rect r, std::string_view text, const Font& font,
                          std::uint32_t rgb, const TextStyle& style,
                          std::optional<std::uint32_t> opaque = std::nullopt);

/// Background and border, inner area and flood, picture: everything drawn before the
/// caption.
void paintBackground(Canvas& canvas, const ElasticLook& look);

/// The caption: into the inner rectangle for esClassic; for the frame styles into the
/// caption band, first flat on the background colour (hiding the etched line behind
/// the text), then once more in the caption style when that is not flat.
void paintCaption(Canvas& canvas, const ElasticLook& look);

/// The design-time grid: a thin sunken edge per cell, a black mark per fixed division,
/// a patterned line per splitter boundary.
void paintGridOverlay(Canvas& canvas, const GridAxis& rows, const GridAxis& cols,
                      std::int32_t spacing);

}  // namespace qvocx6::elastic
