// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "qvocx6/base/canvas.h"
#include "qvocx6/base/class_info.h"
#include "qvocx6/base/component.h"
#include "qvocx6/base/control_site.h"
#include "qvocx6/base/enum_info.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/font.h"
#include "qvocx6/base/geometry.h"
#include "qvocx6/base/picture.h"
#include "qvocx6/base/window_system.h"

namespace qvocx6 {

/// Stock event DISPIDs.
namespace dispid {
inline constexpr DispId kClick = -600;
inline constexpr DispId kDblClick = -601;
inline constexpr DispId kKeyDown = -602;
inline constexpr DispId kKeyPress = -603;
inline constexpr DispId kKeyUp = -604;
inline constexpr DispId kMouseDown = -605;
inline constexpr DispId kMouseMove = -606;
inline constexpr DispId kMouseUp = -607;
}  // namespace dispid

/// System cursors, numbered as the platform numbers its stock cursors.
enum CursorId : std::uint32_t {
  kCursorNone = 0,
  kCursorArrow = 32512,
  kCursorIBeam = 32513,
  kCursorWait = 32514,
  kCursorCross = 32515,
  kCursorUpArrow = 32516,
  kCursorSizeNWSE = 32642,
  kCursorSizeNESW = 32643,
  kCursorSizeWE = 32644,
  kCursorSizeNS = 32645,
  kCursorSizeAll = 32646,
  kCursorIcon = 32641,
  kCursorNo = 32648,
  kCursorAppStarting = 32650,
  kCursorHelp = 32651,
  /// The library's own cursors of the splitter gestures: a bar dragged sideways, and
  /// one dragged up or down.
  kCursorSplitHorz = 202,
  kCursorSplitVert = 203,
};

/// How a control aligns itself to its container (Align).
#define QV_ALIGN_SETTINGS(X) \
  X(asNone, 0) X(asTop, 1) X(asBottom, 2) X(asLeft, 3) X(asRight, 4) X(asFill, 5)
QV_ENUM(AlignSettings, std::int16_t, QV_ALIGN_SETTINGS)

/// MousePointer values: the control's default cursor, the system cursors, and the
/// custom one (MouseIcon).
#define QV_MOUSE_POINTER_SETTINGS(X) \
  X(mpDefault, 0)                    \
  X(mpArrow, 1)                      \
  X(mpCross, 2)                      \
  X(mpIBeam, 3)                      \
  X(mpIcon, 4)                       \
  X(mpSize, 5)                       \
  X(mpSizeNESW, 6)                   \
  X(mpSizeNS, 7)                     \
  X(mpSizeNWSE, 8)                   \
  X(mpSizeWE, 9)                     \
  X(mpUpArrow, 10)                   \
  X(mpHourglass, 11)                 \
  X(mpNoDrop, 12)                    \
  X(mpArrowHourglass, 13)            \
  X(mpArrowQuestion, 14)             \
  X(mpSizeAll, 15)                   \
  X(mpCustom, 99)
QV_ENUM(MousePointerSettings, std::int16_t, QV_MOUSE_POINTER_SETTINGS)

/// A colour from a property value: any number, negative 32-bit values taken as
/// their bit pattern (so both 0x8000000F and -2147483633 name a system colour).
[[nodiscard]] QVOCX6_EXPORT Status colorFromVariant(const Variant& v, OleColor& out);
/// A colour as a property value (32-bit signed, the bit pattern of the colour).
inline Variant colorToVariant(OleColor c) {
  return Variant::i4(static_cast<std::int32_t>(c));
}
/// RGB of a host colour; system colours through the fixed table of the library.
QVOCX6_EXPORT std::uint32_t colorToRgb(OleColor c);

/// The system cursor of a MousePointer value below 99 (kCursorNone for 0 and others).
QVOCX6_EXPORT CursorId cursorForPointer(std::int16_t mousePointer);

/// Which of the library's controls an object is, as the window queries tell.
enum class ControlKind { Other, Elastic, IndexTab };

/// The DISPIDs a control gives its font shortcuts (they differ between controls).
struct QVOCX6_EXPORT FontShortcutIds {
  DispId name, bold, italic, strikethru, underline, size;
};

/// Base of the visible controls: stock properties, window, cursor, input events,
/// alignment to the parent.
class QVOCX6_EXPORT Control : public Component, public WindowProc {
 public:
  ~Control() override;

