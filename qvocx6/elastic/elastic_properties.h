// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

// The elastic's own properties, one row each, in the order of its class table:
//   X(Name, DispId, Type, Flags, Access, Help)
// Name is the member's name as an identifier, DispId a constant of elastic_dispid,
// Type a VarType enumerator, Flags MemberFlags, Access the accessor object the
// class table reads and writes the property through (expanded only where the table
// is built, so another expansion may ignore it), Help the type library's help string.
// The stock members come first, from Control::addStock; the save order is the
// separate list QV_ELASTIC_SAVED below.
#define QV_ELASTIC_PROPERTIES(X)                                                                 \
  X(_Default, kDefault, BStr, kReadWrite | kHidden, CaptionAccess{}, "")                         \
  X(Template, kTemplate, I2, kReadWrite | kDesignable, TemplateAccess{},                         \
    "Applies a preset group of property settings to the control.")                               \
  X(Align, kAlign, I2, kReadWrite | kPersisted | kDesignable, AlignAccess{},                     \
    "Returns or sets how the control aligns itself to its container.")                           \
  X(AutoSizeChildren, kAutoSizeChildren, I2, kReadWrite | kPersisted | kDesignable,              \
    (SetterAccess<&E::autoSize_, &E::setAutoSizeChildren>{}),                                    \
    "Returns or sets how the control lays out the controls placed in it.")                       \
  X(BorderWidth, kBorderWidth, I2, kReadWrite | kPersisted | kDesignable,                        \
    (FieldAccess<&E::borderWidth_, &E::layoutChanged>{}),                                        \
    "Returns or sets the width, in pixels, of the border around the contained controls.")        \
  X(ChildSpacing, kChildSpacing, I2, kReadWrite | kPersisted | kDesignable,                      \
    (FieldAccess<&E::childSpacing_, &E::layoutChanged>{}),                                       \
    "Returns or sets the spacing, in pixels, between contained controls.")                       \
  X(Splitter, kSplitter, Bool, kReadWrite | kPersisted | kDesignable,                            \
    (FieldAccess<&E::splitter_, &E::propertyChanged>{}),                                         \
    "Returns or sets whether the control acts as a splitter (AutoSizeChildren must be set "      \
    "to uneven).")                                                                               \
  X(FloodDirection, kFloodDirection, I2, kReadWrite | kPersisted | kDesignable,                  \
    (RangedAccess<&E::floodDirection_, 0, 4, &E::repaintChanged>{}),                             \
    "Returns or sets the direction in which the flood fill grows.")                              \
  X(FloodColor, kFloodColor, Variant, kReadWrite | kPersisted | kDesignable,                     \
    (ColorAccess<&E::floodColor_, &E::repaintChanged>{}),                                        \
    "Returns or sets the color of the flood fill.")                                              \
  X(FloodPercent, kFloodPercent, I2, kReadWrite | kPersisted | kDesignable,                      \
    (SetterAccess<&E::floodPercent_, &E::setFloodPercent>{}),                                    \
    "Returns or sets how much of the control the flood fill covers, in percent.")                \
  X(CaptionPos, kCaptionPos, I2, kReadWrite | kPersisted | kDesignable,                          \
    (RangedAccess<&E::captionPos_, 0, 8, &E::repaintChanged>{}),                                 \
    "Returns or sets where the caption is placed.")                                              \
  X(WordWrap, kWordWrap, Bool, kReadWrite | kPersisted | kDesignable,                            \
    (FieldAccess<&E::wordWrap_, &E::repaintChanged>{}),                                          \
    "Returns or sets whether the caption wraps at word boundaries.")                             \
  X(MaxChildSize, kMaxChildSize, I4, kReadWrite | kPersisted | kDesignable,                      \
    (FieldAccess<&E::maxChildSize_, &E::repaintChanged>{}),                                      \
    "Returns or sets the largest size, in twips, a contained control is given.")                 \
  X(MinChildSize, kMinChildSize, I4, kReadWrite | kPersisted | kDesignable,                      \
    (FieldAccess<&E::minChildSize_, &E::repaintChanged>{}),                                      \
    "Returns or sets the smallest size, in twips, a contained control is given.")                \
  X(TagWidth, kTagWidth, I4, kReadWrite | kPersisted | kDesignable,                              \
    (FieldAccess<&E::tagWidth_, &E::layoutChanged>{}),                                           \
    "Returns or sets the room for tag labels: positive in twips, negative in percent of "        \
    "each control.")                                                                             \
  X(TagPosition, kTagPosition, I2, kReadWrite | kPersisted | kDesignable,                        \
    (RangedAccess<&E::tagPosition_, 0, 3, &E::layoutChanged>{}),                                 \
    "Returns or sets on which side of each control its tag label is drawn.")                     \
  X(Style, kStyle, I2, kReadWrite | kPersisted | kDesignable, StyleAccess{},                     \
    "Returns or sets whether the control is drawn classic or as a frame.")                       \
  X(Version, kVersion, I2, kReadWrite | kPersisted | kDesignable,                                \
    ConstantAccess<E::kVersionNumber>{}, "Returns the version of the control.")                  \
  X(FreezeElastics, kFreezeElastics, Bool, kReadWrite | kDesignable, FreezeElasticsAccess{},     \
    "Temporarily disables the automatic alignment feature for all Elastics on all forms.")       \
  X(TagSplit, kTagSplit, Bool, kReadWrite | kPersisted | kDesignable,                            \
    (FieldAccess<&E::tagSplit_, &E::repaintChanged>{}),                                          \
    "Returns or sets whether only the text before a '|' of a tag is drawn.")                     \
  X(Picture, dispid::kPicture, Dispatch, kReadWrite | kPersisted | kDesignable, PictureAccess{}, \
    "Returns or sets the picture displayed in the control.")                                     \
  X(PicturePos, kPicturePos, I2, kReadWrite | kPersisted | kDesignable,                          \
    (RangedAccess<&E::picturePos_, 0, 10, &E::repaintChanged>{}),                                \
    "Returns or sets where the picture is placed.")                                              \
  X(CaptionStyle, kCaptionStyle, I2, kReadWrite | kPersisted | kDesignable,                      \
    (RangedAccess<&E::captionStyle_, 0, 4, &E::repaintChanged>{}),                               \
    "Returns or sets the 3D style of the caption text.")                                         \
  X(ForeColorDisabled, kForeColorDisabled, Variant, kReadWrite | kPersisted | kDesignable,       \
    (ColorAccess<&E::foreColorDisabled_, &E::repaintChanged>{}),                                 \
    "Returns or sets the text color used while the control is disabled.")                        \
  X(Caption, dispid::kCaption, BStr, kReadWrite | kPersisted | kDesignable, CaptionAccess{},     \
    "Returns or sets the text displayed in the control.")                                        \
  X(Appearance, dispid::kAppearance, I2, kReadWrite | kPersisted | kDesignable,                  \
    AppearanceAccess{}, "Returns or sets whether the control is drawn flat or 3D.")              \
  X(GridRows, kGridRows, I2, kReadWrite | kPersisted | kDesignable, GridCountAccess{},           \
    "Returns or sets the number of rows of the layout grid.")                                    \
  X(GridCols, kGridCols, I2, kReadWrite | kPersisted | kDesignable, GridCountAccess{},           \
    "Returns or sets the number of columns of the layout grid.")                                 \
  X(FontResize, kFontResize, Bool, kReadWrite | kPersisted | kDesignable, FontResizeAccess{},    \
    "Returns or sets whether fonts scale with the size of the control.")                         \
  X(_GridInfo, kGridInfo, BStr, kReadWrite | kPersisted | kHidden, GridInfoAccess{}, "")

