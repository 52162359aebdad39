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
    "Returns or sets the color of the current tab and the page.")                                  \
  X(BackTabColor, kBackTabColor, Variant, kReadWrite | kPersisted | kDesignable,                   \
    (ColorAccess<&T::backTabColor_,                                                                \
                 &T::changedBy<kNewDrawingObjects | kRedrawStrip | kNotify>>{}),                   \
    "Returns or sets the color of the tabs behind the current one.")                               \
  X(TabOutlineColor, kTabOutlineColor, Variant, kReadWrite | kPersisted | kDesignable,             \
    (ColorAccess<&T::tabOutlineColor_,                                                             \
                 &T::changedBy<kNewDrawingObjects | kRedrawAll | kNotify>>{}),                     \
    "Returns or sets the color of the outline of the tabs and the page when the control is drawn " \
    "flat.")                                                                                       \
  X(FrontTabForeColor, kFrontTabForeColor, Variant, kReadWrite | kPersisted | kDesignable,         \
    (ColorAccess<&T::frontTabForeColor_,                                                           \
                 &T::changedBy<kNewDrawingObjects | kRedrawCurrent | kNotify>>{}),                 \
    "Returns or sets the color of the current tab's caption.")                                     \
  X(Template, kTemplate, I2, kReadWrite | kDesignable, TemplateAccess{},                           \
    "Applies a preset group of property settings to the control.")                                 \
  X(NumTabs, kNumTabs, I2, kRead | kRunTimeOnly, NumTabsAccess{},                                  \
    "Returns the number of tabs, one more than the number of '|' in Caption.")                     \
  X(CurrTab, kCurrTab, I2, kReadWrite | kPersisted | kDesignable,                                  \
    (SetterAccess<&T::currTab_, &T::putCurrTab>{}),                                                \
    "Returns or sets the number of the current tab, counting from 0.")                             \
  X(FirstTab, kFirstTab, I2, kReadWrite | kPersisted | kDesignable,                                \
    (SetterAccess<&T::firstTab_, &T::putFirstTab>{}),                                              \
    "Returns or sets the number of the first tab shown at the start of the strip.")                \
  X(Style, kStyle, I2, kReadWrite | kPersisted | kDesignable,                                      \
    (RangedAccess<&T::style_, tsSlanted, tsButtons, &T::changedBy<kAll>>{}),                       \
    "Returns or sets the shape of the tabs.")                                                      \
  X(Position, kPosition, I2, kReadWrite | kPersisted | kDesignable,                                \
    (RangedAccess<&T::position_, tpTop, tpRightIn, &T::changedBy<kAll | kNewDrawingObjects>>{}),   \
    "Returns or sets on which side of the control the tabs are placed.")                           \
  X(Appearance, dispid::kAppearance, I2, kReadWrite | kPersisted | kDesignable,                    \
    (RangedAccess<&T::appearance_, apFlat, apInset, &T::changedBy<kAll>>{}),                       \
    "Returns or sets whether the control is drawn flat or 3D.")                                    \
  X(CaptionStyle, kCaptionStyle, I2, kReadWrite | kPersisted | kDesignable,                        \
    (RangedAccess<&T::captionStyle_, csFlat, csInsetLight,                                         \
                  &T::changedBy<kRedrawStrip | kNotify>>{}),                                       \
    "Returns or sets the 3D style of the tab captions.")                                           \
  X(AutoSwitch, kAutoSwitch, Bool, kReadWrite | kPersisted | kDesignable,                          \
    (FieldAccess<&T::autoSwitch_, &T::changedBy<kNotify>>{}),                                      \
    "Returns or sets whether the control shows the contained control of the current tab and "      \
    "moves the others out of view.")                                                               \
  X(AutoScroll, kAutoScroll, Bool, kReadWrite | kPersisted | kDesignable,                          \
    (FieldAccess<&T::autoScroll_, &T::changedBy<kNotify>>{}),                                      \
    "Returns or sets whether the strip scrolls to bring a newly current tab into view.")           \
  X(TabPreview, kTabPreview, Bool, kReadWrite | kPersisted | kDesignable,                          \
    (FieldAccess<&T::tabPreview_, &T::changedBy<kNotify>>{}),                                      \
    "Returns or sets whether dragging the mouse across the tabs makes each one current in turn.")  \
  X(ShowFocusRect, kShowFocusRect, Bool, kReadWrite | kPersisted | kDesignable,                    \
    (FieldAccess<&T::showFocusRect_, &T::changedBy<kRedrawCurrent | kNotify>>{}),                  \
    "Returns or sets whether a focus rectangle is drawn on the current tab while the control has " \
    "the focus.")                                                                                  \
  X(BoldCurrent, kBoldCurrent, Bool, kReadWrite | kPersisted | kDesignable,                        \
    (FieldAccess<&T::boldCurrent_, &T::changedBy<kNewDrawingObjects | kRedrawStrip | kNotify>>{}), \
    "Returns or sets whether the current tab's caption is drawn in bold.")                         \
  X(DogEars, kDogEars, Bool, kReadWrite | kPersisted | kDesignable,                                \
    (FieldAccess<&T::dogEars_, &T::changedBy<kRedrawStrip | kNotify>>{}),                          \
    "Returns or sets whether scroll buttons are shown at the ends of the strip when the tabs do "  \
    "not fit.")                                                                                    \
  X(BorderWidth, kBorderWidth, I2, kReadWrite | kPersisted | kDesignable,                          \
    (FieldAccess<&T::borderWidth_, &T::changedBy<kAll>>{}),                                        \
    "Returns or sets the width, in pixels, of the border between the page edge and the client "    \
    "area.")                                                                                       \
  X(ClientTop, kClientTop, I4, kRead | kRunTimeOnly, ClientAccess{},                               \
    "Returns the top edge, in twips, of the area inside the page border.")                         \
  X(ClientHeight, kClientHeight, I4, kRead | kRunTimeOnly, ClientAccess{},                         \
    "Returns the height, in twips, of the area inside the page border.")                           \
  X(ClientLeft, kClientLeft, I4, kRead | kRunTimeOnly, ClientAccess{},                             \
    "Returns the left edge, in twips, of the area inside the page border.")                        \
  X(ClientWidth, kClientWidth, I4, kRead | kRunTimeOnly, ClientAccess{},                           \
    "Returns the width, in twips, of the area inside the page border.")                            \
  X(TabsPerPage, kTabsPerPage, I2, kReadWrite | kPersisted | kDesignable,                          \
    (SetterAccess<&T::tabsPerPage_, &T::putTabsPerPage>{}),                                        \
    "Returns or sets how many tabs of equal length fill the strip, or 0 to size each tab to its "  \
    "caption.")                                                                                    \
  X(MultiRow, kMultiRow, Bool, kReadWrite | kPersisted | kDesignable,                              \
    (SetterAccess<&T::multiRow_, &T::putMultiRow>{}),                                              \
    "Returns or sets whether the tabs are arranged in stacked rows of TabsPerPage tabs.")          \
  X(MultiRowOffset, kMultiRowOffset, I4, kReadWrite | kPersisted | kDesignable,                    \
    NonNegativeAccess<&T::multiRowOffset_>{},                                                      \
    "Returns or sets the distance, in twips, by which each row of tabs is shifted from the row "   \
    "before it.")                                                                                  \
  X(TabHeight, kTabHeight, I4, kReadWrite | kPersisted | kDesignable,                              \
    NonNegativeAccess<&T::tabHeight_>{},                                                           \
    "Returns or sets the height of the tabs in twips, or 0 to size them to the font.")             \
  X(MouseOver, kMouseOver, I2, kRead | kRunTimeOnly, ReaderAccess<&T::mouseOver>{},                \
    "Returns the number of the tab under the mouse pointer, or -1 if there is none.")              \
  X(Version, kVersion, I2, kReadWrite | kPersisted | kDesignable,                                  \
    ConstantAccess<T::kVersionNumber>{}, "Returns the version of the control.")                    \
  X(Caption, dispid::kCaption, BStr, kReadWrite | kPersisted | kDesignable, CaptionAccess{},       \
    "Returns or sets the captions of all tabs, separated by '|'.")                                 \
  X(Align, kAlign, I2, kReadWrite | kPersisted | kDesignable, AlignAccess{},                       \
    "Returns or sets how the control aligns itself to its container.")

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

// The enumerated properties and the enumerations they take: X(DispId, EnumType).
#define QV_INDEX_TAB_ENUMS(X)                \
  X(kStyle, TabStyleSettings)                \
  X(kPosition, TabPositionSettings)          \
  X(dispid::kAppearance, AppearanceSettings) \
  X(kCaptionStyle, CapStyleSettings)         \
  X(kAlign, AlignSettings)
