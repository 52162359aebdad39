#include "qvocx6/indextab/qv_index_tab.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "qvocx6/base/child_table.h"
#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/persistence.h"
#include "qvocx6/base/property_bag.h"
#include "qvocx6/indextab/page_placement.h"
#include "qvocx6/indextab/tab_caption.h"
#include "qvocx6/indextab/tab_hit_test.h"
#include "qvocx6/indextab/tab_navigation.h"
#include "qvocx6/indextab/tab_paint.h"
#include "qvocx6/indextab/tab_strip.h"

namespace qvocx6::indextab {

namespace {

using namespace tab_dispid;

// The library's string drawn in the page of a current tab that has no page control.
constexpr std::string_view kPlaceContainerHint = "Place Container Control Here";
constexpr std::uint32_t kModifierKeys = kKeyShift | kKeyControl | kKeyAlt;

const ComponentRegistration registration{
    ComponentClass{"qvIndexTab", "qvIndexTab.qvIndexTab.1", "qvIndexTab.qvIndexTab",
                   QvIndexTab::classId(), [] { return std::make_shared<QvIndexTab>(); }}};

Status indexError() {
  return kInvalidPropertyArrayIndex;
}

std::string pictureEntryName(std::size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "Picture(%zu)", i);
  return name;
}

}  // namespace

QvIndexTab::QvIndexTab()
    : Control(classTable()),
      frontTabColor_(systemColor(15)),
      backTabColor_(systemColor(15)),
      frontTabForeColor_(systemColor(18)) {
  // A new control is 200 x 150 pixels at 96 pixels per inch until its host sizes it.
  setExtent({5292, 3969});
  rebuildTabs();
}

const Guid& QvIndexTab::classId() {
  static const Guid id = *Guid::parse("{3B008051-905A-11D1-B4AE-444553540000}");
  return id;
}

// Property plumbing.

