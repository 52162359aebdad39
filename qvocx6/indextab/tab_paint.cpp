// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/tab_paint.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "qvocx6/indextab/tab_caption.h"
#include "qvocx6/indextab/tab_hit_test.h"
#include "qvocx6/indextab/tab_outline.h"
#include "qvocx6/indextab/tab_shapes.h"
#include "qvocx6/indextab/tab_strip.h"

namespace qvocx6::indextab {

namespace {

// These are host system colours, resolved through the canvas each time they are used. kBlack is a
// plain RGB value and is passed to the canvas as it is, for the outline of the 3-D shadow.
constexpr OleColor kButtonShadow = systemColor(16);
constexpr OleColor kGreyText = systemColor(17);
constexpr OleColor kButtonHighlight = systemColor(20);
constexpr std::uint32_t kBlack = 0x000000;

// Moves every side in by n, for example {0,0,10,10} with n 2 gives {2,2,8,8}. If n is more than
// half the size, the sides cross and no check stops it.
Rect inset(Rect r, std::int32_t n) {
  return {r.left + n, r.top + n, r.right - n, r.bottom - n};
}

// Bytes of the UTF-8 character that starts at `at`.
std::size_t charLength(std::string_view s, std::size_t at) {
  // The caller must pass at < s.size(). A continuation byte (0x80 to 0xBF) counts as one byte, so
  // a scan can still move forward from the middle of a character.
  const auto lead = static_cast<unsigned char>(s[at]);
  const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // The clamp stops a sequence cut short at the end from reaching past the string. For example, a
  // lead byte of 0xE2 in the last two bytes gives 2, not 3.
  return std::min(n, s.size() - at);
}

// Paints one frame from a finished layout. It keeps references to the canvas, the input and the
// layout, so it must not outlive paintIndexTab's call. It resolves the control colours once, in
// the constructor.
class TabPainter {
 public:
  TabPainter(Canvas& c, const TabPaintInput& in, std::span<const TabFace> faces)
      : c_(c),
        in_(in),
        l_(*in.layout),
        p_(l_.position),
        faces_(faces.first(std::min<std::size_t>(faces.size(), l_.tabs.size()))),
        font_(*in.font),
        back_(c.resolveColor(in.colors.back)),
        backTab_(c.resolveColor(in.colors.backTab)),
        frontTab_(c.resolveColor(in.colors.frontTab)),
        outline_(c.resolveColor(in.colors.outline)) {
    // A font lighter than bold gets a bold variant for the current tab; a bold font is
    // drawn twice instead.
    if (in.boldCurrent && font_.weight() < 700) {
      // The painter owns bold_. It stays null when boldCurrent is off or the font already weighs
      // 700 or more, and drawTab uses that null to choose double drawing.
      bold_ = font_.clone();
      bold_->setWeight(700);
    }
  }

