// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/elastic_paint.h"

#include <vector>

#include "qvocx6/elastic/paint_geometry.h"

namespace qvocx6::elastic {

namespace {

constexpr std::uint32_t kBlack = 0x000000;

// Tabs stand every 8 average character widths. A line with tabs is drawn piece by
// piece from the start of its extent, so that it is drawn as wide as it was measured.
struct TabbedText {
  // Tab stop spacing in pixels: an average width of 7 gives a stop every 56 pixels. `width`
  // measures a piece of text as it is drawn.
  std::int32_t tabStop;
  TextWidth width;
};

// Draws each laid-out line shifted by `offset`. The style passes and the final text all come
// through here, so every pass draws at the same places apart from its shift.
void drawLines(Canvas& canvas, const TextBlock& block, const Font& font, std::uint32_t rgb,
               Point offset, const TabbedText& tabs) {
  for (const TextLine& line : block.lines) {
    const Rect rect = line.rect.offset(offset.x, offset.y);
    // A line without tabs is drawn whole in its rectangle with the block's alignment.
    if (line.text.find('\t') == std::string_view::npos) {
      canvas.drawText(rect, line.text, font, rgb, block.align | kTextSingleLine);
      continue;
    }
    // Tabbed pieces are drawn left-aligned from the measured extent. Whatever alignment layoutText
    // chose is therefore carried by extent.left, and each piece starts at the x that tabPieces
    // computed.
    const std::int32_t left = line.extent.left + offset.x;
    for (const TabPiece& piece : tabPieces(line.text, tabs.tabStop, tabs.width)) {
      if (piece.text.empty()) continue;
      canvas.drawText({left + piece.x, rect.top, rect.right, rect.bottom}, piece.text, font, rgb,
                      kTextLeft | kTextSingleLine);
    }
  }
}

// The inner area: the flood and the rest of the inner rectangle, unless a stretched or
// tiled bitmap covers it.
void paintInner(Canvas& canvas, const ElasticLook& look) {
  const Picture* pic = look.picture;
  // A bitmap of positive size that is stretched or tiled counts as covering the inner area, so
  // neither the flood nor the back colour is filled under it. paintPicture draws the bitmap right
  // after.
  const bool covered = pic && pic->kind() == PictureKind::Bitmap &&
                       !(look.pictureSize.cx <= 0 || look.pictureSize.cy <= 0) &&
                       (look.picturePos == ppStretch || look.picturePos == ppTile);
  if (covered) return;
  // With a flood showing, the inner rectangle splits into the flooded part in the flood colour and
  // the rest in the back colour.
  if (floodShown(look.floodDirection, look.floodPercent)) {
    canvas.fillRect(floodRect(look.inner, look.floodDirection, look.floodPercent), look.flood);
    canvas.fillRect(floodRest(look.inner, look.floodDirection, look.floodPercent), look.back);
  } else {
    canvas.fillRect(look.inner, look.back);
  }
}

void paintPicture(Canvas& canvas, const ElasticLook& look) {
  const Picture* pic = look.picture;
  // Nothing is drawn for a missing or empty picture, or for one whose converted size is zero or
  // negative in either direction.
  if (!pic || pic->kind() == PictureKind::None || look.pictureSize.cx <= 0 ||
      look.pictureSize.cy <= 0) {
    return;
  }
  const PicturePlacement at = picturePlacement(look.inner, look.picturePos, look.pictureSize,
                                               pic->kind() == PictureKind::Metafile);
  // A tile fit repeats the picture over the placement rectangle; every other fit draws it once
  // into that rectangle.
  if (at.fit == PictureFit::Tile) {
    canvas.tilePicture(at.rect, *pic);
  } else {
    canvas.drawPicture(at.rect, *pic);
  }
}

}  // namespace

TextBlock drawElasticText(Canvas& canvas, Rect r, std::string_view text, const Font& font,
                          std::uint32_t rgb, const TextStyle& style,
                          std::optional<std::uint32_t> opaque) {
  const TextMetrics metrics = canvas.metrics(font);
  // Widths are measured on mnemonicDisplayText, so each piece is measured in the form it is shown.
  const TabbedText tabs{
      8 * metrics.averageCharWidth,
      [&](std::string_view s) { return canvas.measureText(mnemonicDisplayText(s), font).cx; }};
  // Layout measures lines with expandedWidth, using the same tab stop and measurer that drawLines
  // uses for the pieces. The measured extents and the drawn pieces therefore agree.
  const TextBlock block =
      layoutText(r, text, style.wordWrap, style.position, metrics.height,
                 [&](std::string_view s) { return expandedWidth(s, tabs.tabStop, tabs.width); });
  // The opaque fill covers each line's extent with no pass offset. It comes first, so the passes
  // and the text land on top of it.
  if (opaque) {
    for (const TextLine& line : block.lines) canvas.fillRect(line.extent, *opaque);
  }
  // Style passes draw in their system colours at their offsets before the main text. The main text
  // comes last, at zero offset, and stays uppermost.
  for (const StylePass& pass : captionStylePasses(style.captionStyle)) {
    drawLines(canvas, block, font, canvas.resolveColor(systemColor(pass.systemColor)), pass.offset,
              tabs);
  }
  drawLines(canvas, block, font, rgb, {}, tabs);
  return block;
}

void paintBackground(Canvas& canvas, const ElasticLook& look) {
  const FramePlan plan =
      framePlan(look.client, look.style, look.appearance, look.borderWidth, look.textHeight,
                floodShown(look.floodDirection, look.floodPercent));
  if (plan.border) {
    // Excluding the inner rectangle keeps the edge and the fill off the area that paintInner
    // paints next. restoreClip must stay paired with this exclusion.
    if (plan.excludeInner) canvas.excludeClip(look.inner);
    if (plan.edge) canvas.drawEdge(look.client, plan.edgeStyle);
    canvas.fillRect(plan.fill, look.back);
    if (plan.etched) canvas.drawEdge(plan.etchedRect, EdgeStyle::Etched);
    if (plan.excludeInner) canvas.restoreClip();
  }
  if (plan.inner) paintInner(canvas, look);
  paintPicture(canvas, look);
}

void paintCaption(Canvas& canvas, const ElasticLook& look) {
  if (look.caption.empty() || !look.font) return;
  const TextStyle style{look.wordWrap, look.captionPos, look.captionStyle};
  if (look.style == esClassic) {
    drawElasticText(canvas, look.inner, look.caption, *look.font, look.text, style);
    return;
  }
  const Rect band =
      captionRect(look.client, look.inner, look.style, look.borderWidth, look.textHeight);
  // The flat pass fills behind each line with the back colour. The styled pass that may follow
  // gets no fill colour, so it draws over the flat text rather than erasing it.
  drawElasticText(canvas, band, look.caption, *look.font, look.text,
                  {look.wordWrap, look.captionPos, csFlat}, look.back);
  if (look.captionStyle != csFlat) {
    drawElasticText(canvas, band, look.caption, *look.font, look.text, style);
  }
}

void paintGridOverlay(Canvas& canvas, const GridAxis& rows, const GridAxis& cols,
                      std::int32_t spacing) {
  if (rows.empty() || cols.empty()) return;
  const int nRows = divisionCount(rows);
  const int nCols = divisionCount(cols);
  // A cell's rectangle is its row's span by its column's span. Only the rows and
  // columns with room are drawn, so a saved grid of thousands of divisions costs at
  // most one edge per visible cell, not one per division pair.
  std::vector<Rect> rowSpans;
  std::vector<Rect> colSpans;
  for (int r = 0; r < nRows; ++r) {
    // Row spans are read from column 0 and column spans from row 0. Zero-size spans are dropped,
    // and only the spans' vertical and horizontal extents are combined below.
    const Rect cell = gridCellRect(rows, cols, r, 0, spacing);
    if (cell.bottom > cell.top) rowSpans.push_back(cell);
  }
  for (int c = 0; c < nCols; ++c) {
    const Rect cell = gridCellRect(rows, cols, 0, c, spacing);
    if (cell.right > cell.left) colSpans.push_back(cell);
  }
  for (const Rect& row : rowSpans) {
    for (const Rect& col : colSpans) {
      canvas.drawEdge({col.left, row.top, col.right, row.bottom}, EdgeStyle::SunkenOuter);
    }
  }
  for (int i = 0; i < nRows; ++i) {
    if (rows[static_cast<std::size_t>(i)].flags & divFixed) {
      canvas.fillRect(fixedDivisionMark(rows, i, true, spacing), kBlack);
    }
  }
  for (int i = 0; i < nCols; ++i) {
    if (cols[static_cast<std::size_t>(i)].flags & divFixed) {
      canvas.fillRect(fixedDivisionMark(cols, i, false, spacing), kBlack);
    }
  }
  // Fixed marks above read division indices 0 to n−1. Splitter flags here are read at boundary
  // indices 0 to n inclusive.
  for (int i = 0; i <= nRows; ++i) {
    if (rows[static_cast<std::size_t>(i)].flags & divSplitter) {
      canvas.patternRect(splitterLine(rows, cols, i, true, spacing));
    }
  }
  for (int i = 0; i <= nCols; ++i) {
    if (cols[static_cast<std::size_t>(i)].flags & divSplitter) {
      canvas.patternRect(splitterLine(rows, cols, i, false, spacing));
    }
  }
}

}  // namespace qvocx6::elastic
