// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/accessible_parts.h"
#include "qvocx6/base/control.h"
#include "qvocx6/base/guid.h"
#include "qvocx6/indextab/tab_layout.h"
#include "qvocx6/indextab/tab_settings.h"

namespace qvocx6::indextab {

/// DISPIDs of IqvIndexTab and _qvIndexTabEvents.
namespace tab_dispid {
inline constexpr DispId kCurrTab = 0;
inline constexpr DispId kTemplate = 1;
inline constexpr FontShortcutIds kFontShortcuts{2, 3, 4, 5, 6, 7};
inline constexpr DispId kFrontTabColor = 10;
inline constexpr DispId kBackTabColor = 11;
inline constexpr DispId kNumTabs = 12;
inline constexpr DispId kFirstTab = 14;
inline constexpr DispId kStyle = 15;
inline constexpr DispId kPosition = 16;
inline constexpr DispId kAutoSwitch = 17;
inline constexpr DispId kAutoScroll = 18;
inline constexpr DispId kClientTop = 19;
inline constexpr DispId kClientHeight = 20;
inline constexpr DispId kClientLeft = 21;
inline constexpr DispId kClientWidth = 22;
inline constexpr DispId kShowFocusRect = 23;
inline constexpr DispId kTabsPerPage = 24;
inline constexpr DispId kTabOutlineColor = 25;
inline constexpr DispId kBorderWidth = 26;
inline constexpr DispId kBoldCurrent = 27;
inline constexpr DispId kDogEars = 28;
inline constexpr DispId kMouseOver = 29;
inline constexpr DispId kFrontTabForeColor = 30;
inline constexpr DispId kMultiRow = 31;
inline constexpr DispId kVersion = 32;
inline constexpr DispId kMultiRowOffset = 33;
inline constexpr DispId kCaptionStyle = 34;
inline constexpr DispId kTabHeight = 35;
inline constexpr DispId kTabPreview = 39;
inline constexpr DispId kAlign = 44;
inline constexpr DispId kTabCaption = 46;
inline constexpr DispId kTabColor = 47;
inline constexpr DispId kTabPicture = 48;
inline constexpr DispId kTabEnabled = 49;
inline constexpr DispId kGetTab = 50;
inline constexpr DispId kTabVisible = 51;

inline constexpr DispId kScrollEvent = 1;
inline constexpr DispId kSwitchEvent = 2;
}  // namespace tab_dispid

/// Flag bits of a tab record.
enum TabFlags : std::uint32_t { kTabDisabled = 1, kTabHidden = 2 };

/// One tab: its part of Caption, its mnemonic and the attributes that belong to its
/// position (colour, flags, picture survive caption changes).
struct TabRecord {
  std::string caption;
  /// Upper-case ASCII character marked by '&', or 0.
  char mnemonic = 0;
  /// 0: the control's front or back tab colour.
  OleColor color = 0;
  std::uint32_t flags = 0;
  PicturePtr picture;
};

/// The index tab control: a strip of tabs built from `Caption` and a page area in which
/// the contained controls, ordered by their left edges, are the pages of the tabs; only
/// the current tab's page is shown. Geometry comes from the pure layout functions; this
/// class keeps the state, runs the layout at paint time and drives switching and input.
class QvIndexTab : public Control, public AccessibleParts {
 public:
  static constexpr std::int16_t kVersionNumber = 600;
  /// Milliseconds within which a second design-time click on a tab is ignored.
  static constexpr std::uint32_t kDesignClickGuard = 300;

  QvIndexTab();

  static const ClassInfo& classTable();
  static const Guid& classId();

  ControlKind kind() const override { return ControlKind::IndexTab; }

  // State, as the painter and tests read it.
  const std::vector<TabRecord>& tabs() const { return tabs_; }
  std::int32_t numTabs() const { return static_cast<std::int32_t>(tabs_.size()); }
  std::int16_t currTab() const { return currTab_; }
  std::int16_t firstTab() const { return firstTab_; }
  const std::string& caption() const { return caption_; }
  /// Geometry as of the last layout.
  const TabLayout& layout() const { return layout_; }
  /// Whether the forward scroll button showed at the last paint.
  bool forwardEarShown() const { return forwardShown_; }
  bool layoutNeeded() const { return layoutNeeded_; }
  bool drawingObjectsNeeded() const { return drawingObjectsNeeded_; }
  /// The number of page controls found at the last enumeration.
  std::int32_t pageCount() const { return pageCount_; }

  /// Writes Caption: rebuilds the tab list (380 above 32,767 tabs).
  [[nodiscard]] Status setCaption(std::string_view caption);
  /// Switching to tab n by program, mouse, keyboard or mnemonic: asks Switch first
  /// (which may cancel or redirect) and fires Click after.
  void switchTo(std::int32_t n);
  /// The tab at a point of the control (pixels) by the last layout, -1 for none: the one
  /// hit test that painting and every input handler use.
  std::int32_t tabAt(Point p) const;
  // AccessibleParts: one page tab per tab, by the last layout.
  std::vector<AccessiblePart> accessibleParts() const override;
  bool activatePart(std::int32_t index) override;
  /// The tab under the pointer now, -1 for none.
  std::int16_t mouseOver();
  /// The page number of a window inside the control (-1 outside it).
  std::int16_t getTab(WindowHandle w);