  void paint() {
    // n counts the faces, not the layout's tabs. Slots and the currTab check are both bounded by
    // it.
    const auto n = static_cast<std::int32_t>(faces_.size());
    c_.fillRect(l_.strip, back_);
    // With several rows the page frames are staggered, which leaves one corner of the control that
    // no frame paints over. It gets the background here.
    if (l_.multiRow) c_.fillRect(uncoveredCorner(l_), back_);

    // Back tabs from the last slot to the first, so earlier tabs overlap later ones;
    // each row behind the front one gets its page frame before its tabs.
    const std::uint32_t fore = c_.resolveColor(in_.colors.fore);
    for (std::int32_t slot = n - 1; slot >= 0; --slot) {
      if (l_.multiRow) {
        // The loop runs backwards, so the first slot it meets in a row is that row's last slot,
        // and the frame is drawn before the row's tabs. For example, with 4 tabs per page and n
        // 10, slot 9 (the final slot) draws frame 2 and slot 7 draws frame 1. Frame 0 follows
        // after the loop.
        const std::int32_t row = slot / l_.tabsPerPage;
        const bool lastOfRow = slot == n - 1 || slot % l_.tabsPerPage == l_.tabsPerPage - 1;
        if (row > 0 && lastOfRow) drawPageFrame(row);
      }
      const std::int32_t i = l_.tabInSlot(slot);
      // The current tab is skipped here and drawn after frame 0, so it lies on top of the front
      // page edge.
      if (i != in_.currTab) drawTab(i, colorOf(i, backTab_), fore, false);
    }
    drawPageFrame(0);

    // A currTab below zero or at n or above draws no front tab. The page is then filled with the
    // control's front tab colour.
    const bool valid = in_.currTab >= 0 && in_.currTab < n;
    const std::uint32_t front = valid ? colorOf(in_.currTab, frontTab_) : frontTab_;
    const std::uint32_t frontFore = c_.resolveColor(in_.colors.frontTabFore);
    if (valid) drawTab(in_.currTab, front, frontFore, true);

    // The fill stays inside the frame drawn by drawPageFrame: 1 pixel in for a flat frame and 2
    // for a raised edge. Button style has no frame, so it fills the whole page.
    const Rect page = in_.style == tsButtons ? l_.page : inset(l_.page, in_.flat ? 1 : 2);
    c_.fillRect(page, front);
    if (!in_.designHint.empty()) {
      c_.drawText(page, in_.designHint, font_, frontFore,
                  kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix);
    }

    // The page's raised edge again, left open where the current tab joins it.
    if (!in_.flat && in_.style != tsButtons && valid &&
        tabDrawn(l_, in_.currTab, faces_[static_cast<std::size_t>(in_.currTab)].hidden)) {
      // The current tab was drawn after frame 0 and can lie over the page edge. The edge is drawn
      // again on top of it, with the clip scope built from the join rectangle keeping the part
      // where the tab meets the page open.
      ClipScope open(c_, pageJoin(displayedTabRect(l_, in_.currTab), p_), true);
      c_.drawEdge(l_.page, EdgeStyle::Raised);
    }

    // Dog ears appear only on a single row with the strip shown. The back arrow shows when tabs
    // are scrolled off before firstTab; the forward arrow is shown by the caller's forwardShown.
    if (in_.dogEars && n > 0 && !l_.multiRow && !l_.stripOff) {
      const bool vertical = isVertical(p_);
      if (l_.firstTab > 0) {
        c_.scrollArrow(dogEarSquare(l_, DogEar::Back),
                       vertical ? ArrowDirection::Up : ArrowDirection::Left, false);
      }
      if (in_.forwardShown) {
        c_.scrollArrow(dogEarSquare(l_, DogEar::Forward),
                       vertical ? ArrowDirection::Down : ArrowDirection::Right, false);
      }
    }
  }

 private:
  // A face colour of 0 means the face has no colour of its own and gives `otherwise`. Any other
  // value is resolved through the canvas.
  std::uint32_t colorOf(std::int32_t i, std::uint32_t otherwise) {
    const OleColor own = faces_[static_cast<std::size_t>(i)].color;
    return own != 0 ? c_.resolveColor(own) : otherwise;
  }

  // Button tabs have no frame round their pages, so a back page is filled to its edge;
  // otherwise its inside is filled within the frame.
  void drawPageFrame(std::int32_t row) {
    // Row 0 gets only its frame here. Its inside is filled later with the page colour in paint().
    const Rect f = pageFrame(l_, row);
    if (in_.style == tsButtons) {
      if (row > 0) c_.fillRect(f, backTab_);
      return;
    }
    if (in_.flat) {
      c_.frameRect(f, outline_);
    } else {
      c_.drawEdge(f, EdgeStyle::Raised);
    }
    // The back fill uses the same inset as the front page fill: 1 pixel for flat, 2 for raised.
    if (row > 0) c_.fillRect(inset(f, in_.flat ? 1 : 2), backTab_);
  }

