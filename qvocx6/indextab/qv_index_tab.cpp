// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/indextab/qv_index_tab.h"

#include <algorithm>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/property_access.h"
#include "qvocx6/indextab/index_tab_properties.h"
#include "qvocx6/indextab/tab_layout.h"

namespace qvocx6::indextab {

using namespace tab_dispid;

namespace {

// A namespace-scope object, built during static initialization; its class entry pairs the
// control's names and class id with a factory that makes a new control.
const ComponentRegistration registration{
    ComponentClass{"qvIndexTab", "qvIndexTab.qvIndexTab.1", "qvIndexTab.qvIndexTab",
                   QvIndexTab::classId(), [] { return std::make_shared<QvIndexTab>(); }}};

}  // namespace

QvIndexTab::QvIndexTab()
    : Control(classTable()),
      frontTabColor_(systemColor(15)),
      backTabColor_(systemColor(15)),
      frontTabForeColor_(systemColor(18)) {
  // A new control is 200 x 150 pixels at 96 pixels per inch until its host sizes it.
  setExtent({5292, 3969});
  // Runs last, after every member initializer, so tabs_ and tabInfos_ are built from the default
  // caption_ before anything reads them.
  rebuildTabs();
}

const Guid& QvIndexTab::classId() {
  // Parsed on the first call only; later calls return the same object.
  static const Guid id = *Guid::parse("{3B008051-905A-11D1-B4AE-444553540000}");
  return id;
}

// Property plumbing.

void QvIndexTab::changed(DispId id, unsigned effects) {
  // Relayout and new drawing objects only set flags that the next paint acts on; kRedrawAll covers
  // the whole control, so the strip and current-tab redraws are skipped when it is set.
  if (effects & kRelayout) layoutNeeded_ = true;
  if (effects & kNewDrawingObjects) drawingObjectsNeeded_ = true;
  if (effects & kRedrawAll) {
    invalidate();
  } else {
    if (effects & kRedrawStrip) invalidateStrip();
    if (effects & kRedrawCurrent) invalidateTab(currTab_);
  }
  if (effects & kNotify) propertyChanged(id);
}

/// Builds the class table from the property rows; a friend, so the accessors reach
/// the fields.
struct IndexTabTable {
  using T = QvIndexTab;
  // Copied here so the nested accessor templates can name the private effect bits unqualified;
  // kAll is what a length write sets off.
  static constexpr unsigned kRelayout = T::kRelayout, kNewDrawingObjects = T::kNewDrawingObjects,
                            kRedrawStrip = T::kRedrawStrip, kRedrawAll = T::kRedrawAll,
                            kRedrawCurrent = T::kRedrawCurrent, kNotify = T::kNotify;
  static constexpr unsigned kAll = kRelayout | kRedrawAll | kNotify;

  // The stock colours, which also rebuild the drawing objects.
  template <auto Get, auto Put>
  struct StockColorAccess {
    static Status get(T& t, Variant& out) { return (t.*Get)(out); }
    // The drawing objects are rebuilt only after a successful write; no redraw or notify is added
    // here.
    static Status put(T& t, DispId id, const Variant& v) {
      const Status st = (t.*Put)(v);
      if (succeeded(st)) t.changed(id, kNewDrawingObjects);
      return st;
    }
  };

  // Template reads as none and applies a preset when written.
  struct TemplateAccess {
    // Always reads ttpNone, whatever preset was last applied.
    static Status get(T&, Variant& out) {
      out = Variant::i2(ttpNone);
      return kOk;
    }
    // Range checking happens in applyTemplate, which returns kInvalidPropertyValue for
    // out-of-range values.
    static Status put(T& t, const Variant& v) { return t.applyTemplate(v.i2Value()); }
  };

  struct NumTabsAccess {
    static Status get(T& t, Variant& out) {
      // The count is narrowed to 16 bits for the I2 result.
      out = Variant::i2(static_cast<std::int16_t>(t.numTabs()));
      return kOk;
    }
  };

