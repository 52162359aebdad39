// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

// The index tab's own properties, one row each, in the order of its class table:
//   X(Name, DispId, Type, Flags, Access, Help)
// Name is the member's name as an identifier, DispId a constant of tab_dispid (or
// dispid), Type a VarType enumerator, Flags MemberFlags, Access the accessor object
// the class table reads and writes the property through (expanded only where the
// table is built, so another expansion may ignore it), Help the type library's help
// string. The stock members come first, from Control::addStock (BackColor and
// ForeColor are declared again here: they also rebuild the drawing objects); the
// per-tab array properties and GetTab follow these rows; the save order is the
// separate list QV_INDEX_TAB_SAVED below.
#define QV_INDEX_TAB_PROPERTIES(X)                                                                 \
  X(BackColor, dispid::kBackColor, Variant, kReadWrite | kPersisted | kDesignable,                 \
    (StockColorAccess<&Control::getBackColor, &Control::putBackColor>{}),                          \
    "Returns or sets the background color of the control.")                                        \
  X(ForeColor, dispid::kForeColor, Variant, kReadWrite | kPersisted | kDesignable,                 \
    (StockColorAccess<&Control::getForeColor, &Control::putForeColor>{}),                          \
    "Returns or sets the color used to display text.")                                             \
  X(FrontTabColor, kFrontTabColor, Variant, kReadWrite | kPersisted | kDesignable,                 \
    (ColorAccess<&T::frontTabColor_, &T::changedBy<kNewDrawingObjects | kRedrawAll | kNotify>>{}), \
    "")                                                                                            \
  X(BackTabColor, kBackTabColor, Variant, kReadWrite | kPersisted | kDesignable,                   \
    (ColorAccess<&T::backTabColor_,                                                                \
                 &T::changedBy<kNewDrawingObjects | kRedrawStrip | kNotify>>{}),                   \
    "")                                                                                            \
  X(TabOutlineColor, kTabOutlineColor, Variant, kReadWrite | kPersisted | kDesignable,             \
    (ColorAccess<&T::tabOutlineColor_,                                                             \
                 &T::changedBy<kNewDrawingObjects | kRedrawAll | kNotify>>{}),                     \
    "")                                                                                            \
  X(FrontTabForeColor, kFrontTabForeColor, Variant, kReadWrite | kPersisted | kDesignable,         \
    (ColorAccess<&T::frontTabForeColor_,                                                           \
                 &T::changedBy<kNewDrawingObjects | kRedrawCurrent | kNotify>>{}),                 \
    "")                                                                                            \
  X(Template, kTemplate, I2, kReadWrite | kDesignable, TemplateAccess{}, "")                       \
  X(NumTabs, kNumTabs, I2, kRead | kRunTimeOnly, NumTabsAccess{}, "")                              \
  X(CurrTab, kCurrTab, I2, kReadWrite | kPersisted | kDesignable,                                  \
    (SetterAccess<&T::currTab_, &T::putCurrTab>{}), "")                                            \
  X(FirstTab, kFirstTab, I2, kReadWrite | kPersisted | kDesignable,                                \
    (SetterAccess<&T::firstTab_, &T::putFirstTab>{}), "")                                          \
  X(Style, kStyle, I2, kReadWrite | kPersisted | kDesignable,                                      \
    (RangedAccess<&T::style_, tsSlanted, tsButtons, &T::changedBy<kAll>>{}), "")                   \
  X(Position, kPosition, I2, kReadWrite | kPersisted | kDesignable,                                \
    (RangedAccess<&T::position_, tpTop, tpRightIn, &T::changedBy<kAll | kNewDrawingObjects>>{}),   \
    "")                                                                                            \
  X(Appearance, dispid::kAppearance, I2, kReadWrite | kPersisted | kDesignable,                    \
    (RangedAccess<&T::appearance_, apFlat, apInset, &T::changedBy<kAll>>{}), "")                   \
  X(CaptionStyle, kCaptionStyle, I2, kReadWrite | kPersisted | kDesignable,                        \
    (RangedAccess<&T::captionStyle_, csFlat, csInsetLight,                                         \
                  &T::changedBy<kRedrawStrip | kNotify>>{}),                                       \
    "")                                                                                            \
  X(AutoSwitch, kAutoSwitch, Bool, kReadWrite | kPersisted | kDesignable,                          \
    (FieldAccess<&T::autoSwitch_, &T::changedBy<kNotify>>{}), "")                                  \
  X(AutoScroll, kAutoScroll, Bool, kReadWrite | kPersisted | kDesignable,                          \
    (FieldAccess<&T::autoScroll_, &T::changedBy<kNotify>>{}), "")                                  \
  X(TabPreview, kTabPreview, Bool, kReadWrite | kPersisted | kDesignable,                          \
    (FieldAccess<&T::tabPreview_, &T::changedBy<kNotify>>{}), "")                                  \
  X(ShowFocusRect, kShowFocusRect, Bool, kReadWrite | kPersisted | kDesignable,                    \
    (FieldAccess<&T::showFocusRect_, &T::changedBy<kRedrawCurrent | kNotify>>{}), "")              \
  X(BoldCurrent, kBoldCurrent, Bool, kReadWrite | kPersisted | kDesignable,                        \
    (FieldAccess<&T::boldCurrent_, &T::changedBy<kNewDrawingObjects | kRedrawStrip | kNotify>>{}), \
    "")                                                                                            \
  X(DogEars, kDogEars, Bool, kReadWrite | kPersisted | kDesignable,                                \
    (FieldAccess<&T::dogEars_, &T::changedBy<kRedrawStrip | kNotify>>{}), "")                      \
  X(BorderWidth, kBorderWidth, I2, kReadWrite | kPersisted | kDesignable,                          \
    (FieldAccess<&T::borderWidth_, &T::changedBy<kAll>>{}), "")                                    \
  X(ClientTop, kClientTop, I4, kRead | kRunTimeOnly, ClientAccess{}, "")                           \
  X(ClientHeight, kClientHeight, I4, kRead | kRunTimeOnly, ClientAccess{}, "")                     \
  X(ClientLeft, kClientLeft, I4, kRead | kRunTimeOnly, ClientAccess{}, "")                         \
  X(ClientWidth, kClientWidth, I4, kRead | kRunTimeOnly, ClientAccess{}, "")                       \
  X(TabsPerPage, kTabsPerPage, I2, kReadWrite | kPersisted | kDesignable,                          \
    (SetterAccess<&T::tabsPerPage_, &T::putTabsPerPage>{}), "")                                    \
  X(MultiRow, kMultiRow, Bool, kReadWrite | kPersisted | kDesignable,                              \
    (SetterAccess<&T::multiRow_, &T::putMultiRow>{}), "")                                          \
  X(MultiRowOffset, kMultiRowOffset, I4, kReadWrite | kPersisted | kDesignable,                    \
    NonNegativeAccess<&T::multiRowOffset_>{}, "")                                                  \
  X(TabHeight, kTabHeight, I4, kReadWrite | kPersisted | kDesignable,                              \
    NonNegativeAccess<&T::tabHeight_>{}, "")                                                       \
  X(MouseOver, kMouseOver, I2, kRead | kRunTimeOnly, ReaderAccess<&T::mouseOver>{}, "")            \
  X(Version, kVersion, I2, kReadWrite | kPersisted | kDesignable,                                  \
    ConstantAccess<T::kVersionNumber>{}, "")                                                       \
  X(Caption, dispid::kCaption, BStr, kReadWrite | kPersisted | kDesignable, CaptionAccess{}, "")   \
  X(Align, kAlign, I2, kReadWrite | kPersisted | kDesignable, AlignAccess{}, "")