void QvIndexTab::changed(DispId id, unsigned effects) {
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

template <class V>
void QvIndexTab::addStored(ClassBuilder<QvIndexTab>& b, const char* name, DispId id, VarType type,
                           V QvIndexTab::*member, unsigned effects) {
  b.property(
      name, id, type, kReadWrite,
      [member](QvIndexTab& t, Variant& out) {
        if constexpr (std::is_same_v<V, bool>) {
          out = Variant::boolean(t.*member);
        } else if constexpr (sizeof(V) == 2) {
          out = Variant::i2(t.*member);
        } else {
          out = Variant::i4(t.*member);
        }
        return kOk;
      },
      [member, id, effects](QvIndexTab& t, const Variant& v) {
        if constexpr (std::is_same_v<V, bool>) {
          t.*member = v.boolValue();
        } else if constexpr (sizeof(V) == 2) {
          t.*member = v.i2Value();
        } else {
          t.*member = v.i4Value();
        }
        t.changed(id, effects);
        return kOk;
      });
}

template <class V>
void QvIndexTab::addRanged(ClassBuilder<QvIndexTab>& b, const char* name, DispId id,
                           V QvIndexTab::*member, V low, V high, unsigned effects) {
  b.property(
      name, id, VarType::I2, kReadWrite,
      [member](QvIndexTab& t, Variant& out) {
        out = Variant::i2(t.*member);
        return kOk;
      },
      [member, id, low, high, effects](QvIndexTab& t, const Variant& v) {
        const std::int16_t value = v.i2Value();
        if (value < low || value > high) return kInvalidPropertyValue;
        t.*member = value;
        t.changed(id, effects);
        return kOk;
      });
}

void QvIndexTab::addColor(ClassBuilder<QvIndexTab>& b, const char* name, DispId id,
                          OleColor QvIndexTab::*member, unsigned effects) {
  b.property(
      name, id, VarType::Variant, kReadWrite,
      [member](QvIndexTab& t, Variant& out) {
        out = colorToVariant(t.*member);
        return kOk;
      },
      [member, id, effects](QvIndexTab& t, const Variant& v) {
        if (const Status st = colorFromVariant(v, t.*member); failed(st)) return st;
        t.changed(id, effects);
        return kOk;
      });
}

const ClassInfo& QvIndexTab::classTable() {
  using T = QvIndexTab;
  static const ClassInfo info = [] {
    ClassBuilder<T> b("qvIndexTab");
    Control::addStock(b, kFontShortcuts);
    const unsigned all = kRelayout | kRedrawAll | kNotify;
    // The stock colours also rebuild the drawing objects.
    b.property("BackColor", dispid::kBackColor, VarType::Variant, kReadWrite,
               &Control::getBackColor, [](T& t, const Variant& v) {
                 const Status st = t.putBackColor(v);
                 if (succeeded(st)) t.changed(dispid::kBackColor, kNewDrawingObjects);
                 return st;
               });
    b.property("ForeColor", dispid::kForeColor, VarType::Variant, kReadWrite,
               &Control::getForeColor, [](T& t, const Variant& v) {
                 const Status st = t.putForeColor(v);
                 if (succeeded(st)) t.changed(dispid::kForeColor, kNewDrawingObjects);
                 return st;
               });
    addColor(b, "FrontTabColor", kFrontTabColor, &T::frontTabColor_,
             kNewDrawingObjects | kRedrawAll | kNotify);
    addColor(b, "BackTabColor", kBackTabColor, &T::backTabColor_,
             kNewDrawingObjects | kRedrawStrip | kNotify);
    addColor(b, "TabOutlineColor", kTabOutlineColor, &T::tabOutlineColor_,
             kNewDrawingObjects | kRedrawAll | kNotify);
    addColor(b, "FrontTabForeColor", kFrontTabForeColor, &T::frontTabForeColor_,
             kNewDrawingObjects | kRedrawCurrent | kNotify);
    b.property(
        "Template", kTemplate, VarType::I2, kReadWrite,
        [](T&, Variant& out) {
          out = Variant::i2(ttpNone);
          return kOk;
        },
        [](T& t, const Variant& v) { return t.applyTemplate(v.i2Value()); });
    b.property("NumTabs", kNumTabs, VarType::I2, kRead | kRunTimeOnly, [](T& t, Variant& out) {
      out = Variant::i2(static_cast<std::int16_t>(t.numTabs()));
      return kOk;
    });
    b.property(
        "CurrTab", kCurrTab, VarType::I2, kReadWrite,
        [](T& t, Variant& out) {
          out = Variant::i2(t.currTab_);
          return kOk;
        },
        [](T& t, const Variant& v) { return t.putCurrTab(v.i2Value()); });
    b.property(
        "FirstTab", kFirstTab, VarType::I2, kReadWrite,
        [](T& t, Variant& out) {
          out = Variant::i2(t.firstTab_);
          return kOk;
        },
        [](T& t, const Variant& v) { return t.putFirstTab(v.i2Value()); });
    addRanged<std::int16_t>(b, "Style", kStyle, &T::style_, tsSlanted, tsButtons, all);
    addRanged<std::int16_t>(b, "Position", kPosition, &T::position_, tpTop, tpRightIn,
                            all | kNewDrawingObjects);
    // The page border's width depends on the appearance, so it takes a new layout.
    addRanged<std::int16_t>(b, "Appearance", dispid::kAppearance, &T::appearance_, apFlat, apInset,
                            all);
    addRanged<std::int16_t>(b, "CaptionStyle", kCaptionStyle, &T::captionStyle_, csFlat,
                            csInsetLight, kRedrawStrip | kNotify);
    addStored(b, "AutoSwitch", kAutoSwitch, VarType::Bool, &T::autoSwitch_, kNotify);
    addStored(b, "AutoScroll", kAutoScroll, VarType::Bool, &T::autoScroll_, kNotify);
    addStored(b, "TabPreview", kTabPreview, VarType::Bool, &T::tabPreview_, kNotify);
    addStored(b, "ShowFocusRect", kShowFocusRect, VarType::Bool, &T::showFocusRect_,
              kRedrawCurrent | kNotify);
    addStored(b, "BoldCurrent", kBoldCurrent, VarType::Bool, &T::boldCurrent_,
              kNewDrawingObjects | kRedrawStrip | kNotify);
    addStored(b, "DogEars", kDogEars, VarType::Bool, &T::dogEars_, kRedrawStrip | kNotify);
    addStored(b, "BorderWidth", kBorderWidth, VarType::I2, &T::borderWidth_, all);
    const std::pair<const char*, DispId> clientProps[] = {{"ClientTop", kClientTop},
                                                          {"ClientHeight", kClientHeight},
                                                          {"ClientLeft", kClientLeft},
                                                          {"ClientWidth", kClientWidth}};
    for (const auto& prop : clientProps) {
      const DispId id = prop.second;
      b.property(prop.first, id, VarType::I4, kRead | kRunTimeOnly, [id](T& t, Variant& out) {
        const Rect c = t.layout_.client;
        const Resolution res = t.resolution();
        const std::int32_t twips[] = {
            twipsFromPixelsY(c.top, res), twipsFromPixelsY(c.height(), res),
            twipsFromPixelsX(c.left, res), twipsFromPixelsX(c.width(), res)};
        out = Variant::i4(twips[id - kClientTop]);
        return kOk;
      });
    }
    b.property(
        "TabsPerPage", kTabsPerPage, VarType::I2, kReadWrite,
        [](T& t, Variant& out) {
          out = Variant::i2(t.tabsPerPage_);
          return kOk;
        },
        [](T& t, const Variant& v) { return t.putTabsPerPage(v.i2Value()); });
    b.property(
        "MultiRow", kMultiRow, VarType::Bool, kReadWrite,
        [](T& t, Variant& out) {
          out = Variant::boolean(t.multiRow_);
          return kOk;
        },
        [](T& t, const Variant& v) { return t.putMultiRow(v.boolValue()); });
    for (const auto& prop : {std::tuple{"MultiRowOffset", kMultiRowOffset, &T::multiRowOffset_},
                             std::tuple{"TabHeight", kTabHeight, &T::tabHeight_}}) {
      const DispId id = std::get<1>(prop);
      std::int32_t T::*member = std::get<2>(prop);
      b.property(
          std::get<0>(prop), id, VarType::I4, kReadWrite,
          [member](T& t, Variant& out) {
            out = Variant::i4(t.*member);
            return kOk;
          },
          [member, id](T& t, const Variant& v) {
            t.*member = std::max(0, v.i4Value());
            t.changed(id, kRelayout | kRedrawAll | kNotify);
            return kOk;
          });
    }
    b.property("MouseOver", kMouseOver, VarType::I2, kRead | kRunTimeOnly, [](T& t, Variant& out) {
      out = Variant::i2(t.mouseOver());
      return kOk;
    });
    b.property(
        "Version", kVersion, VarType::I2, kReadWrite,
        [](T&, Variant& out) {
          out = Variant::i2(kVersionNumber);
          return kOk;
        },
        [](T&, const Variant&) { return kOk; });
    b.property(
        "Caption", dispid::kCaption, VarType::BStr, kReadWrite,
        [](T& t, Variant& out) {
          out = Variant(t.caption_);
          return kOk;
        },
        [](T& t, const Variant& v) { return t.setCaption(v.strValue()); });
    b.property(
        "Align", kAlign, VarType::I2, kReadWrite,
        [](T& t, Variant& out) {
          out = Variant::i2(t.align());
          return kOk;
        },
        [](T& t, const Variant& v) {
          const Status st = t.setAlign(v.i2Value());
          if (succeeded(st)) t.propertyChanged(kAlign);
          return st;
        });
    b.indexedProperty(
        "TabCaption", kTabCaption, VarType::BStr, VarType::I2, kReadWrite,
        [](T& t, std::int32_t i, Variant& out) {
          if (!t.validTab(i)) return indexError();
          out = Variant(t.tabs_[static_cast<std::size_t>(i)].caption);
          return kOk;
        },
        [](T& t, std::int32_t i, const Variant& v) { return t.putTabCaption(i, v.strValue()); });
    b.indexedProperty(
        "TabColor", kTabColor, VarType::Variant, VarType::I2, kReadWrite,
        [](T& t, std::int32_t i, Variant& out) {
          if (!t.validTab(i)) return indexError();
          out = colorToVariant(t.tabs_[static_cast<std::size_t>(i)].color);
          return kOk;
        },
        [](T& t, std::int32_t i, const Variant& v) {
          if (!t.validTab(i)) return indexError();
          OleColor c = 0;
          if (const Status st = colorFromVariant(v, c); failed(st)) return st;
          t.tabs_[static_cast<std::size_t>(i)].color = c;
          t.drawingObjectsNeeded_ = true;
          if (i == t.currTab_) {
            t.invalidate();
          } else {
            t.invalidateTab(i);
          }
          return kOk;
        });
    b.indexedProperty(
        "TabPicture", kTabPicture, VarType::Dispatch, VarType::I2, kReadWrite,
        [](T& t, std::int32_t i, Variant& out) {
          if (!t.validTab(i)) return indexError();
          out = Variant::object(t.tabs_[static_cast<std::size_t>(i)].picture);
          return kOk;
        },
        [](T& t, std::int32_t i, const Variant& v) { return t.putTabPicture(i, v, false); });
    b.putRef(kTabPicture,
             [](T& t, std::int32_t i, const Variant& v) { return t.putTabPicture(i, v, true); });
    for (const auto& prop :
         {std::tuple{"TabEnabled", kTabEnabled, kTabDisabled, 0u},
          std::tuple{"TabVisible", kTabVisible, kTabHidden, unsigned{kRelayout}}}) {
      const std::uint32_t flag = std::get<2>(prop);
      const unsigned effects = std::get<3>(prop);
      b.indexedProperty(
          std::get<0>(prop), std::get<1>(prop), VarType::Bool, VarType::I2, kReadWrite,
          [flag](T& t, std::int32_t i, Variant& out) {
            if (!t.validTab(i)) return indexError();
            out = Variant::boolean((t.tabs_[static_cast<std::size_t>(i)].flags & flag) == 0);
            return kOk;
          },
          [flag, effects](T& t, std::int32_t i, const Variant& v) {
            if (!t.validTab(i)) return indexError();
            std::uint32_t& flags = t.tabs_[static_cast<std::size_t>(i)].flags;
            flags = v.boolValue() ? flags & ~flag : flags | flag;
            t.syncTabInfo(static_cast<std::size_t>(i));
            if (effects & kRelayout) {
              t.changed(0, kRelayout | kRedrawStrip);
            } else {
              t.invalidateTab(i);
            }
            return kOk;
          });
    }
    b.property(
        "Picture", dispid::kPicture, VarType::Dispatch, kReadWrite,
        [](T& t, Variant& out) {
          if (!t.validTab(t.currTab_)) return indexError();
          out = Variant::object(t.tabs_[static_cast<std::size_t>(t.currTab_)].picture);
          return kOk;
        },
        [](T& t, const Variant& v) { return t.putTabPicture(t.currTab_, v, false); });
    b.putRef(dispid::kPicture, [](T& t, std::int32_t, const Variant& v) {
      return t.putTabPicture(t.currTab_, v, false);
    });
    b.method("GetTab", kGetTab, VarType::I2, {{"hWnd", VarType::I4}},
             [](T& t, std::span<Variant> args, Variant& result) {
               result = Variant::i2(t.getTab(static_cast<WindowHandle>(args[0].i4Value())));
               return kOk;
             });
    b.event("Scroll", kScrollEvent);
    b.event("Switch", kSwitchEvent,
            {{"OldTab", VarType::I2, true},
             {"NewTab", VarType::I2, true},
             {"Cancel", VarType::I2, true}});
    const std::pair<const char*, DispId> map[] = {
        {"Font", dispid::kFont},
        {"Enabled", dispid::kEnabled},
        {"Appearance", dispid::kAppearance},
        {"MousePointer", dispid::kMousePointer},
        {"MouseIcon", dispid::kMouseIcon},
        {"Version", kVersion},
        {"BackColor", dispid::kBackColor},
        {"ForeColor", dispid::kForeColor},
        {"FrontTabColor", kFrontTabColor},
        {"BackTabColor", kBackTabColor},
        {"TabOutlineColor", kTabOutlineColor},
        {"FrontTabForeColor", kFrontTabForeColor},
        {"Caption", dispid::kCaption},
        {"Align", kAlign},
        {"Appearance", dispid::kAppearance},
        {"CurrTab", kCurrTab},
        {"FirstTab", kFirstTab},
        {"Style", kStyle},
        {"Position", kPosition},
        {"AutoSwitch", kAutoSwitch},
        {"AutoScroll", kAutoScroll},
        {"TabPreview", kTabPreview},
        {"ShowFocusRect", kShowFocusRect},
        {"TabsPerPage", kTabsPerPage},
        {"BorderWidth", kBorderWidth},
        {"BoldCurrent", kBoldCurrent},
        {"DogEars", kDogEars},
        {"MultiRow", kMultiRow},
        {"MultiRowOffset", kMultiRowOffset},
        {"CaptionStyle", kCaptionStyle},
        {"TabHeight", kTabHeight},
    };
    for (const auto& [name, id] : map) b.persist(name, id);
    return b.build();
  }();
  return info;
}

// The tab list.

Status QvIndexTab::setCaption(std::string_view caption) {
  if (tabCountOf(caption) > kMaxTabs) return kInvalidPropertyValue;
  caption_ = caption;
  rebuildTabs();
  if (ControlSite* site = controlSite()) site->onControlInfoChanged();
  changed(dispid::kCaption, kRelayout | kRedrawAll | kNotify);
  return kOk;
}

void QvIndexTab::rebuildTabs() {
  const auto parts = splitCaption(caption_);
  tabs_.resize(parts.size());
  tabInfos_.resize(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    tabs_[i].caption = parts[i];
    tabs_[i].mnemonic = findMnemonic(parts[i]).key;
    syncTabInfo(i);
  }
}

void QvIndexTab::syncTabInfo(std::size_t i) {
  const TabRecord& r = tabs_[i];
  TabInfo& info = tabInfos_[i];
  info.disabled = (r.flags & kTabDisabled) != 0;
  info.hidden = (r.flags & kTabHidden) != 0;
  info.spacer = isSpacer(r.caption);
}

Status QvIndexTab::putTabCaption(std::int32_t i, const std::string& text) {
  if (!validTab(i)) return indexError();
  std::vector<std::string> captions;
  captions.reserve(tabs_.size());
  for (const TabRecord& r : tabs_) captions.push_back(r.caption);
  return setCaption(captionWithTab(captions, static_cast<std::size_t>(i), text));
}

Status QvIndexTab::putTabPicture(std::int32_t i, const Variant& v, bool copy) {
  if (!validTab(i)) return indexError();
  auto picture = std::dynamic_pointer_cast<Picture>(v.objectValue());
  if (v.objectValue() && !picture) return kInvalidPropertyValue;
  if (picture && copy) picture = picture->clone();
  tabs_[static_cast<std::size_t>(i)].picture = std::move(picture);
  // Not notified, but saved with the document: the host must know it changed.
  setDirty(true);
  changed(kTabPicture, kRelayout | kRedrawAll);
  return kOk;
}

// Properties with rules of their own.

Status QvIndexTab::putCurrTab(std::int32_t v) {
  selectTab(v);
  return kOk;
}

void QvIndexTab::selectTab(std::int32_t v) {
  if (v == currTab_) return;
  switchTo(v);
  propertyChanged(kCurrTab);
}

Status QvIndexTab::putFirstTab(std::int32_t v) {
  scrollToTab(v);
  return kOk;
}

// Clamped to the tabs there are.
void QvIndexTab::scrollToTab(std::int32_t v) {
  const std::int32_t first = std::clamp(v, 0, std::max(0, numTabs() - 1));
  if (first == firstTab_) return;
  moveFirstTab(first);
  changed(kFirstTab, kRelayout | kRedrawAll | kNotify);
}

Status QvIndexTab::putTabsPerPage(std::int32_t v) {
  if (v <= 0) {
    tabsPerPage_ = 0;
    multiRow_ = false;
  } else {
    tabsPerPage_ = static_cast<std::int16_t>(v);
  }
  changed(kTabsPerPage, kRelayout | kRedrawAll | kNotify);
  return kOk;
}

Status QvIndexTab::putMultiRow(bool on) {
  multiRow_ = on;
  if (on && tabsPerPage_ == 0) {
    tabsPerPage_ = 4;
    firstTab_ = 0;
    scrollTo(layout_, 0);
  }
  changed(kMultiRow, kRelayout | kRedrawAll | kNotify);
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
    const Preset& p = presets[t - 1];
    style_ = p.style;
    appearance_ = p.appearance;
    position_ = p.position;
    if (p.setOutline) tabOutlineColor_ = p.outline;
    static_cast<void>(putBackColor(colorToVariant(p.back)));  // presets are in range
    frontTabColor_ = p.front;
    backTabColor_ = p.backTab;
  }
  boldCurrent_ = true;
  static_cast<void>(putFontBold(Variant::boolean(false)));
  changed(kDispIdUnknown, kRelayout | kNewDrawingObjects | kRedrawAll | kNotify);
  return kOk;
}