  /// Adds the stock members (Font and its shortcuts, BackColor, ForeColor, Enabled,
  /// MousePointer, MouseIcon, hWnd, Refresh, AboutBox) and the stock input events to
  /// a derived class's table.
  template <class T>
  static void addStock(ClassBuilder<T>& b, const FontShortcutIds& ids);

  /// Takes the ambient font (or the default font) on the first site.
  void setSite(Site* site) override;
  ControlSite* controlSite() const;
  WindowSystem* windows() const;
  Resolution resolution() const;

  // Window lifecycle, driven by the host's activation.
  /// Creates the control's window in the site's container window at the site's
  /// position rectangle (enabled per Enabled in user mode), marks it with the align
  /// window property when the control aligns, and installs the library's hooks.
  [[nodiscard]] Status createControlWindow();
  void destroyControlWindow();
  WindowHandle hwnd() const { return hwnd_; }
  /// The host moved the control: moves its window; an aligned control realigns.
  void setObjectRect(Rect r);

  virtual ControlKind kind() const { return ControlKind::Other; }
  /// Whether the control's window carries the align window property.
  virtual bool marksWindow() const { return true; }

  // Stock state.
  const FontPtr& font() const { return font_; }
  OleColor backColor() const { return backColor_; }
  OleColor foreColor() const { return foreColor_; }
  bool enabled() const { return enabled_; }
  std::int16_t mousePointer() const { return mousePointer_; }
  const PicturePtr& mouseIcon() const { return mouseIcon_; }

  // Alignment.
  std::int16_t align() const { return align_; }
  /// Stores an Align value (0..5, else 380); with a window, marks it and realigns.
  [[nodiscard]] Status setAlign(std::int16_t value);
  /// The same for a value known to be in range.
  void applyAlign(std::int16_t value);
  bool alignedByParent() const { return alignedByParent_; }
  /// Called by RealignSiblings for every library control it places.
  virtual void onRealigned(bool rectChanged);
  /// The size hook realigned and the second pass moved nothing.
  virtual void onRealignSettled() {}
  bool realignFramePending() const { return realignFramePending_; }
  /// True while the control's window is being destroyed.
  bool closing() const { return closing_; }
  void clearRealignFramePending() { realignFramePending_ = false; }

  /// Invalidates the whole window (no window: nothing).
  void invalidate();
  /// Handles a design-time left or right button message; true when handled (the
  /// designer then does not see it). Default: not handled.
  virtual bool handleDesignMouse(const Message&) { return false; }
  /// The keys the control wants from anywhere on its form (none by default).
  virtual std::vector<Accelerator> keyboardAccelerators() { return {}; }
  /// The host saw one of the control's accelerators.
  virtual void onMnemonic(const Message&) {}

  // WindowProc
  std::intptr_t onMessage(Message& m) override;
  /// Realigns at the first paint, then paints through paintControl.
  void onPaint(Canvas& canvas) override;

