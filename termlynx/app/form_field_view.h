// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "termlynx/document/html_document.h"

class QWidget;

namespace termlynx::app {

/// How one form field of a page looks, read from the document: enough to draw it.
struct FieldLook {
  enum class Kind { Hidden, Text, Password, Button, Check, Radio, Select, TextArea };
  Kind kind = Kind::Text;
  QString text;          ///< the value, caption or selected option's text
  bool checked = false;  ///< check boxes and radio buttons
  int columns = 20;      ///< visible width in characters (text boxes, text areas)
  int rows = 2;          ///< visible lines (text areas)
};

/// The form fields (input, button, select, textarea) below `body`, in document order.
std::vector<FieldLook> fieldLooks(const Element& body);

/// Replaces each form field of serialised markup (an input tag; a button, select or
/// textarea with its content) by `replacement(n)` for the n-th field, skipping
/// comments, scripts and style sheets. Nothing (nullopt) when the markup does not
/// hold exactly `count` fields.
std::optional<std::string> replaceFormFields(
    std::string_view markup, std::size_t count,
    const std::function<std::string(std::size_t)>& replacement);

/// The field drawn as the widget's style draws the matching control, read-only.
QImage drawField(const FieldLook& look, const QWidget& style);

}  // namespace termlynx::app
