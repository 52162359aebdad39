// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "qvocx6/base/canvas.h"
#include "qvocx6/base/font.h"
#include "qvocx6/base/picture.h"
#include "qvocx6/indextab/tab_layout.h"
#include "qvocx6/indextab/tab_settings.h"

namespace qvocx6::indextab {

/// What the painter draws of one tab besides its geometry.
struct TabFace {
  /// The tab's caption as written, '&' marks included.
  std::string_view caption;
  /// The tab's own colour; 0 draws it in the control's front or back tab colour.
  OleColor color = 0;
  const Picture* picture = nullptr;
  bool hidden = false;
  bool disabled = false;
  bool spacer = false;
};

/// The control's colours, as host colours (system colours resolve through the canvas).
struct TabColors {
  OleColor back = systemColor(15);
  OleColor fore = systemColor(18);
  OleColor frontTab = systemColor(15);
  OleColor backTab = systemColor(15);
  OleColor outline = 0;
  OleColor frontTabFore = systemColor(18);
};

/// Everything one paint reads besides the tab faces. `layout` and `font` must outlive
/// the call.
struct TabPaintInput {
  const TabLayout* layout = nullptr;
  TabStyleSettings style = tsStraight;
  bool flat = false;
  CapStyleSettings captionStyle = csFlat;
  std::int32_t currTab = 0;
  /// The control's font; the captions are drawn in it (rotated on side strips).
  const Font* font = nullptr;
  TabColors colors;
  /// ShowFocusRect is on and the control has the keyboard focus.
  bool focused = false;
  bool boldCurrent = false;
  /// Dog ears are on (the painter still draws them only on a single row).
  bool dogEars = false;
  /// The forward dog ear shows (the last tab ends past the strip).
  bool forwardShown = false;
  /// Drawn centred in the page when not empty (the designer's hint for a tab without
  /// a page).
  std::string_view designHint;
};

/// Paints the whole control from a finished layout: strip background, back tabs and
/// the page frames of the rows behind, the front page frame, the current tab, the page,
/// the designer's hint, the join of current tab and page, and the dog ears.
void paintIndexTab(Canvas& canvas, const TabPaintInput& in, std::span<const TabFace> faces);

}  // namespace qvocx6::indextab