// The index tab's saved entries in their order: X(BagName, DispId). Appearance is
// saved twice; the per-tab pictures follow the map as Picture(i) entries.
#define QV_INDEX_TAB_SAVED(X)              \
  X(Font, dispid::kFont)                   \
  X(Enabled, dispid::kEnabled)             \
  X(Appearance, dispid::kAppearance)       \
  X(MousePointer, dispid::kMousePointer)   \
  X(MouseIcon, dispid::kMouseIcon)         \
  X(Version, kVersion)                     \
  X(BackColor, dispid::kBackColor)         \
  X(ForeColor, dispid::kForeColor)         \
  X(FrontTabColor, kFrontTabColor)         \
  X(BackTabColor, kBackTabColor)           \
  X(TabOutlineColor, kTabOutlineColor)     \
  X(FrontTabForeColor, kFrontTabForeColor) \
  X(Caption, dispid::kCaption)             \
  X(Align, kAlign)                         \
  X(Appearance, dispid::kAppearance)       \
  X(CurrTab, kCurrTab)                     \
  X(FirstTab, kFirstTab)                   \
  X(Style, kStyle)                         \
  X(Position, kPosition)                   \
  X(AutoSwitch, kAutoSwitch)               \
  X(AutoScroll, kAutoScroll)               \
  X(TabPreview, kTabPreview)               \
  X(ShowFocusRect, kShowFocusRect)         \
  X(TabsPerPage, kTabsPerPage)             \
  X(BorderWidth, kBorderWidth)             \
  X(BoldCurrent, kBoldCurrent)             \
  X(DogEars, kDogEars)                     \
  X(MultiRow, kMultiRow)                   \
  X(MultiRowOffset, kMultiRowOffset)       \
  X(CaptionStyle, kCaptionStyle)           \
  X(TabHeight, kTabHeight)