  // ClientTop, ClientHeight, ClientLeft, ClientWidth: the page area of the last layout.
  struct ClientAccess {
    // Reflects the last layout, so after a change it is stale until the next paint runs the layout
    // again.
    static Status get(T& t, DispId id, Variant& out) {
      const Rect c = t.layout_.client;
      const Resolution res = t.resolution();
      const std::int32_t twips[] = {twipsFromPixelsY(c.top, res), twipsFromPixelsY(c.height(), res),
                                    twipsFromPixelsX(c.left, res),
                                    twipsFromPixelsX(c.width(), res)};
      // Indexed by id - kClientTop, so the array order must follow the DispIds: 19 top, 20 height,
      // 21 left, 22 width, using the Y conversion for vertical values and X for horizontal ones.
      out = Variant::i4(twips[id - kClientTop]);
      return kOk;
    }
  };

  // A 32-bit length in twips; a negative one is taken as 0.
  template <std::int32_t T::*Field>
  struct NonNegativeAccess {
    static Status get(T& t, Variant& out) {
      out = Variant::i4(t.*Field);
      return kOk;
    }
    static Status put(T& t, DispId id, const Variant& v) {
      // A write of -5 stores 0; any write then relayouts, redraws everything and notifies.
      t.*Field = std::max(0, v.i4Value());
      t.changed(id, kAll);
      return kOk;
    }
  };

  struct CaptionAccess {
    static Status get(T& t, Variant& out) {
      out = Variant(t.caption_);
      return kOk;
    }
    // setCaption rebuilds the whole tab list from the new text.
    static Status put(T& t, const Variant& v) { return t.setCaption(v.strValue()); }
  };

  static ClassInfo build() {
    ClassBuilder<T> b("qvIndexTab");
    // Order of rows: stock properties, the macro-listed properties and enums, per-tab properties,
    // the GetTab method, events, then the saved-property list.
    Control::addStock(b, kFontShortcuts);
    QV_INDEX_TAB_PROPERTIES(QV_TABLE_ROW)
    QV_INDEX_TAB_ENUMS(QV_TABLE_ENUM)
    addTabProperties(b);
    b.method(
        "GetTab", kGetTab, VarType::I2, {{"hWnd", VarType::I4}},
        [](T& t, std::span<Variant> args, Variant& result) {
          // The handle arrives as a 32-bit I4 and is cast back to a WindowHandle.
          result = Variant::i2(t.getTab(static_cast<WindowHandle>(args[0].i4Value())));
          return kOk;
        },
        "Returns the number of the tab whose page holds the window, or -1 if the window is "
        "not inside the control.");
    // Click reports a switch of the current tab, not a mouse click.
    b.eventHelp(dispid::kClick, "Fired after the current tab has changed.");
    b.event("Scroll", kScrollEvent, {}, "Fired after FirstTab has changed.");
    // All three parameters are by reference: switchTo reads NewTab back from args[1] and Cancel
    // from args[2] after firing.
    b.event("Switch", kSwitchEvent,
            {{"OldTab", VarType::I2, true},
             {"NewTab", VarType::I2, true},
             {"Cancel", VarType::I2, true}},
            "Fired before the current tab changes; the handler may cancel the change or choose "
            "another tab.");
    QV_INDEX_TAB_SAVED(QV_TABLE_SAVED)
    return b.build();
  }

  // The array properties of one tab each, and Picture, the current tab's picture.
  template <std::uint32_t Flag>
  struct TabFlag {
    static Status get(T& t, std::int32_t i, Variant& out) {
      if (!t.validTab(i)) return kInvalidPropertyArrayIndex;
      // A clear bit reads as true, so TabEnabled is true when kTabDisabled is clear and TabVisible
      // is true when kTabHidden is clear.
      out = Variant::boolean((t.tabs_[static_cast<std::size_t>(i)].flags & Flag) == 0);
      return kOk;
    }
    // A hidden or shown tab moves the others; an enabled or disabled one only redraws.
    static Status put(T& t, std::int32_t i, const Variant& v) {
      if (!t.validTab(i)) return kInvalidPropertyArrayIndex;
      // Writing true clears the bit, the inverse of get.
      t.setTabFlag(static_cast<std::size_t>(i), Flag, !v.boolValue());
      if (Flag == kTabHidden) {
        // No kNotify, so the id 0 passed here is never reported.
        t.changed(0, kRelayout | kRedrawStrip);
      } else {
        t.invalidateTab(i);
      }
      return kOk;
    }
  };