  // Stock property handlers, reachable for derived tables.
  [[nodiscard]] Status getFont(Variant& out);
  [[nodiscard]] Status putFont(const Variant& v);
  [[nodiscard]] Status putRefFont(std::int32_t, const Variant& v);
  [[nodiscard]] Status getFontName(Variant& out);
  [[nodiscard]] Status putFontName(const Variant& v);
  [[nodiscard]] Status getFontBold(Variant& out);
  [[nodiscard]] Status putFontBold(const Variant& v);
  [[nodiscard]] Status getFontItalic(Variant& out);
  [[nodiscard]] Status putFontItalic(const Variant& v);
  [[nodiscard]] Status getFontStrikethru(Variant& out);
  [[nodiscard]] Status putFontStrikethru(const Variant& v);
  [[nodiscard]] Status getFontUnderline(Variant& out);
  [[nodiscard]] Status putFontUnderline(const Variant& v);
  [[nodiscard]] Status getFontSize(Variant& out);
  [[nodiscard]] Status putFontSize(const Variant& v);
  [[nodiscard]] Status getBackColor(Variant& out);
  [[nodiscard]] Status putBackColor(const Variant& v);
  [[nodiscard]] Status getForeColor(Variant& out);
  [[nodiscard]] Status putForeColor(const Variant& v);
  [[nodiscard]] Status getEnabled(Variant& out);
  [[nodiscard]] Status putEnabled(const Variant& v);
  [[nodiscard]] Status getMousePointer(Variant& out);
  [[nodiscard]] Status putMousePointer(const Variant& v);
  [[nodiscard]] Status getMouseIcon(Variant& out);
  [[nodiscard]] Status putMouseIcon(const Variant& v);
  [[nodiscard]] Status putRefMouseIcon(std::int32_t, const Variant& v);
  [[nodiscard]] Status getHWnd(Variant& out);
  [[nodiscard]] Status refresh(std::span<Variant>, Variant&);
  [[nodiscard]] Status aboutBox(std::span<Variant>, Variant&);

 protected:
  explicit Control(const ClassInfo& info);

  /// Text-measuring state depends on the font: re-measure.
  virtual void onFontChanged() {}
  /// The control's window was just created (and marked).
  virtual void onWindowCreated() {}
  /// The control's window is gone (hwnd() is 0 again).
  virtual void onWindowDestroyed() {}
  /// Draws the control; the canvas is clipped to its client area.
  virtual void paintControl(Canvas&) {}
  /// Sets the cursor for a cursor request over the client area; true when set.
  bool applyCursor();
  /// Button, Shift, X, Y event arguments for a mouse message.
  void fireMouseEvent(DispId id, std::int16_t button, const Message& m);

 private:
  [[nodiscard]] Status setFontFlag(void (Font::*set)(bool), const Variant& v);
  [[nodiscard]] Status getFontFlag(bool (Font::*get)() const, Variant& out);
  void fontShortcutChanged();
  void refreshCursorIfOver();

