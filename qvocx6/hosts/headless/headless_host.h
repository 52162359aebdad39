// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvocx6/base/ascii_case.h"
#include "qvocx6/base/component.h"
#include "qvocx6/base/control.h"
#include "qvocx6/base/control_site.h"
#include "qvocx6/hosts/headless/headless_window_system.h"

namespace qvocx6::headless {

class HeadlessHost;
class ItemSite;

/// A form: a top-level window whose client area holds controls.
struct Form {
  std::string name;
  WindowHandle window = 0;
  bool design = false;
  Resolution resolution;
  FontPtr ambientFont = Font::createDefault();
};

/// What a host item is.
enum class ItemKind {
  Component,  // created from the component registry, sited, embedded
  Plain,      // a plain host control (with or without a window)
  Line,       // a windowless line control placed by X1, Y1, X2, Y2
};

/// A control placed on a form, directly or inside a container component.
struct HostItem {
  std::string name;
  ItemKind kind = ItemKind::Plain;
  Form* form = nullptr;
  HostItem* container = nullptr;
  ComponentPtr component;
  std::unique_ptr<ItemSite> site;
  /// The object the host's enumeration hands out: the extended control of a
  /// component, the plain control itself otherwise.
  DispatchPtr object;
  WindowHandle window = 0;  // plain controls' own window
  Rect rect;                // windowless geometry (and the initial component rectangle)
  bool visible = true;
  std::string tag;
  bool tabStop = true;
  std::int16_t align = 0;
  std::string fontName = "MS Sans Serif";
  float fontSize = 8.25f;
  /// The component's keyboard accelerators as last asked; asked again when stale.
  std::vector<Accelerator> accelerators;
  bool acceleratorsStale = true;

  Control* control() const { return dynamic_cast<Control*>(component.get()); }
};

/// Forms and controls in memory around a HeadlessWindowSystem. Components get a
/// site answering the ambient properties of their form (UserMode, Font,
/// DisplayName) and the host services of the shared base; the host lists a
/// container's children in creation order. Components and windowed plain controls
/// are listed as embedded controls (reached through an object with the extended
/// properties); windowless and line controls as lightweight ones.
class HeadlessHost {
 public:
  HeadlessHost();
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  HeadlessWindowSystem& windows() { return windows_; }

  /// A form with a client area of width x height pixels.
  Form& addForm(const std::string& name, std::int32_t width, std::int32_t height, bool design,
                Resolution res = {});
  /// A component from the registry, sited on the form or in `container`, at `rect`
  /// (container pixels; null: the component's extent at the top-left corner). A
  /// visible control gets its window at once. nullptr for an unknown class.
  HostItem* addComponent(const std::string& name, const std::string& className, Form& form,
                         HostItem* container, const Rect* rect, Status* status = nullptr);
  HostItem* addPlain(const std::string& name, Form& form, HostItem* container, Rect rect,
                     bool visible, bool withWindow, const std::string& tag, std::int16_t align);
  HostItem* addLine(const std::string& name, Form& form, HostItem* container, Rect line,
                    bool visible, const std::string& tag);

  Form* findForm(std::string_view name);
  HostItem* findItem(std::string_view name);
  const std::vector<std::unique_ptr<HostItem>>& items() const { return items_; }

  /// The window that holds an item's window.
  WindowHandle holderWindow(const HostItem& item) const;
  /// The item's window (a component's control window or a plain control's own).
  WindowHandle itemWindow(const HostItem& item) const;
  /// The item's rectangle in its holder's client pixels (lines: X1, Y1, X2, Y2).
  Rect itemRect(const HostItem& item) const;
  /// Places an item, as the designer or the form's code would.
  void setItemRect(HostItem& item, Rect r);
  void setItemVisible(HostItem& item, bool visible);
  /// Resizes a form's client area (the size hook sees it).
  void resizeForm(Form& form, std::int32_t width, std::int32_t height);
  Resolution resolutionOf(const HostItem& item) const { return item.form->resolution; }

  /// The host's controls for a component's site.
  std::vector<HostControl> listControls(const HostItem& self, ChildSet which) const;
  /// A container's view of a key press: when it matches an accelerator of a control on
  /// the form that holds the window, that control's mnemonic handler takes it and the
  /// message becomes a null message. Runs as a message hook.
  void translateAccelerator(Message& m);
  int aboutBoxesShown() const { return aboutBoxes_; }
  void noteAboutBox() { ++aboutBoxes_; }

 private:
  /// Keeps a new item and indexes it by name and by place.
  HostItem* keep(std::unique_ptr<HostItem> item);

  HeadlessWindowSystem windows_;
  std::vector<std::unique_ptr<Form>> forms_;
  std::vector<std::unique_ptr<HostItem>> items_;
  // Indexes over items_ (items are never removed), so that a lookup by name and the
  // listing of a container's children cost no scan of every item: a script of
  // thousands of nested components stays linear.
  std::map<std::string, HostItem*, LessIgnoreCase> byName_;  // the first of a name
  std::map<const HostItem*, std::vector<HostItem*>> byContainer_;
  std::map<std::pair<const Form*, const HostItem*>, std::vector<HostItem*>> byPlace_;
  int aboutBoxes_ = 0;
};

/// The site of one component in the headless host.
class ItemSite : public ControlSite {
 public:
  ItemSite(HeadlessHost& host, HostItem& item) : host_(host), item_(item) {}
  [[nodiscard]] Status ambient(DispId id, Variant& out) override;
  WindowSystem& windows() override { return host_.windows(); }
  WindowHandle containerWindow() override { return host_.holderWindow(item_); }
  Rect positionRect() override { return item_.rect; }
  Resolution resolution() override { return item_.form->resolution; }
  [[nodiscard]] Status enumerateControls(ChildSet which, std::vector<HostControl>& out) override;
  DispatchPtr extendedControl() override { return item_.object; }
  void showAboutBox() override { host_.noteAboutBox(); }
  void onControlInfoChanged() override { item_.acceleratorsStale = true; }

 private:
  HeadlessHost& host_;
  HostItem& item_;
};

}  // namespace qvocx6::headless