  void drawTab(std::int32_t i, std::uint32_t brush, std::uint32_t textRgb, bool current) {
    const TabFace& face = faces_[static_cast<std::size_t>(i)];
    // Hidden tabs, tabs scrolled off before FirstTab on a single row, and tabs past the layout all
    // return here without drawing.
    if (!tabDrawn(l_, i, face.hidden)) return;
    const Rect r = displayedTabRect(l_, i);
    if (face.spacer) {
      // On a single row a spacer is cleared to the background. On several rows it draws nothing
      // and leaves whatever is behind it.
      if (!l_.multiRow) {
        c_.fillRect(r, back_);
        c_.frameRect(r, back_);
      }
      return;
    }
    drawShape(r, brush, current);
    const TabRects& rects = l_.tabs[static_cast<std::size_t>(i)];
    // The picture and label rectangles are stored without scrolling. scrolled() shifts them back
    // by the layout's scroll offset along the strip.
    if (face.picture) c_.drawPicture(scrolled(l_, rects.picture), *face.picture);
    const Rect label = scrolled(l_, rects.label);
    // Back tabs draw their caption in grey when disabled. They have no focus rectangle and no
    // bold.
    if (!current) {
      drawStyledCaption(label, face.caption, font_,
                        face.disabled ? c_.resolveColor(kGreyText) : textRgb);
      return;
    }
    if (in_.focused) c_.focusRect(focusArea(r, in_.style, p_));
    if (in_.boldCurrent && bold_) {
      drawStyledCaption(label, face.caption, *bold_, textRgb);
    } else if (in_.boldCurrent) {
      drawStyledCaption(label, face.caption, font_, textRgb);
      drawCaption(moved(label, p_, 1, 0), face.caption, font_, textRgb);
    } else {
      drawStyledCaption(label, face.caption, font_, textRgb);
    }
  }

  void drawShape(Rect r, std::uint32_t brush, bool current) {
    const std::int32_t h = l_.tabHeight;
    // A button face is drawn sunken for the current tab and raised for the others. It is a
    // rectangle, so no outline points are needed.
    if (in_.style == tsButtons) {
      const Rect b = buttonFace(r, p_);
      c_.fillRect(b, brush);
      c_.drawEdge(b, current ? EdgeStyle::Sunken : EdgeStyle::Raised);
      return;
    }
    if (in_.flat) {
      c_.polygon(tabOutline(r, in_.style, p_, h), brush, outline_);
      return;
    }
    // On a single row a back tab first clears its rectangle plus one pixel right and below. It is
    // then shrunk 2 pixels across the strip, so it looks lower than the current tab. The current
    // tab and every multi-row tab shrink only 1 pixel along the strip.
    if (!current && !l_.multiRow) {
      c_.fillRect({r.left, r.top, r.right + 1, r.bottom + 1}, back_);
      r = shrunk(r, p_, 1, 2);
    } else {
      r = shrunk(r, p_, 1, 0);
    }
    // The shadow outline is drawn first, one pixel along and one toward the page. The filled tab
    // then covers all of it except the offset edge.
    c_.polyline(tabOutline(shadowOf(r, p_), in_.style, p_, h), kBlack);
    const std::vector<Point> points = tabOutline(r, in_.style, p_, h);
    c_.polygon(points, brush, kNoOutline);
    const std::span<const Point> all(points);
    // The highlight runs from the first point through point lit-1, and the shadow starts at that
    // same point so the two lines join. For example, six points on a top strip give lit 4: points
    // 0 to 3 are lit and 3 to 5 are dark. On a bottom strip lit is 3.
    const auto lit =
        static_cast<std::size_t>(highlightPoints(static_cast<std::int32_t>(points.size()), p_));
    c_.polyline(all.first(lit), c_.resolveColor(kButtonHighlight));
    c_.polyline(all.subspan(lit - 1), c_.resolveColor(kButtonShadow));
  }