  OleColor backColor_ = systemColor(15);
  OleColor foreColor_ = systemColor(18);
  bool enabled_ = true;
  std::int16_t mousePointer_ = mpDefault;
  PicturePtr mouseIcon_;
  FontPtr font_;
  std::int16_t align_ = 0;
  bool alignedByParent_ = false;
  bool realignFramePending_ = false;
  bool firstPaintDone_ = false;
  bool dblClickPending_ = false;
  bool closing_ = false;
  WindowHandle hwnd_ = 0;
};

/// The library control behind a window, asked through the two query messages (then
/// the base's own query, which every control answers).
QVOCX6_EXPORT Control* queryLibraryControl(WindowSystem& ws, WindowHandle w);

template <class T>
void Control::addStock(ClassBuilder<T>& b, const FontShortcutIds& ids) {
  const auto rw = kReadWrite | kDesignable;
  // Saved by every control of the library that saves (a class lists them in its map).
  const auto saved = rw | kPersisted;
  b.property("Font", dispid::kFont, VarType::Dispatch, saved, memberCall<&Control::getFont>,
             memberCall<&Control::putFont>, "Returns or sets the font used to display text.")
      .putRef(dispid::kFont, memberCall<&Control::putRefFont>)
      .property("FontName", ids.name, VarType::BStr, rw, memberCall<&Control::getFontName>,
                memberCall<&Control::putFontName>,
                "Returns or sets the name of the font used to display text.")
      .property("FontBold", ids.bold, VarType::Bool, rw, memberCall<&Control::getFontBold>,
                memberCall<&Control::putFontBold>, "Returns or sets whether the font is bold.")
      .property("FontItalic", ids.italic, VarType::Bool, rw, memberCall<&Control::getFontItalic>,
                memberCall<&Control::putFontItalic>, "Returns or sets whether the font is italic.")
      .property("FontStrikethru", ids.strikethru, VarType::Bool, rw,
                memberCall<&Control::getFontStrikethru>, memberCall<&Control::putFontStrikethru>,
                "Returns or sets whether the font is struck through.")
      .property("FontUnderline", ids.underline, VarType::Bool, rw,
                memberCall<&Control::getFontUnderline>, memberCall<&Control::putFontUnderline>,
                "Returns or sets whether the font is underlined.")
      .property("FontSize", ids.size, VarType::R4, rw, memberCall<&Control::getFontSize>,
                memberCall<&Control::putFontSize>,
                "Returns or sets the size, in points, of the font used to display text.")
      .property("BackColor", dispid::kBackColor, VarType::Variant, saved,
                memberCall<&Control::getBackColor>, memberCall<&Control::putBackColor>,
                "Returns or sets the background color of the control.")
      .property("ForeColor", dispid::kForeColor, VarType::Variant, saved,
                memberCall<&Control::getForeColor>, memberCall<&Control::putForeColor>,
                "Returns or sets the color used to display text.")
      .property("Enabled", dispid::kEnabled, VarType::Bool, saved, memberCall<&Control::getEnabled>,
                memberCall<&Control::putEnabled>,
                "Returns or sets whether the control responds to user input.")
      .property("MousePointer", dispid::kMousePointer, VarType::I2, saved,
                memberCall<&Control::getMousePointer>, memberCall<&Control::putMousePointer>,
                "Returns or sets the mouse pointer shown over the control.")
      .enumeration(dispid::kMousePointer, kMousePointerSettingsInfo)
      .property("MouseIcon", dispid::kMouseIcon, VarType::Dispatch, saved,
                memberCall<&Control::getMouseIcon>, memberCall<&Control::putMouseIcon>,
                "Returns or sets the custom mouse pointer.")
      .putRef(dispid::kMouseIcon, memberCall<&Control::putRefMouseIcon>)
      .property("hWnd", dispid::kHWnd, VarType::I4, kRead, memberCall<&Control::getHWnd>, nullptr,
                "Returns the window handle of the control.")
      .method("Refresh", dispid::kRefresh, VarType::Empty, {}, memberCall<&Control::refresh>,
              "Forces a complete repaint of the control.")
      .method("AboutBox", dispid::kAboutBox, VarType::Empty, {}, memberCall<&Control::aboutBox>,
              "Shows the about box of the control.")
      .event("Click", dispid::kClick, {},
             "Fired when the user presses and releases a mouse button over the control.")
      .event("DblClick", dispid::kDblClick, {}, "Fired when the user double-clicks the control.")
      .event("KeyDown", dispid::kKeyDown, {{"KeyCode", VarType::I2, true}, {"Shift", VarType::I2}},
             "Fired when the user presses a key while the control has the focus.")
      .event("KeyPress", dispid::kKeyPress, {{"KeyAscii", VarType::I2, true}},
             "Fired when the user types a character while the control has the focus.")
      .event("KeyUp", dispid::kKeyUp, {{"KeyCode", VarType::I2, true}, {"Shift", VarType::I2}},
             "Fired when the user releases a key while the control has the focus.")
      .event(
          "MouseDown", dispid::kMouseDown,
          {{"Button", VarType::I2}, {"Shift", VarType::I2}, {"X", VarType::R4}, {"Y", VarType::R4}},
          "Fired when the user presses a mouse button over the control.")
      .event(
          "MouseMove", dispid::kMouseMove,
          {{"Button", VarType::I2}, {"Shift", VarType::I2}, {"X", VarType::R4}, {"Y", VarType::R4}},
          "Fired when the user moves the mouse over the control.")
      .event(
          "MouseUp", dispid::kMouseUp,
          {{"Button", VarType::I2}, {"Shift", VarType::I2}, {"X", VarType::R4}, {"Y", VarType::R4}},
          "Fired when the user releases a mouse button over the control.");
}

}  // namespace qvocx6
