/*
 * Holds a fixed table of the elastic control's member and event names with their help texts, and
 * looks texts up in it. The table is a constexpr array in an unnamed namespace, so it can only be
 * reached through the two functions below. One of them hands back the whole table as a span. The
 * other scans it for a single name. Properties and methods come first, and events follow from
 * Click on. Every view points into string literals, so the results stay valid for the whole run of
 * the program.
 */
#include "qvocx6/elastic/help_strings.h"

#include "qvocx6/base/dispatch.h"

namespace qvocx6::elastic {

namespace {

// The order here is the order elasticHelpStrings yields. Names must stay unique because lookup
// returns the first match, so a later duplicate would never be found by name.
constexpr HelpString kHelp[] = {
    {"Template", "Applies a preset group of property settings to the control."},
    {"BackColor", "Returns or sets the background color of the control."},
    {"ForeColor", "Returns or sets the color used to display text."},
    {"FontName", "Returns or sets the name of the font used to display text."},
    {"FontBold", "Returns or sets whether the font is bold."},
    {"FontItalic", "Returns or sets whether the font is italic."},
    {"FontStrikethru", "Returns or sets whether the font is struck through."},
    {"FontUnderline", "Returns or sets whether the font is underlined."},
    {"FontSize", "Returns or sets the size, in points, of the font used to display text."},
    {"Align", "Returns or sets how the control aligns itself to its container."},
    {"AutoSizeChildren", "Returns or sets how the control lays out the controls placed in it."},
    {"BorderWidth",
     "Returns or sets the width, in pixels, of the border around the contained controls."},
    {"ChildSpacing", "Returns or sets the spacing, in pixels, between contained controls."},
    {"Splitter",
     "Returns or sets whether the control acts as a splitter (AutoSizeChildren must be set to "
     "uneven)."},
    {"FloodDirection", "Returns or sets the direction in which the flood fill grows."},
    {"FloodColor", "Returns or sets the color of the flood fill."},
    {"FloodPercent", "Returns or sets how much of the control the flood fill covers, in percent."},
    {"CaptionPos", "Returns or sets where the caption is placed."},
    {"WordWrap", "Returns or sets whether the caption wraps at word boundaries."},
    {"MaxChildSize", "Returns or sets the largest size, in twips, a contained control is given."},
    {"MinChildSize", "Returns or sets the smallest size, in twips, a contained control is given."},
    {"TagWidth",
     "Returns or sets the room for tag labels: positive in twips, negative in percent of each "
     "control."},
    {"TagPosition", "Returns or sets on which side of each control its tag label is drawn."},
    {"Style", "Returns or sets whether the control is drawn classic or as a frame."},
    {"Version", "Returns the version of the control."},
    {"FreezeElastics",
     "Temporarily disables the automatic alignment feature for all Elastics on all forms."},
    {"TagSplit", "Returns or sets whether only the text before a '|' of a tag is drawn."},
    {"Picture", "Returns or sets the picture displayed in the control."},
    {"PicturePos", "Returns or sets where the picture is placed."},
    {"CaptionStyle", "Returns or sets the 3D style of the caption text."},
    {"ForeColorDisabled", "Returns or sets the text color used while the control is disabled."},
    {"Enabled", "Returns or sets whether the control responds to user input."},
    {"Font", "Returns or sets the font used to display text."},
    {"Caption", "Returns or sets the text displayed in the control."},
    {"MousePointer", "Returns or sets the mouse pointer shown over the control."},
    {"MouseIcon", "Returns or sets the custom mouse pointer."},
    {"hWnd", "Returns the window handle of the control."},
    {"Appearance", "Returns or sets whether the control is drawn flat or 3D."},
    {"GridRows", "Returns or sets the number of rows of the layout grid."},
    {"GridCols", "Returns or sets the number of columns of the layout grid."},
    {"FontResize", "Returns or sets whether fonts scale with the size of the control."},
    {"Refresh", "Forces a complete repaint of the control."},
    {"AboutBox", "Shows the about box of the control."},
    {"Click", "Fired when the user presses and releases a mouse button over the control."},
    {"DblClick", "Fired when the user double-clicks the control."},
    {"KeyDown", "Fired when the user presses a key while the control has the focus."},
    {"KeyPress", "Fired when the user types a character while the control has the focus."},
    {"KeyUp", "Fired when the user releases a key while the control has the focus."},
    {"MouseDown", "Fired when the user presses a mouse button over the control."},
    {"MouseMove", "Fired when the user moves the mouse over the control."},
    {"MouseUp", "Fired when the user releases a mouse button over the control."},
    {"RealignFrame", "Fired after the control is resized."},
    {"ResizeChildren", "Fired after the control resized its children."},
};

}  // namespace

// The span refers to the static array itself, so returning it copies nothing and it cannot dangle.
std::span<const HelpString> elasticHelpStrings() {
  return kHelp;
}

// Does a linear scan over the table and leaves the name comparison to sameName from the dispatch
// header. Each call costs at most one comparison per table entry.
std::string_view elasticHelpString(std::string_view member) {
  for (const HelpString& h : kHelp) {
    // Returns on the first matching entry, so the table order decides which text wins if a name
    // ever appears twice.
    if (sameName(h.member, member)) return h.text;
  }
  // This is a default string_view: empty, with a null data pointer. Callers should test empty()
  // rather than read the data.
  return {};
}

}  // namespace qvocx6::elastic