  // The caption with the light and dark copies of its caption style drawn first.
  void drawStyledCaption(Rect label, std::string_view caption, const Font& font,
                         std::uint32_t rgb) {
    const std::uint32_t light = c_.resolveColor(kButtonHighlight);
    const std::uint32_t dark = c_.resolveColor(kButtonShadow);
    const Rect rightDown = label.offset(1, 1);
    const Rect leftUp = label.offset(-1, -1);
    // The style copies are drawn before the caption, so the caption in rgb ends up on top. Raised
    // puts the dark copy lower right and the light one upper left; inset swaps the two colours.
    switch (in_.captionStyle) {
      case csRaised:
        drawCaption(rightDown, caption, font, dark);
        drawCaption(leftUp, caption, font, light);
        break;
      case csInset:
        drawCaption(rightDown, caption, font, light);
        drawCaption(leftUp, caption, font, dark);
        break;
      case csRaisedLight:
        drawCaption(leftUp, caption, font, light);
        break;
      case csInsetLight:
        drawCaption(rightDown, caption, font, light);
        break;
      case csFlat:
        break;
    }
    drawCaption(label, caption, font, rgb);
  }

  void drawCaption(Rect label, std::string_view caption, const Font& font, std::uint32_t rgb) {
    if (!isVertical(p_)) {
      // Centred while it fits, else from the left so its start stays readable.
      std::int32_t width = c_.measureText(caption, font).cx;
      // drawText hides the '&' mark, so its width is taken off. For example, "&File" is compared
      // at the width of "File". Text narrower than the label is centred; text as wide or wider
      // starts at the left.
      if (findMnemonic(caption).marked()) width -= c_.measureText("&", font).cx;
      const std::uint32_t align = width < label.width() ? kTextCenter : kTextLeft;
      c_.drawText(label, caption, font, rgb, align | kTextVCenter | kTextSingleLine);
      return;
    }
    // Side strips turn the text, which takes no '&' processing: the mnemonic is
    // removed here and underlined by hand at the baseline side of the text.
    std::size_t mark = std::string::npos;
    // captionDisplayText gives the text without its mark and sets mark to the index of the marked
    // character in that text. mark stays npos when there is none.
    const std::string shown = captionDisplayText(caption, &mark);
    const bool down = p_ == tpRightIn;
    // tpRightIn reads downward from the top right corner. The other side strips read upward from
    // the bottom left.
    const Point origin = down ? Point{label.right, label.top} : Point{label.left, label.bottom};
    c_.drawRotatedText(origin, down ? kTextReadsDown : kTextReadsUp, shown, font, rgb, label);
    if (mark == std::string::npos || mark >= shown.size()) return;
    const std::string_view text(shown);
    // from and to are the pixel offsets, along the reading direction, of the start and end of the
    // marked character. charLength makes a multi-byte UTF-8 character count in full.
    const std::int32_t from = c_.measureText(text.substr(0, mark), font).cx;
    const std::int32_t to = c_.measureText(text.substr(0, mark + charLength(text, mark)), font).cx;
    // The underline is drawn textHeight - 2 pixels in from the label edge where the text starts
    // across the strip. Reading upward it runs from label.bottom - from to label.bottom - to,
    // since the text advances toward smaller y.
    const std::int32_t in = l_.textHeight - 2;
    if (down) {
      const std::int32_t x = label.right - in;
      c_.line({x, label.top + from}, {x, label.top + to}, rgb);
    } else {
      const std::int32_t x = label.left + in;
      c_.line({x, label.bottom - from}, {x, label.bottom - to}, rgb);
    }
  }

  Canvas& c_;
  const TabPaintInput& in_;
  const TabLayout& l_;
  // The position is copied. The layout, input, font and canvas are references whose owners must
  // keep them alive for the paint.
  const TabPositionSettings p_;
  const std::span<const TabFace> faces_;
  const Font& font_;
  FontPtr bold_;
  // These are the resolved RGB values of the control's back, back tab, front tab and outline
  // colours.
  const std::uint32_t back_;
  const std::uint32_t backTab_;
  const std::uint32_t frontTab_;
  const std::uint32_t outline_;
};

}  // namespace

void paintIndexTab(Canvas& canvas, const TabPaintInput& in, std::span<const TabFace> faces) {
  // A missing layout or font draws nothing, not even the background.
  if (!in.layout || !in.font) return;
  TabPainter(canvas, in, faces).paint();
}

}  // namespace qvocx6::indextab
