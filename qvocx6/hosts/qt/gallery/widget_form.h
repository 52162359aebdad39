// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "qvocx6/qt/form_file.h"

namespace qvocx6::qt::gallery {

/// The class a form file gives a widget: the component's ProgID for the component
/// widgets, "Label", "CommandButton", "TextBox", "CheckBox" or "ProgressBar" for those
/// Qt widgets; empty for any other widget, which the file does not hold.
QString formClassOf(const QWidget* w);

/// Whether the property panel edits a property of this type: an enumeration (not a
/// set of flags), a bool, a number, a text or a colour.
bool editableType(const QMetaProperty& p);

/// The properties the panel offers for a plain control beyond its name, place and Tag:
/// the designable ones of an editable type beyond QWidget's (not the cursor's
/// position, which is state), then enabled and toolTip.
QList<QMetaProperty> plainProperties(const QWidget* w);

/// The properties of plain controls a form file holds beside their text and value,
/// each control's under its name's key (formNameKey), a property's value by its name.
using PlainProperties = std::map<std::string, QVariantMap>;

/// The controls of the form whose top control is `top`: `top` first, then each named
/// child of a component widget that the file can hold, each container before what it
/// holds.
QList<QWidget*> formControls(QWidget* top);

/// The form as the text of a form file: every control with its container, rectangle
/// (in its parent's pixels), visibility, Tag, tab stop, a plain control's text and
/// value and the properties the panel edits that differ from a new control's (as
/// "widget": names to values, an enumeration by its key, a colour as #AARRGGBB), a
/// component's saved properties.
[[nodiscard]] Status formToJson(QWidget* top, std::string& out);
/// The form's text without what follows the window's size: the top control's
/// rectangle, the rectangles of controls their container lays out (an elastic with an
/// AutoSizeChildren mode, an index tab), and the components' extents and grid
/// positions. Two forms with the same settings give the same text at any size.
[[nodiscard]] Status formSettingsText(QWidget* top, std::string& out);
/// Writes the form to `path`, replacing the file only once the whole text is written.
/// On failure `why`, when given, says why in words (a missing folder, a read-only file,
/// the system's error text).
[[nodiscard]] Status saveWidgetForm(QWidget* top, const QString& path, QString* why = nullptr);
/// Reads and checks a whole form file (a regular file of at most 16 MB): a plain
/// control's "widget" must name properties the panel edits for its class, each with a
/// value of the property's type, or the file is refused (kInvalidData). `properties`,
/// when given, receives those values.
[[nodiscard]] Status readWidgetForm(const QString& path, std::vector<FormFileEntry>& out,
                                    PlainProperties* properties = nullptr, QString* why = nullptr);
/// Gives the controls of `top` what `entries` say, found by name; a plain control the
/// form lacks is made in its container (marked as added), and controls added so
/// before that the entries do not name are deleted. The first failure is returned;
/// the other entries still load. A plain control's properties the file holds take
/// `properties`' values, or a new control's where the file has none.
[[nodiscard]] Status applyWidgetForm(QWidget* top, std::vector<FormFileEntry>& entries,
                                     const PlainProperties& properties = {});

/// Property marking a control the form added itself (an index tab's page for a new tab).
inline constexpr const char* kAddedProperty = "galleryAdded";

}  // namespace qvocx6::qt::gallery