void QvIndexTab::onFontChanged() {
  layoutNeeded_ = true;
  drawingObjectsNeeded_ = true;
}

// Layout.

Rect QvIndexTab::controlRect() const {
  if (WindowSystem* ws = windows(); ws && hwnd()) return ws->clientRect(hwnd());
  const Resolution res = resolution();
  return {0, 0, pixelsFromHimetricX(extent().cx, res), pixelsFromHimetricY(extent().cy, res)};
}

void QvIndexTab::runLayout(Canvas& canvas) {
  layoutNeeded_ = false;
  const std::int32_t clamped = clampFirstTab(firstTab_, numTabs());
  if (clamped != firstTab_) {
    firstTab_ = static_cast<std::int16_t>(clamped);
    fireEvent(kScrollEvent);
  }
  // Measured in bold so that BoldCurrent never moves a tab.
  const FontPtr measuring = font()->clone();
  measuring->setWeight(700);
  const std::int32_t ampersand = canvas.measureText("&", *measuring).cx;
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const TabRecord& r = tabs_[i];
    TabInfo& info = tabInfos_[i];
    syncTabInfo(i);
    info.captionWidth = canvas.measureText(r.caption, *measuring).cx -
                        (findMnemonic(r.caption).marked() ? ampersand : 0);
    info.hasPicture = r.picture != nullptr;
    info.pictureScales = r.picture && r.picture->kind() == PictureKind::Metafile;
    info.picture = r.picture ? Size{static_cast<std::int32_t>(r.picture->pixelWidth()),
                                    static_cast<std::int32_t>(r.picture->pixelHeight())}
                             : Size{};
  }
  const Resolution res = resolution();
  LayoutInput in;
  in.control = controlRect();
  in.position = static_cast<TabPositionSettings>(position_);
  in.style = static_cast<TabStyleSettings>(style_);
  in.flat = appearance_ == apFlat;
  in.borderWidth = borderWidth_;
  in.textHeight = canvas.measureText("Hj", *measuring).cy;
  if (tabHeight_ != 0) in.setTabHeight = pixelsFromTwipsY(tabHeight_, res);
  in.stripOff = tabHeight_ == 1;
  in.multiRow = multiRow_;
  in.tabsPerPage = tabsPerPage_;
  // The stagger runs along the strip, so it takes that axis's resolution.
  in.stagger = isVertical(in.position) ? pixelsFromTwipsY(multiRowOffset_, res)
                                       : pixelsFromTwipsX(multiRowOffset_, res);
  in.firstTab = firstTab_;
  in.currTab = currTab_;
  layout_ = computeTabLayout(in, tabInfos_);
  firstTab_ = static_cast<std::int16_t>(layout_.firstTab);
}