  static void addTabProperties(ClassBuilder<T>& b) {
    b.indexedProperty(
        "TabCaption", kTabCaption, VarType::BStr, VarType::I2, kReadWrite,
        [](T& t, std::int32_t i, Variant& out) {
          // An index outside 0..numTabs()-1 fails with kInvalidPropertyArrayIndex; the same check
          // guards every per-tab accessor here.
          if (!t.validTab(i)) return kInvalidPropertyArrayIndex;
          out = Variant(t.tabs_[static_cast<std::size_t>(i)].caption);
          return kOk;
        },
        [](T& t, std::int32_t i, const Variant& v) { return t.putTabCaption(i, v.strValue()); },
        "Returns or sets the caption of a tab; setting it to an empty string removes the tab.");
    b.indexedProperty(
        "TabColor", kTabColor, VarType::Variant, VarType::I2, kReadWrite,
        [](T& t, std::int32_t i, Variant& out) {
          if (!t.validTab(i)) return kInvalidPropertyArrayIndex;
          out = colorToVariant(t.tabs_[static_cast<std::size_t>(i)].color);
          return kOk;
        },
        [](T& t, std::int32_t i, const Variant& v) {
          if (!t.validTab(i)) return kInvalidPropertyArrayIndex;
          OleColor c = 0;
          // A colour that does not convert returns its status and leaves the tab unchanged.
          if (const Status st = colorFromVariant(v, c); failed(st)) return st;
          t.tabs_[static_cast<std::size_t>(i)].color = c;
          t.drawingObjectsNeeded_ = true;
          // The current tab's colour change redraws the whole control, just as switchTo does when
          // the old and new tabs' colours differ; any other tab redraws only itself.
          if (i == t.currTab_) {
            t.invalidate();
          } else {
            t.invalidateTab(i);
          }
          return kOk;
        },
        "Returns or sets the color of a tab, or 0 to use FrontTabColor or BackTabColor.");
    b.indexedProperty(
        "TabPicture", kTabPicture, VarType::Dispatch, VarType::I2, kReadWrite,
        [](T& t, std::int32_t i, Variant& out) {
          if (!t.validTab(i)) return kInvalidPropertyArrayIndex;
          out = Variant::object(t.tabs_[static_cast<std::size_t>(i)].picture);
          return kOk;
        },
        [](T& t, std::int32_t i, const Variant& v) { return t.putTabPicture(i, v, false); },
        "Returns or sets the picture displayed on a tab.");
    // Set by reference passes copy = true; a plain put passes false.
    b.putRef(kTabPicture,
             [](T& t, std::int32_t i, const Variant& v) { return t.putTabPicture(i, v, true); });
    b.indexedProperty("TabEnabled", kTabEnabled, VarType::Bool, VarType::I2, kReadWrite,
                      memberCall<&TabFlag<kTabDisabled>::get>,
                      memberCall<&TabFlag<kTabDisabled>::put>,
                      "Returns or sets whether a tab can be selected by the user.");
    b.indexedProperty("TabVisible", kTabVisible, VarType::Bool, VarType::I2, kReadWrite,
                      memberCall<&TabFlag<kTabHidden>::get>, memberCall<&TabFlag<kTabHidden>::put>,
                      "Returns or sets whether a tab is shown in the strip.");
    b.property(
        "Picture", dispid::kPicture, VarType::Dispatch, kReadWrite,
        [](T& t, Variant& out) {
          // With no valid current tab, for instance when there are no tabs, reading Picture fails
          // with an array-index error.
          if (!t.validTab(t.currTab_)) return kInvalidPropertyArrayIndex;
          out = Variant::object(t.tabs_[static_cast<std::size_t>(t.currTab_)].picture);
          return kOk;
        },
        [](T& t, const Variant& v) { return t.putTabPicture(t.currTab_, v, false); },
        "Returns or sets the picture displayed on the current tab.");
    b.putRef(dispid::kPicture, [](T& t, std::int32_t, const Variant& v) {
      return t.putTabPicture(t.currTab_, v, false);
    });
  }
};

const ClassInfo& QvIndexTab::classTable() {
  // Built once on first use; every control's constructor passes this same table to Control.
  static const ClassInfo info = IndexTabTable::build();
  return info;
}

// Properties with rules of their own.

Status QvIndexTab::putCurrTab(std::int32_t v) {
  // Returns kOk even when the Switch handler cancels or redirects the change.
  selectTab(v);
  return kOk;
}

void QvIndexTab::selectTab(std::int32_t v) {
  // Writing the current value fires no Switch, Click or notification.
  if (v == currTab_) return;
  switchTo(v);
  // A value written is one to save, at run time too.
  if (currTab_ == v) setDirty(true);
}

Status QvIndexTab::putFirstTab(std::int32_t v) {
  scrollToTab(v);
  return kOk;
}

// Clamped to the tabs there are.
void QvIndexTab::scrollToTab(std::int32_t v) {
  // With 5 tabs, 9 clamps to 4 and -1 to 0; with no tabs every value becomes 0.
  const std::int32_t first = std::clamp(v, 0, std::max(0, numTabs() - 1));
  if (first == firstTab_) return;
  moveFirstTab(first);
  // moveFirstTab already fired Scroll and told listeners through stateChanged, so kNotify is left
  // out here.
  changed(kFirstTab, kRelayout | kRedrawAll);
}

Status QvIndexTab::putTabsPerPage(std::int32_t v) {
  const bool wasMultiRow = multiRow_;
  // Zero or negative turns multi-row off, because multiRowMode() needs tabsPerPage_ > 0.
  if (v <= 0) {
    tabsPerPage_ = 0;
    multiRow_ = false;
  } else {
    tabsPerPage_ = static_cast<std::int16_t>(v);
  }
  changed(kTabsPerPage, kRelayout | kRedrawAll | kNotify);
  // Reported only when MultiRow actually flipped, for example when it was on and 0 is written.
  if (wasMultiRow != multiRow_) notifyChanged(kMultiRow);
  return kOk;
}

Status QvIndexTab::putMultiRow(bool on) {
  multiRow_ = on;
  const bool hadTabsPerPage = tabsPerPage_ != 0;
  // Taken before the reset below, so a FirstTab change can be reported for a non-zero start.
  const bool scrolled = on && !hadTabsPerPage && firstTab_ != 0;
  // Turning MultiRow on without a row size picks 4 tabs per row and scrolls back to the first row;
  // turning it off keeps tabsPerPage_.
  if (on && tabsPerPage_ == 0) {
    tabsPerPage_ = 4;
    firstTab_ = 0;
    scrollTo(layout_, 0);
  }
  changed(kMultiRow, kRelayout | kRedrawAll | kNotify);
  // The condition is true exactly when the block above supplied the row size, so TabsPerPage is
  // reported only then.
  if (on && tabsPerPage_ == 4 && !hadTabsPerPage) notifyChanged(kTabsPerPage);
  if (scrolled) notifyChanged(kFirstTab);
  return kOk;
}

Status QvIndexTab::applyTemplate(std::int16_t t) {
  if (t < ttpNone || t > ttpChicago) return kInvalidPropertyValue;
  constexpr OleColor kFace = systemColor(15), kWindow = systemColor(5), kShadow = systemColor(16);
  struct Preset {
    std::int16_t style, appearance, position;
    bool setOutline;
    OleColor outline, back, front, backTab;
  };
  static const Preset presets[] = {
      {tsChamfered, ap3D, tpTop, true, 0, kFace, kFace, kFace},
      {tsSlanted, apFlat, tpBottom, true, 0, kFace, kWindow, kWindow},
      {tsSlanted, ap3D, tpTop, true, kFace, kFace, kFace, kShadow},
      {tsCutCorner, ap3D, tpTop, true, 0, kFace, kFace, kFace},
      {tsStraight, ap3D, tpTop, false, 0, kFace, kFace, kFace},
  };
  if (t != ttpNone) {
    // Row t - 1, so the table rows follow the template values after ttpNone; ttpNone itself
    // changes no style or colour.
    const Preset& p = presets[t - 1];
    style_ = p.style;
    appearance_ = p.appearance;
    position_ = p.position;
    // Only templates whose row sets setOutline overwrite the outline colour.
    if (p.setOutline) tabOutlineColor_ = p.outline;
    static_cast<void>(putBackColor(colorToVariant(p.back)));  // presets are in range
    frontTabColor_ = p.front;
    backTabColor_ = p.backTab;
  }
  // Every template, ttpNone included, turns BoldCurrent on and the font's bold off.
  boldCurrent_ = true;
  static_cast<void>(putFontBold(Variant::boolean(false)));
  changed(kDispIdUnknown, kRelayout | kNewDrawingObjects | kRedrawAll | kNotify);
  return kOk;
}

void QvIndexTab::onFontChanged() {
  // Both flags are acted on at the next paint, which runs the layout and rebuilds the drawing
  // objects.
  layoutNeeded_ = true;
  drawingObjectsNeeded_ = true;
}
}  // namespace qvocx6::indextab
