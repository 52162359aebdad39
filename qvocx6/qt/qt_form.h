// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qvocx6/base/component.h"
#include "qvocx6/base/control.h"
#include "qvocx6/base/control_site.h"
#include "qvocx6/base/design_icon.h"
#include "qvocx6/qt/form_file.h"
#include "qvocx6/qt/item_objects.h"
#include "qvocx6/qt/qt_export.h"
#include "qvocx6/qt/qt_window_system.h"

namespace qvocx6::qt {

class QtForm;
class FormSite;

/// A control placed on a form: a component (with its window, or its design-time icon
/// when it has none) or a plain host control (a Qt widget).
struct QVOCX6_QT_EXPORT FormItem {
  std::string name;
  /// The component's ProgID, or the plain control's kind name.
  std::string className;
  /// The component the item is placed in (nullptr: directly on the form).
  FormItem* container = nullptr;
  ComponentPtr component;
  std::unique_ptr<FormSite> site;
  /// What the host's enumeration hands out: the extended control of a component,
  /// the plain control's own object.
  DispatchPtr object;
  /// A plain control's widget, or the icon widget of a windowless component.
  QPointer<QWidget> widget;
  PlainKind plainKind = PlainKind::Label;
  /// Geometry while the item has no window of its own.
  Rect rect;
  bool visible = true;
  std::string tag;
  bool tabStop = true;
  std::int16_t align = 0;
  std::vector<std::unique_ptr<QShortcut>> shortcuts;

  bool isPlain() const { return !component; }
  Control* control() const { return dynamic_cast<Control*>(component.get()); }
  const DesignIcon* designIcon() const { return dynamic_cast<const DesignIcon*>(component.get()); }
};

/// The site of a component on a Qt form: ambient properties from the form (UserMode,
/// Font, DisplayName, BackColor, ForeColor) and the base's host services.
class QVOCX6_QT_EXPORT FormSite : public ControlSite {
 public:
  FormSite(QtForm& form, FormItem& item) : form_(form), item_(item) {}
  [[nodiscard]] Status ambient(DispId id, Variant& out) override;
  WindowSystem& windows() override { return QtWindowSystem::instance(); }
  WindowHandle containerWindow() override;
  Rect positionRect() override { return item_.rect; }
  Resolution resolution() override;
  [[nodiscard]] Status enumerateControls(ChildSet which, std::vector<HostControl>& out) override;
  DispatchPtr extendedControl() override { return item_.object; }
  void showAboutBox() override;
  void onControlInfoChanged() override;

 private:
  QtForm& form_;
  FormItem& item_;
};

/// A form that holds components and plain host controls. In design mode it shows a
/// dot grid and selection frames, plain controls ignore input (a click selects them)
/// and windowless components show their icons; in user mode everything works.
/// Components' mnemonics become shortcuts of the form's window.
///
/// Saved form files are readable JSON: the form's size, then each control with its
/// name, class, rectangle in pixels, Visible and Tag, a plain control's text, and a
/// component's saved properties in its property-bag form.
class QVOCX6_QT_EXPORT QtForm : public QWidget, public ItemHost {
  Q_OBJECT

 public:
  explicit QtForm(bool design = false, QWidget* parent = nullptr);
  ~QtForm() override;

  WindowHandle handle() const { return handle_; }
  Resolution resolution() const override;
  bool designMode() const { return design_; }
  /// Switches mode: the components hear the UserMode change and their windows are
  /// made again in the new mode.
  void setDesignMode(bool design);

  /// A component by ProgID or class name at `rect` in its holder's pixels (null: its
  /// extent at the top-left), on the form or in `container`; nullptr for an unknown
  /// class or a name in use.
  FormItem* addComponent(const std::string& name, const std::string& className,
                         const Rect* rect = nullptr, Status* status = nullptr,
                         FormItem* container = nullptr);
  FormItem* addPlain(const std::string& name, PlainKind kind, Rect rect,
                     const std::string& text = {}, const std::string& tag = {},
                     FormItem* container = nullptr);
  FormItem* item(std::string_view name) const;
  const std::vector<std::unique_ptr<FormItem>>& items() const { return items_; }
  /// The item's extended (or plain) object by name; nullptr when there is none.
  DispatchPtr object(std::string_view name) const;
  /// Removes every control.
  void clear();

  // Geometry as the extended properties see it.
  Rect itemRect(const FormItem& item) const override;
  void setItemRect(FormItem& item, Rect r) override;
  void setItemVisible(FormItem& item, bool visible) override;
  WindowHandle itemWindow(const FormItem& item) const override;
  /// The window that holds the item: the form's or its container's.
  WindowHandle holderWindow(const FormItem& item) const;
  std::string itemText(const FormItem& item) const override;
  void setItemText(FormItem& item, const std::string& text) override;
  void focusItem(FormItem& item) override;

  /// The form's controls in the host's order for a component's site.
  std::vector<HostControl> listControls(const FormItem& self, ChildSet which) const;
  /// Asks the item's control for its accelerators again.
  void refreshShortcuts(FormItem& item);

  /// The form as readable JSON text, and back. The whole text is checked before the
  /// form is touched (fields, unique names, known classes, containers named earlier,
  /// component properties in bag form): a text that fails leaves the form as it was.
  /// A value a component or control then refuses makes the result a failure.
  /// saveFile replaces the file atomically and refuses anything but a regular file
  /// (a symbolic link is followed); loadFile reads only a regular file, never
  /// waiting on a pipe.
  [[nodiscard]] Status toJson(std::string& out);
  [[nodiscard]] Status fromJson(std::string_view json);
  [[nodiscard]] Status saveFile(const QString& path);
  [[nodiscard]] Status loadFile(const QString& path);

  /// The selected item in design mode (nullptr: none).
  FormItem* selected() const { return selected_; }
  void select(FormItem* item);

  /// Largest form file read, in bytes.
  static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

 signals:
  void selectionChanged(const QString& name);
  void itemsChanged();
  void aboutBoxRequested();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

 private:
  FormItem* insert(std::unique_ptr<FormItem> item);
  void makeIconWidget(FormItem& item);
  void applyMode(FormItem& item);

  WindowHandle handle_ = 0;
  bool design_ = false;
  std::vector<std::unique_ptr<FormItem>> items_;
  // Every item by its lower-cased name, for lookups in constant time.
  std::unordered_map<std::string, FormItem*> byName_;
  FormItem* selected_ = nullptr;
};

}  // namespace qvocx6::qt