std::int32_t QvIndexTab::tabAt(Point p) const {
  return hitTest(layout_, tabInfos_, p);
}

void QvIndexTab::paintControl(Canvas& canvas) {
  if (layoutNeeded_) runLayout(canvas);
  drawingObjectsNeeded_ = false;
  forwardShown_ = dogEars_ && numTabs() > 0 && !multiRowMode() && !layout_.stripOff &&
                  indextab::forwardEarShown(layout_);

  std::vector<TabFace> faces(tabs_.size());
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const TabRecord& r = tabs_[i];
    TabFace& f = faces[i];
    f.caption = r.caption;
    f.color = r.color;
    f.picture = r.picture.get();
    f.hidden = (r.flags & kTabHidden) != 0;
    f.disabled = (r.flags & kTabDisabled) != 0;
    f.spacer = isSpacer(r.caption);
  }
  WindowSystem* ws = windows();
  TabPaintInput in;
  in.layout = &layout_;
  in.style = static_cast<TabStyleSettings>(style_);
  in.flat = appearance_ == apFlat;
  in.captionStyle = static_cast<CapStyleSettings>(captionStyle_);
  in.currTab = currTab_;
  in.font = font().get();
  in.colors = {backColor(),   foreColor(),      frontTabColor_,
               backTabColor_, tabOutlineColor_, frontTabForeColor_};
  in.focused = showFocusRect_ && ws && hwnd() && ws->focus() == hwnd();
  in.boldCurrent = boldCurrent_;
  in.dogEars = dogEars_;
  in.forwardShown = forwardShown_;
  // A current tab without a page control gets the designer's hint.
  if (autoSwitch_ && designMode() && currTab_ >= 0) {
    const std::int32_t pages = enumeratePages();
    ReleaseChildTable();
    if (currTab_ >= pages) in.designHint = kPlaceContainerHint;
  }
  paintIndexTab(canvas, in, faces);
  placePageControls();
}