  // Control
  std::intptr_t onMessage(Message& m) override;
  bool handleDesignMouse(const Message& m) override;
  std::vector<Accelerator> keyboardAccelerators() override;
  void onMnemonic(const Message& m) override;

  // Per-tab pictures after the property map.
  [[nodiscard]] Status saveExtraToBag(PropertyBag& bag) override;
  [[nodiscard]] Status loadExtraFromBag(PropertyBag& bag) override;
  [[nodiscard]] Status saveExtraToStream(StreamWriter& out) override;
  [[nodiscard]] Status loadExtraFromStream(StreamReader& in) override;

 protected:
  void onFontChanged() override;
  /// Lays out when needed, notes the forward scroll button and places the pages.
  void paintControl(Canvas& canvas) override;

 private:
  // What a property write sets off.
  enum Effect : unsigned {
    kRelayout = 1,
    kNewDrawingObjects = 2,
    kRedrawStrip = 4,
    kRedrawAll = 8,
    kRedrawCurrent = 16,
    kNotify = 32,
  };
  void changed(DispId id, unsigned effects);

  /// The effects as a member a class-table row runs after a write.
  template <unsigned Effects>
  void changedBy(DispId id) {
    changed(id, Effects);
  }
  friend struct IndexTabTable;

  bool validTab(std::int32_t i) const { return i >= 0 && i < numTabs(); }
  bool multiRowMode() const { return multiRow_ && tabsPerPage_ > 0; }
  void rebuildTabs();
  /// The per-tab flags (disabled, hidden, spacer) of tab i, from its record into
  /// tabInfos_: the one place they are computed. The layout, the painter and the
  /// keys read them from tabInfos_, which every change of a caption or a flag keeps
  /// current.
  void syncTabInfo(std::size_t i);
  /// Sets (on) or clears a TabFlags bit of tab i.
  void setTabFlag(std::size_t i, std::uint32_t flag, bool on);
  void runLayout(Canvas& canvas);
  Rect controlRect() const;

  [[nodiscard]] Status putCurrTab(std::int32_t v);
  [[nodiscard]] Status putFirstTab(std::int32_t v);
  void selectTab(std::int32_t v);
  void scrollToTab(std::int32_t v);
  [[nodiscard]] Status putTabCaption(std::int32_t i, const std::string& text);
  [[nodiscard]] Status putTabPicture(std::int32_t i, const Variant& v, bool copy);
  [[nodiscard]] Status putMultiRow(bool on);
  [[nodiscard]] Status putTabsPerPage(std::int32_t v);
  [[nodiscard]] Status applyTemplate(std::int16_t t);
  /// Sets FirstTab without a property write (scrolling): offset, Scroll event.
  void moveFirstTab(std::int32_t first);
  /// A saved property changed by use (a click, a key, a scroll): listeners are told,
  /// and in design mode the form is marked as needing to be saved.
  void stateChanged(DispId id);
  void scrollBy(std::int32_t dir);
  void ensureCurrentVisible();

  std::int32_t enumeratePages();
  void placePageControls();

  void invalidateTab(std::int32_t i);
  void invalidateStrip();

  std::intptr_t handleMessage(Message& m);
  void onButtonDown(const Message& m, std::int16_t button);
  void onButtonUp(const Message& m, std::int16_t button);
  void onMouseMove(const Message& m);
  std::intptr_t onKeyDown(Message& m);
  void endPreview();

  OleColor frontTabColor_;
  OleColor backTabColor_;
  OleColor tabOutlineColor_ = 0;
  OleColor frontTabForeColor_;
  std::string caption_ = "Tab&1|Tab&2|Tab&3";
  std::int16_t currTab_ = 0;
  std::int16_t firstTab_ = 0;
  std::int16_t style_ = tsStraight;
  std::int16_t appearance_ = ap3D;
  std::int16_t position_ = tpTop;
  std::int16_t tabsPerPage_ = 0;
  std::int16_t borderWidth_ = 0;
  std::int16_t captionStyle_ = csFlat;
  std::int32_t multiRowOffset_ = 200;
  std::int32_t tabHeight_ = 0;
  bool multiRow_ = false;
  bool showFocusRect_ = true;
  bool boldCurrent_ = false;
  bool dogEars_ = true;
  bool autoSwitch_ = true;
  bool autoScroll_ = true;
  bool tabPreview_ = true;

  std::vector<TabRecord> tabs_;
  /// Flags of every tab, and the measurements of the last layout.
  std::vector<TabInfo> tabInfos_;
  TabLayout layout_;
  bool layoutNeeded_ = true;
  bool drawingObjectsNeeded_ = true;
  bool forwardShown_ = false;
  bool previewing_ = false;
  std::int32_t pageCount_ = 0;
};

}  // namespace qvocx6::indextab
