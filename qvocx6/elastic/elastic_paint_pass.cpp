// SPDX-License-Identifier: LGPL-3.0-or-later
// The elastic's drawing step: its properties and children handed to the painter, the
// tag labels and the keyboard mnemonics they give, the drag feedback; and the partial
// repaints (the flood's moving strip, the feedback bar).
#include <algorithm>
#include <cctype>

#include "qvocx6/elastic/elastic_paint.h"
#include "qvocx6/elastic/paint_geometry.h"
#include "qvocx6/elastic/qv_elastic.h"

namespace qvocx6::elastic {

namespace {

// Labels are drawn for at most this many children.
constexpr int kMaxTagLabels = 81;
// A tag is read cut to this many bytes.
constexpr std::size_t kTagBytes = 255;

// Upper-casing makes a lower-case tag letter and its capital give the same key. onMnemonic
// compares message codes through this same function.
std::int32_t mnemonicKey(char c) {
  return std::toupper(static_cast<unsigned char>(c));
}

}  // namespace

void QvElastic::paintControl(Canvas& canvas) {
  // The disabled colour is used only when the control is disabled and ForeColorDisabled is
  // non-zero; otherwise the fore colour stays.
  const bool disabled = !enabled() && foreColorDisabled_ != 0;
  const Resolution res = resolution();
  ElasticLook look;
  look.client = clientRect();
  look.inner = innerRect();
  look.style = style_;
  look.appearance = appearance_;
  look.borderWidth = borderWidth_;
  look.textHeight = textHeight_;
  look.back = canvas.resolveColor(backColor());
  look.text = canvas.resolveColor(disabled ? foreColorDisabled_ : foreColor());
  look.flood = canvas.resolveColor(floodColor_);
  look.floodDirection = floodDirection_;
  look.floodPercent = floodPercent_;
  look.picture = picture_.get();
  if (picture_) {
    look.pictureSize = {pixelsFromHimetricX(picture_->himetricWidth(), res),
                        pixelsFromHimetricY(picture_->himetricHeight(), res)};
  }
  look.picturePos = picturePos_;
  look.caption = caption_;
  look.captionPos = captionPos_;
  look.captionStyle = captionStyle_;
  look.wordWrap = wordWrap_;
  look.font = font().get();

  paintBackground(canvas, look);
  paintCaption(canvas, look);
  // Drawing the labels also collects the children's mnemonics.
  if (tagWidth_ != 0) {
    paintTagLabels(canvas, look.text);
  } else {
    // Without labels no child has a mnemonic.
    storeMnemonics({});
  }
  // The overlay is design-time only. When no grid is defined yet, help text is shown instead, but
  // only if there is no caption to overlap it.
  if (autoSize_ == azGrid && designMode()) {
    if (!rows_.empty() && !cols_.empty()) {
      paintGridOverlay(canvas, rows_, cols_, childSpacing_);
    } else if (caption_.empty() && look.font) {
      drawElasticText(canvas, look.inner, kGridHelpText, *look.font, look.text,
                      {true, cpLeftCenter, csFlat});
    }
  }
  // The feedback is drawn last and in XOR, so drawing the same rectangle again removes it.
  if (drag_) canvas.xorPatternRect(dragFeedback());
}

void QvElastic::paintTagLabels(Canvas& canvas, std::uint32_t textRgb) {
  WindowSystem* ws = windows();
  if (!ws) return;
  const int n =
      std::min(EnumerateChildren(*this, kEnumVisibleOnly, ChildSet::Contained), kMaxTagLabels);
  // The records are copied, so the child table can be released before the per-child calls.
  std::vector<ChildRecord> kids(childTable(), childTable() + n);
  ReleaseChildTable();

  const TagRoom room = tagRoom();
  const TextStyle style{wordWrap_, captionPos_, captionStyle_};
  const std::uint32_t disabledRgb = canvas.resolveColor(foreColorDisabled_);
  std::string mnemonics;
  for (const ChildRecord& kid : kids) {
    const std::string tag = kid.dispatch ? ChildTag(*kid.dispatch, kTagBytes) : std::string();
    // Every child's tag mnemonic is appended, even when its tag draws no label. onMnemonic takes a
    // character's position as a child index in the same visible enumeration.
    mnemonics += tagMnemonic(tag);
    if (tag.empty() || !font()) continue;
    const bool childDisabled = kid.window && !ws->isEnabled(kid.window);
    drawElasticText(canvas, tagLabelRect(kid.rect, room, childSpacing_),
                    tagLabelText(tag, tagSplit_), *font(),
                    childDisabled && foreColorDisabled_ != 0 ? disabledRgb : textRgb, style);
  }
  storeMnemonics(std::move(mnemonics));
}

void QvElastic::storeMnemonics(std::string mnemonics) {
  // The site is notified only when the set changes, not on every paint.
  if (mnemonics == mnemonics_) return;
  mnemonics_ = std::move(mnemonics);
  if (ControlSite* s = controlSite()) s->onControlInfoChanged();
}

std::vector<Accelerator> QvElastic::keyboardAccelerators() {
  std::vector<Accelerator> out;
  // Each mnemonic gives two accelerators, Alt and Alt+Shift, so "ab" gives four entries.
  out.reserve(mnemonics_.size() * 2);
  for (const char c : mnemonics_) {
    out.push_back({mnemonicKey(c), kKeyAlt});
    out.push_back({mnemonicKey(c), kKeyAlt | kKeyShift});
  }
  return out;
}

void QvElastic::onMnemonic(const Message& m) {
  // The first matching mnemonic wins, so a later duplicate letter is never reached.
  const auto it = std::find_if(mnemonics_.begin(), mnemonics_.end(),
                               [&](char c) { return mnemonicKey(c) == m.code; });
  WindowSystem* ws = windows();
  if (it == mnemonics_.end() || !ws) return;
  const int i = static_cast<int>(it - mnemonics_.begin());
  const int n = EnumerateChildren(*this, kEnumVisibleOnly, ChildSet::Contained);
  // The index is checked against a fresh enumeration, because the children may have changed since
  // the mnemonics were stored. The record is copied before the table is released.
  if (i < n) {
    const ChildRecord target = childTable()[i];
    ReleaseChildTable();
    SetChildFocus(*ws, target);
    return;
  }
  ReleaseChildTable();
}

void QvElastic::invalidateArea(Rect r) {
  if (WindowSystem* ws = windows(); ws && hwnd() && !r.isEmpty()) ws->invalidate(hwnd(), &r);
}

void QvElastic::captionChanged() {
  if (style_ != esClassic) {
    invalidate();
    return;
  }
  // The classic caption stays in the inner rectangle, but for the style passes drawn
  // one pixel beside the text.
  const Rect inner = innerRect();
  // For example, an inner rectangle of {10, 30, 90, 70} invalidates {9, 29, 91, 71}.
  invalidateArea({inner.left - 1, inner.top - 1, inner.right + 1, inner.bottom + 1});
}

Status QvElastic::setFloodPercent(std::int16_t percent) {
  // The old percent is kept so the band between the old and new flood edges can be invalidated.
  const std::int16_t before = floodPercent_;
  floodPercent_ = percent;
  propertyChanged(elastic_dispid::kFloodPercent);
  // Only the strip the flood edge crossed changes on screen.
  invalidateArea(floodBand(innerRect(), floodDirection_, before, percent));
  return kOk;
}

}  // namespace qvocx6::elastic