// Invalidation.

void QvIndexTab::invalidateTab(std::int32_t i) {
  WindowSystem* ws = windows();
  if (!ws || !hwnd() || i < 0 || i >= layout_.numTabs()) return;
  const Rect r = displayedTabRect(layout_, i);
  const Rect grown{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
  ws->invalidate(hwnd(), &grown);
}

// Grown by 1 pixel like a tab: a tab's background fill and shadow reach past the strip.
void QvIndexTab::invalidateStrip() {
  WindowSystem* ws = windows();
  if (!ws || !hwnd()) return;
  const Rect& s = layout_.strip;
  const Rect grown{s.left - 1, s.top - 1, s.right + 1, s.bottom + 1};
  ws->invalidate(hwnd(), &grown);
}

// Scrolling.

void QvIndexTab::moveFirstTab(std::int32_t first) {
  firstTab_ = static_cast<std::int16_t>(first);
  scrollTo(layout_, first);
  fireEvent(kScrollEvent);
}

void QvIndexTab::scrollBy(std::int32_t dir) {
  const std::int32_t first = clampFirstTab(firstTab_ + dir, numTabs());
  if (first == firstTab_) return;
  moveFirstTab(first);
  invalidateStrip();
}

void QvIndexTab::ensureCurrentVisible() {
  if (layout_.numTabs() != numTabs()) return;
  const std::int32_t first = ensureVisible(layout_, currTab_);
  if (first == firstTab_) return;
  moveFirstTab(first);
  invalidate();
}

// Switching.

void QvIndexTab::switchTo(std::int32_t n) {
  if (n == currTab_) {
    ensureCurrentVisible();
    return;
  }
  WindowSystem* ws = windows();
  const bool design = designMode();
  if (!design) {
    // The page about to show can take the focus from the Switch handler.
    const std::int32_t pages = enumeratePages();
    if (n >= 0 && n < pages && childTable()[n].window && ws) {
      ws->enableWindow(childTable()[n].window, true);
    }
    ReleaseChildTable();
    if (ws && hwnd()) ws->update(hwnd());
    const std::int16_t old = currTab_;
    Variant args[] = {Variant::i2(old), Variant::i2(static_cast<std::int16_t>(n)), Variant::i2(0)};
    fireEvent(kSwitchEvent, args);
    if (args[2].i2Value() != 0) return;
    const std::int16_t asked = args[1].i2Value();
    if (asked == old) return;
    if (validTab(asked)) n = asked;
  }
  const std::int32_t old = currTab_;
  if (!validTab(n) || !validTab(old) ||
      tabs_[static_cast<std::size_t>(n)].color != tabs_[static_cast<std::size_t>(old)].color ||
      design) {
    invalidate();
  }
  if (multiRowMode() && tabsPerPage_ * (n / tabsPerPage_) != firstTab_) {
    // Another row comes to the front at the next layout; the paint places the pages.
    currTab_ = static_cast<std::int16_t>(n);
    layoutNeeded_ = true;
    invalidate();
  } else {
    invalidateTab(old);
    invalidateTab(n);
    currTab_ = static_cast<std::int16_t>(n);
    if (!layoutNeeded_) placePageControls();
    if (autoScroll_ && !multiRowMode()) ensureCurrentVisible();
  }
  if (!design) fireEvent(dispid::kClick);
}

std::int32_t QvIndexTab::enumeratePages() {
  if (!controlSite()) return 0;
  const int n = EnumerateChildren(*this, 0, ChildSet::Contained);
  SortChildrenByLeft(childTable(), n);
  pageCount_ = n;
  return n;
}

void QvIndexTab::placePageControls() {
  WindowSystem* ws = windows();
  if (!autoSwitch_ || !ws || !hwnd()) return;
  const bool design = designMode();
  const std::int32_t n = enumeratePages();
  if (n > 0) {
    const std::vector<Rect> targets =
        design && !validTab(currTab_)
            ? pagesSideBySide(layout_.client, n)
            : placePages(layout_.client, ws->clientRect(hwnd()).width(), n, currTab_, !design);
    const std::int32_t shown = shownPage(n, currTab_, !design);
    ChildRecord* table = childTable();
    for (std::int32_t i = 0; i < n; ++i) {
      if (!design && table[i].window) ws->enableWindow(table[i].window, i == shown);
      table[i].rect = targets[static_cast<std::size_t>(i)];
    }
    ApplyChildRects(*this, n);
  }
  ReleaseChildTable();
}

std::int16_t QvIndexTab::getTab(WindowHandle w) {
  WindowSystem* ws = windows();
  if (!ws || !hwnd() || !ws->isWindow(w)) return -1;
  WindowHandle child = w;
  while (ws->parent(child) != 0 && ws->parent(child) != hwnd()) child = ws->parent(child);
  if (ws->parent(child) != hwnd()) return -1;
  const std::int32_t n = enumeratePages();
  std::int32_t page = n;
  for (std::int32_t i = 0; i < n; ++i) {
    if (childTable()[i].window == child) {
      page = i;
      break;
    }
  }
  ReleaseChildTable();
  return static_cast<std::int16_t>(page);
}

std::int16_t QvIndexTab::mouseOver() {
  WindowSystem* ws = windows();
  if (!ws || !hwnd()) return -1;
  const Point origin = ws->clientToScreen(hwnd(), {0, 0});
  const Point cursor = ws->cursorPos();
  return static_cast<std::int16_t>(tabAt({cursor.x - origin.x, cursor.y - origin.y}));
}

// Input.

std::intptr_t QvIndexTab::onMessage(Message& m) {
  const bool key = m.id == msg::kKeyDown || m.id == msg::kKeyUp || m.id == msg::kChar ||
                   m.id == msg::kSysKeyDown || m.id == msg::kSysKeyUp;
  SimpleFrameSite* frame = controlSite() ? controlSite()->simpleFrameSite() : nullptr;
  if (key || !frame) return handleMessage(m);
  std::intptr_t result = 0;
  if (frame->preMessageFilter(m, result) == kFalse) return result;
  result = handleMessage(m);
  frame->postMessageFilter(m, result);
  return result;
}

std::intptr_t QvIndexTab::handleMessage(Message& m) {
  switch (m.id) {
    case msg::kSize:
      layoutNeeded_ = true;
      drawingObjectsNeeded_ = true;
      invalidate();
      return 0;
    case msg::kLButtonDown:
      onButtonDown(m, 1);
      return 0;
    case msg::kRButtonDown:
      onButtonDown(m, 2);
      return 0;
    case msg::kMButtonDown:
      onButtonDown(m, 4);
      return 0;
    case msg::kLButtonUp:
      onButtonUp(m, 1);
      return 0;
    case msg::kRButtonUp:
      onButtonUp(m, 2);
      return 0;
    case msg::kMButtonUp:
      onButtonUp(m, 4);
      return 0;
    case msg::kLButtonDblClk:
    case msg::kRButtonDblClk:
    case msg::kMButtonDblClk:
      // Arrives instead of the second press: no MouseDown, no switch.
      if (!designMode()) fireEvent(dispid::kDblClick);
      return 0;
    case msg::kMouseMove:
      onMouseMove(m);
      return 0;
    case msg::kKeyDown:
    case msg::kSysKeyDown:
      return onKeyDown(m);
    case msg::kSetFocus:
    case msg::kKillFocus:
      // Losing the focus ends a tab preview and gives the mouse back; the current
      // tab shows the focus or stops showing it.
      if (m.id == msg::kKillFocus && previewing_) endPreview();
      if (showFocusRect_ && validTab(currTab_)) invalidateTab(currTab_);
      return 0;
    default:
      return Control::onMessage(m);
  }
}

void QvIndexTab::onButtonDown(const Message& m, std::int16_t button) {
  WindowSystem* ws = windows();
  if (designMode() || !ws) return;
  fireMouseEvent(dispid::kMouseDown, button, m);
  if (button != 1) return;
  if (ws->focus() != hwnd()) ws->setFocus(hwnd());
  if (dogEars_ && !multiRowMode() && !layout_.stripOff) {
    const DogEar ear = dogEarHit(layout_, m.pos, forwardShown_);
    if (ear != DogEar::None) {
      scrollBy(ear == DogEar::Forward ? 1 : -1);
      return;
    }
  }
  const std::int32_t hit = tabAt(m.pos);
  if (hit < 0 || hit == currTab_) return;
  switchTo(hit);
  if (hwnd()) ws->update(hwnd());
  // Tab preview: while the button stays down, each tab the pointer passes becomes current.
  if (!multiRowMode() && tabPreview_ && hwnd()) {
    ws->setCapture(hwnd());
    previewing_ = true;
  }
}

void QvIndexTab::onButtonUp(const Message& m, std::int16_t button) {
  if (designMode()) return;
  fireMouseEvent(dispid::kMouseUp, button, m);
  if (button == 1 && previewing_) endPreview();
}

void QvIndexTab::endPreview() {
  previewing_ = false;
  WindowSystem* ws = windows();
  if (ws && ws->capture() == hwnd()) ws->releaseCapture();
}

void QvIndexTab::onMouseMove(const Message& m) {
  WindowSystem* ws = windows();
  if (designMode() || !ws) return;
  if (previewing_ && ws->capture() != hwnd()) previewing_ = false;
  const std::int16_t held = static_cast<std::int16_t>(((m.keys & kKeyLButton) ? 1 : 0) |
                                                      ((m.keys & kKeyRButton) ? 2 : 0) |
                                                      ((m.keys & kKeyMButton) ? 4 : 0));
  if (previewing_ && !(m.keys & kKeyLButton)) {
    endPreview();
    return;
  }
  fireMouseEvent(dispid::kMouseMove, held, m);
  if (!previewing_) return;
  const std::int32_t hit = tabAt(m.pos);
  const bool before = alongOf(m.pos, static_cast<TabPositionSettings>(position_)) < 0;
  if (autoScroll_ && hit < 0 && firstTab_ > 0 && tabsPerPage_ == 0 && before) {
    scrollToTab(firstTab_ - 1);
  }
  if (hit >= 0 && hit != currTab_) {
    switchTo(hit);
    if (hwnd()) ws->update(hwnd());
  }
}

std::intptr_t QvIndexTab::onKeyDown(Message& m) {
  Control::onMessage(m);  // KeyDown, whose handler may change or clear the key
  if (m.code != 0) {
    std::vector<TabInfo> flags(tabs_.size());
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
      flags[i].disabled = (tabs_[i].flags & kTabDisabled) != 0;
      flags[i].hidden = (tabs_[i].flags & kTabHidden) != 0;
      flags[i].spacer = isSpacer(tabs_[i].caption);
    }
    const std::int32_t target = tabForKey(flags, currTab_, m.code, multiRowMode());
    if (target != currTab_) {
      switchTo(target);
      // In the designer the saved CurrTab changed: the form must know it.
      if (designMode()) propertyChanged(kCurrTab);
    }
  }
  return !hwnd() || m.code == 0 ? 1 : 0;
}

