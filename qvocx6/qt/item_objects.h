// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/base/geometry.h"
#include "qvocx6/base/units.h"
#include "qvocx6/base/window_system.h"
#include "qvocx6/qt/qt_export.h"

class QShortcut;
class QWidget;

namespace qvocx6 {
class Control;
}

namespace qvocx6::qt {

struct FormItem;

/// What holds placed controls (a form, a component widget): the geometry, visibility,
/// text and focus of its items as the item objects below read and write them.
class QVOCX6_QT_EXPORT ItemHost {
 public:
  virtual ~ItemHost() = default;
  virtual Resolution resolution() const = 0;
  /// The item's rectangle in its holder's pixels.
  virtual Rect itemRect(const FormItem& item) const = 0;
  virtual void setItemRect(FormItem& item, Rect r) = 0;
  virtual void setItemVisible(FormItem& item, bool visible) = 0;
  /// The item's window (0 for a windowless component).
  virtual WindowHandle itemWindow(const FormItem& item) const = 0;
  virtual std::string itemText(const FormItem& item) const = 0;
  virtual void setItemText(FormItem& item, const std::string& text) = 0;
  virtual void focusItem(FormItem& item) = 0;
  /// The item's Tag: the item's own by default.
  virtual std::string itemTag(const FormItem& item) const;
  virtual void setItemTag(FormItem& item, const std::string& tag);
};

/// The extended control of a component: Name, Left, Top, Width, Height (twips, as
/// singles), Visible, hWnd, Tag, TabStop, Move and SetFocus, then every other name
/// reaches the component itself.
QVOCX6_QT_EXPORT DispatchPtr makeExtendedControl(ItemHost& host, FormItem& item);
/// A plain host control's object: the extended members plus Align, FontName,
/// FontSize, Enabled, Caption and Text (the widget's text), Value (a check box's state
/// or a progress bar's position).
QVOCX6_QT_EXPORT DispatchPtr makePlainControl(ItemHost& host, FormItem& item);

/// The text a widget shows: a label's, a button's, a line edit's, else its "text"
/// property (empty when it has none).
QVOCX6_QT_EXPORT std::string widgetText(const QWidget* w);
QVOCX6_QT_EXPORT void setWidgetText(QWidget* w, const std::string& text);

/// The ambient properties a Qt host gives a component it holds in `holder`: UserMode
/// (false while `design`), Font, BackColor and ForeColor from the holder,
/// DisplayName `name`; kMemberNotFound for the others.
[[nodiscard]] QVOCX6_QT_EXPORT Status widgetAmbient(const QWidget& holder, bool design,
                                                    const std::string& name, DispId id,
                                                    Variant& out);

/// Window shortcuts on `window` for the keyboard accelerators of `control` (its
/// mnemonics), each handing its key to the control that `current` gives when it fires.
QVOCX6_QT_EXPORT std::vector<std::unique_ptr<QShortcut>> acceleratorShortcuts(
    QWidget* window, Control& control, std::function<Control*()> current);

}  // namespace qvocx6::qt
