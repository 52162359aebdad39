// SPDX-License-Identifier: LGPL-3.0-or-later
// The recording canvas's lines for the drawing operations, as the README documents
// them and golden outputs compare them.
#include <gtest/gtest.h>

#include <functional>

#include "qvocx6/hosts/headless/recording_canvas.h"

namespace qvocx6::headless {
namespace {

// The name labels a failed case, and expected is every recorded op joined with '|'.
struct Case {
  const char* name;
  std::function<void(Canvas&)> draw;
  const char* expected;
};

TEST(RecordingCanvas, RecordsEachOperationAsDocumented) {
  const FontPtr font = Font::createDefault();
  const PicturePtr picture = Picture::create(PictureKind::Bitmap, 100, 100, 4, 3);
  const Point tri[] = {{0, 10}, {5, 0}, {10, 10}};
  // Colours are printed with their bytes reversed: 0x0000FF records as #FF0000 and 0xFF0000 as
  // #0000FF. kNoOutline records as none, while pen 0 records as #000000.
  const Case cases[] = {
      {"polygon without pen", [&](Canvas& c) { c.polygon(tri, 0x0000FF, kNoOutline); },
       "polygon 0,10 5,0 10,10 #FF0000 none"},
      {"polygon with pen", [&](Canvas& c) { c.polygon(tri, 0x0000FF, 0); },
       "polygon 0,10 5,0 10,10 #FF0000 #000000"},
      {"polyline", [&](Canvas& c) { c.polyline(tri, 0xFF0000); }, "polyline 0,10 5,0 10,10 #0000FF"},
      {"xor pattern", [](Canvas& c) { c.xorPatternRect({1, 2, 3, 4}); }, "xorPattern 1 2 3 4"},
      {"rotated text",
       [&](Canvas& c) {
         // The quotes inside the text are recorded escaped, and the recorded line also holds the
         // font's name and size and the clip rectangle.
         c.drawRotatedText({3, 90}, kTextReadsUp, "Tab \"1\"", *font, 0x808080, {0, 0, 20, 100});
       },
       "rotatedText 3 90 900 \"Tab \\\"1\\\"\" \"MS Sans Serif\" 8 #808080 clip 0 0 20 100"},
      {"tiled picture", [&](Canvas& c) { c.tilePicture({0, 0, 50, 40}, *picture); },
       "tilePicture 0 0 50 40 1 4x3"},
      {"scroll arrow", [](Canvas& c) { c.scrollArrow({0, 0, 8, 8}, ArrowDirection::Up, false); },
       "scrollArrow 0 0 8 8 up"},
      {"pushed arrow", [](Canvas& c) { c.scrollArrow({0, 0, 8, 8}, ArrowDirection::Left, true); },
       "scrollArrow 0 0 8 8 left pushed"},
      {"clip", [](Canvas& c) { c.clipTo({1, 1, 9, 9}); }, "clip 1 1 9 9"},
      {"exclude", [](Canvas& c) { c.excludeClip({2, 2, 4, 4}); }, "exclude 2 2 4 4"},
      {"clip scope restores", [](Canvas& c) { ClipScope scope(c, {0, 0, 1, 1}, true); },
       "exclude 0 0 1 1|restoreClip"},
  };
  for (const Case& k : cases) {
    // A new canvas for each case keeps ops from one case out of the next.
    RecordingCanvas canvas(Resolution{});
    k.draw(canvas);
    std::string all;
    // This joins the ops with '|' and no leading separator; the ClipScope case shows that the
    // scope's exit adds restoreClip.
    for (const std::string& op : canvas.ops()) all += (all.empty() ? "" : "|") + op;
    EXPECT_EQ(all, k.expected) << k.name;
  }
}

}  // namespace
}  // namespace qvocx6::headless