bool QvIndexTab::handleDesignMouse(const Message& m) {
  WindowSystem* ws = windows();
  if (!ws) return false;
  const bool press = m.id == msg::kLButtonDown || m.id == msg::kRButtonDown;
  if (press && (m.keys & kModifierKeys)) return false;
  std::optional<std::uint32_t>& last = ws->libraryHooks.lastDesignClick;
  // Message times wrap; the difference in unsigned arithmetic stays right.
  const bool passed = !last || m.time - *last > kDesignClickGuard;
  const bool recent = last && m.time - *last < kDesignClickGuard;
  if (passed && dogEars_ && !multiRowMode() && !layout_.stripOff) {
    const DogEar ear = dogEarHit(layout_, m.pos, forwardShown_);
    if (ear != DogEar::None) {
      scrollBy(ear == DogEar::Forward ? 1 : -1);
      last = m.time;
      return true;
    }
  }
  const std::int32_t hit = tabAt(m.pos);
  if (hit < 0) return false;
  if (recent) return true;
  last = m.time;
  if (press) {
    // A click on the current tab shows every page side by side.
    switchTo(hit == currTab_ ? -1 : hit);
    propertyChanged(kCurrTab);
  }
  return true;
}

std::vector<Accelerator> QvIndexTab::keyboardAccelerators() {
  std::vector<Accelerator> out;
  for (const TabRecord& r : tabs_) {
    if (!r.mnemonic) continue;
    const std::int32_t key = static_cast<unsigned char>(r.mnemonic);
    out.push_back({key, kKeyAlt});
    out.push_back({key, kKeyAlt | kKeyShift});
  }
  return out;
}