// The elastic's saved entries in their order: X(BagName, DispId). Not one per
// property: Appearance is saved twice, FontResize under the name ResizeFonts, and
// AutoSizeChildren, GridRows and GridCols come before the grid text, which needs them
// on load.
#define QV_ELASTIC_SAVED(X)                \
  X(Font, dispid::kFont)                   \
  X(Enabled, dispid::kEnabled)             \
  X(Appearance, dispid::kAppearance)       \
  X(MousePointer, dispid::kMousePointer)   \
  X(MouseIcon, dispid::kMouseIcon)         \
  X(Version, kVersion)                     \
  X(BackColor, dispid::kBackColor)         \
  X(ForeColor, dispid::kForeColor)         \
  X(FloodColor, kFloodColor)               \
  X(ForeColorDisabled, kForeColorDisabled) \
  X(Picture, dispid::kPicture)             \
  X(Caption, dispid::kCaption)             \
  X(Align, kAlign)                         \
  X(Appearance, dispid::kAppearance)       \
  X(AutoSizeChildren, kAutoSizeChildren)   \
  X(BorderWidth, kBorderWidth)             \
  X(ChildSpacing, kChildSpacing)           \
  X(Splitter, kSplitter)                   \
  X(FloodDirection, kFloodDirection)       \
  X(FloodPercent, kFloodPercent)           \
  X(CaptionPos, kCaptionPos)               \
  X(WordWrap, kWordWrap)                   \
  X(MaxChildSize, kMaxChildSize)           \
  X(MinChildSize, kMinChildSize)           \
  X(TagWidth, kTagWidth)                   \
  X(TagPosition, kTagPosition)             \
  X(Style, kStyle)                         \
  X(TagSplit, kTagSplit)                   \
  X(PicturePos, kPicturePos)               \
  X(CaptionStyle, kCaptionStyle)           \
  X(ResizeFonts, kFontResize)              \
  X(GridRows, kGridRows)                   \
  X(GridCols, kGridCols)                   \
  X(_GridInfo, kGridInfo)

// The enumerated properties and the enumerations they take: X(DispId, EnumType).
#define QV_ELASTIC_ENUMS(X)              \
  X(kAlign, AlignSettings)               \
  X(kAutoSizeChildren, AutoSizeSettings) \
  X(kFloodDirection, FloodDirSettings)   \
  X(kCaptionPos, CaptionPosSettings)     \
  X(kTagPosition, TagPositionSettings)   \
  X(kStyle, ElasticStyleSettings)        \
  X(kPicturePos, PicturePosSettings)     \
  X(kCaptionStyle, CapStyleSettings)     \
  X(dispid::kAppearance, AppearanceSettings)