void QvIndexTab::onMnemonic(const Message& m) {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    const TabRecord& r = tabs_[i];
    if (!r.mnemonic || static_cast<unsigned char>(r.mnemonic) != m.code) continue;
    if (r.flags & (kTabDisabled | kTabHidden) || static_cast<std::int32_t>(i) == currTab_) continue;
    selectTab(static_cast<std::int32_t>(i));
    return;
  }
}

// Pictures after the property map.

Status QvIndexTab::saveExtraToBag(PropertyBag& bag) {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    if (!tabs_[i].picture) continue;
    if (const Status st = bag.write(pictureEntryName(i), Variant::object(tabs_[i].picture));
        failed(st)) {
      return st;
    }
  }
  return kOk;
}

Status QvIndexTab::loadExtraFromBag(PropertyBag& bag) {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    Variant v;
    const Status st = bag.read(pictureEntryName(i), VarType::Dispatch, v);
    if (st == kEntryNotFound) {
      tabs_[i].picture = nullptr;
      continue;
    }
    if (failed(st)) return st;
    auto picture = std::dynamic_pointer_cast<Picture>(v.objectValue());
    if (v.objectValue() && !picture) return kInvalidPropertyValue;
    tabs_[i].picture = std::move(picture);
  }
  layoutNeeded_ = true;
  invalidate();
  return kOk;
}

Status QvIndexTab::saveExtraToStream(StreamWriter& out) {
  for (const TabRecord& r : tabs_) writeTaggedValue(out, Variant::object(r.picture));
  return kOk;
}

Status QvIndexTab::loadExtraFromStream(StreamReader& in) {
  layoutNeeded_ = true;
  invalidate();
  for (TabRecord& r : tabs_) {
    Variant v;
    if (!readTaggedValue(in, v)) return kFalse;
    if (v.isEmpty()) {
      r.picture = nullptr;
      continue;
    }
    auto picture = std::dynamic_pointer_cast<Picture>(v.objectValue());
    if (v.type() != VarType::Dispatch || (v.objectValue() && !picture)) {
      in.fail();
      return kFalse;
    }
    r.picture = std::move(picture);
  }
  return kOk;
}

}  // namespace qvocx6::indextab
