// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/form_field_view.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>
#include <cctype>

namespace termlynx::app {
namespace {

// Only `text` is lowered, so `prefix` must already be lower case. A position at or past the end
// leaves no characters, so the function returns false for any non-empty prefix. For example, with
// 10 characters, at = 8 and "</b", 2 remain, which is fewer than 3, so it returns false.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - std::min(at, text.size()) < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  }
  return true;
}

// Where `needle` (lower case) next occurs at or after `from`, without regard to case.
std::size_t findNoCase(std::string_view text, std::size_t from, std::string_view needle) {
  // Tries every start position in turn, each with a full prefix comparison.
  for (std::size_t at = from; at < text.size(); ++at) {
    if (startsWithNoCase(text, at, needle)) return at;
  }
  return std::string_view::npos;
}

// The position after the '>' that ends the tag opened at `open`; quoted attribute
// values may hold '>'.
std::size_t afterTag(std::string_view text, std::size_t open) {
  // While `quote` holds the opening quote character, any '>' is ignored. An unterminated tag or
  // quote runs to the end of the markup.
  char quote = 0;
  for (std::size_t at = open + 1; at < text.size(); ++at) {
    const char c = text[at];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return at + 1;
    }
  }
  return text.size();
}

// Reads the alphanumeric run after '<', in lower case. "</input" and "<!DOCTYPE" give an empty
// name because '/' and '!' are not alphanumeric, so end tags are never taken as fields.
std::string tagNameAt(std::string_view text, std::size_t open) {
  std::string name;
  for (std::size_t at = open + 1;
       at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])); ++at)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
  return name;
}

// The position after the end tag of `name` at or after `from` (the markup's end when
// there is none).
std::size_t afterEndTag(std::string_view text, std::size_t from, const std::string& name) {
  const std::size_t close = findNoCase(text, from, "</" + name);
  return close == std::string_view::npos ? text.size() : afterTag(text, close);
}

// Accepts only decimal digits. Any other character, or a value above 1000 before the next digit,
// gives the fallback, and so do zero and an empty attribute. Larger values are capped at 200. For
// example, "80" gives 80, "500" gives 200, "12px" gives the fallback.
int attributeNumber(const Element& field, std::string_view name, int fallback) {
  const std::string text = field.getAttribute(name);
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 1000) return fallback;
    value = value * 10 + (c - '0');
  }
  return value > 0 ? std::min(value, 200) : fallback;
}

// A style option for a still picture of a control: the widget's palette and font, no
// focus.
template <class Option>
Option pictureOption(const QWidget& widget, const QRect& rect) {
  // initFrom copies the widget's palette, font and state. Focus is then removed so that the
  // picture never shows a focus ring.
  Option option;
  option.initFrom(&widget);
  option.state &= ~QStyle::State_HasFocus;
  option.rect = rect;
  return option;
}

QString trimmedText(const std::string& text) {
  return QString::fromStdString(text).simplified();
}

// Picks the kind from the tag. A select shows its first option marked selected, or else its first
// option. An input's type is lower-cased before it is compared. An unlisted type keeps the default
// kind. A submit, button or image input with no value is labelled "Submit", and a reset input
// "Reset".
FieldLook lookOf(const Element& field) {
  FieldLook look;
  const std::string tag = field.tagName();
  if (tag == "button") {
    look.kind = FieldLook::Kind::Button;
    look.text = trimmedText(field.innertext());
  } else if (tag == "select") {
    look.kind = FieldLook::Kind::Select;
    const ElementCollection options = field.getElementsByTagName("option");
    Element shown = options.item(0);
    for (const Element& option : options) {
      if (option.hasAttribute("selected")) {
        shown = option;
        break;
      }
    }
    look.text = trimmedText(shown.innertext());
  } else if (tag == "textarea") {
    look.kind = FieldLook::Kind::TextArea;
    look.text = QString::fromStdString(field.innertext());
    look.columns = attributeNumber(field, "cols", 20);
    look.rows = attributeNumber(field, "rows", 2);
  } else {
    std::string type = field.getAttribute("type");
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    look.text = QString::fromStdString(field.getAttribute("value"));
    look.columns = attributeNumber(field, "size", 20);
    look.checked = field.hasAttribute("checked");
    if (type == "hidden") {
      look.kind = FieldLook::Kind::Hidden;
    } else if (type == "submit" || type == "button" || type == "reset" || type == "image") {
      look.kind = FieldLook::Kind::Button;
      if (look.text.isEmpty())
        look.text = type == "reset" ? QStringLiteral("Reset") : QStringLiteral("Submit");
    } else if (type == "checkbox") {
      look.kind = FieldLook::Kind::Check;
    } else if (type == "radio") {
      look.kind = FieldLook::Kind::Radio;
    } else if (type == "password") {
      look.kind = FieldLook::Kind::Password;
    }
  }
  return look;
}

}  // namespace

// Walks all descendants in document order. Index i here must be the i-th field tag that
// replaceFormFields meets in the markup, because fields_[i] is drawn for image i.
std::vector<FieldLook> fieldLooks(const Element& body) {
  std::vector<FieldLook> looks;
  for (const Element& element : body.getElementsByTagName("*")) {
    const std::string tag = element.tagName();
    if (tag == "input" || tag == "button" || tag == "select" || tag == "textarea")
      looks.push_back(lookOf(element));
  }
  return looks;
}

// Comments, and the content of script and style, are skipped whole so that field tags inside them
// are not counted. Each field tag is replaced by replacement(index), together with its content up
// to its end tag for everything but input, and the text between tags is copied unchanged. For
// example, "<p><input x><select>..</select></p>" with count 2 gives "<p>" + r(0) + r(1) + "</p>".
std::optional<std::string> replaceFormFields(
    std::string_view markup, std::size_t count,
    const std::function<std::string(std::size_t)>& replacement) {
  std::string out;
  out.reserve(markup.size());
  std::size_t found = 0;
  std::size_t copied = 0;
  std::size_t at = markup.find('<');
  while (at != std::string_view::npos) {
    std::size_t next;
    if (markup.compare(at, 4, "<!--") == 0) {
      const std::size_t close = markup.find("-->", at + 4);
      next = close == std::string_view::npos ? markup.size() : close + 3;
    } else {
      const std::string name = tagNameAt(markup, at);
      next = afterTag(markup, at);
      if (name == "script" || name == "style") {
        next = afterEndTag(markup, next, name);
      } else if (name == "input" || name == "button" || name == "select" || name == "textarea") {
        if (name != "input") next = afterEndTag(markup, next, name);
        // Finding more field tags than `count` returns nullopt at once, before anything is
        // replaced.
        if (found == count) return std::nullopt;
        out.append(markup, copied, at - copied);
        out += replacement(found++);
        copied = next;
      }
    }
    at = next < markup.size() ? markup.find('<', next) : std::string_view::npos;
  }
  // Finding fewer field tags than `count` is refused too, so images never pair with the wrong
  // field.
  if (found != count) return std::nullopt;
  out.append(markup, copied, std::string_view::npos);
  return out;
}

// First sizes the control from font metrics or style sizes, then paints it on a transparent image.
// A hidden field gives a null image. A text field is averageCharWidth × columns + 8 wide and a
// font height + 8 high; for example, 7-pixel characters and 20 columns give 148 pixels.
QImage drawField(const FieldLook& look, const QWidget& widget) {
  const QStyle* style = widget.style();
  const QFontMetrics metrics = widget.fontMetrics();
  const int lineHeight = metrics.height() + 8;
  QSize size;
  switch (look.kind) {
    case FieldLook::Kind::Hidden:
      return {};
    case FieldLook::Kind::Text:
    case FieldLook::Kind::Password:
      size = QSize(metrics.averageCharWidth() * look.columns + 8, lineHeight);
      break;
    case FieldLook::Kind::TextArea:
      size = QSize(metrics.averageCharWidth() * look.columns + 8,
                   metrics.lineSpacing() * look.rows + 8);
      break;
    case FieldLook::Kind::Button: {
      auto option = pictureOption<QStyleOptionButton>(widget, QRect());
      size = style->sizeFromContents(QStyle::CT_PushButton, &option,
                                     metrics.size(Qt::TextShowMnemonic, look.text), &widget);
      break;
    }
    case FieldLook::Kind::Check:
    case FieldLook::Kind::Radio: {
      const bool radio = look.kind == FieldLook::Kind::Radio;
      const int side = style->pixelMetric(
          radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &widget);
      size = QSize(side + 2, side + 2);
      break;
    }
    case FieldLook::Kind::Select: {
      auto option = pictureOption<QStyleOptionComboBox>(widget, QRect());
      size = style->sizeFromContents(
          QStyle::CT_ComboBox, &option,
          QSize(std::max(metrics.horizontalAdvance(look.text), metrics.averageCharWidth() * 8),
                metrics.height()),
          &widget);
      break;
    }
  }
  const qreal ratio = widget.devicePixelRatioF();
  // The image is allocated in device pixels, while painting uses logical coordinates through
  // setDevicePixelRatio.
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(widget.font());
  const QRect area(QPoint(0, 0), size);
  switch (look.kind) {
    case FieldLook::Kind::Hidden:
      break;
    case FieldLook::Kind::Text:
    case FieldLook::Kind::Password:
    case FieldLook::Kind::TextArea: {
      auto option = pictureOption<QStyleOptionFrame>(widget, area);
      option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget);
      option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
      option.palette.setColor(QPalette::Base, widget.palette().color(QPalette::Base));
      painter.fillRect(area.adjusted(1, 1, -1, -1), option.palette.base());
      style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &widget);
      // A password shows one bullet (U+2022) per character. A single-line field elides its text at
      // the right to fit; a textarea wraps it, aligned to the top.
      const QString shown = look.kind == FieldLook::Kind::Password
                                ? QString(look.text.size(), QChar(0x2022))
                                : look.text;
      const QRect text = area.adjusted(4, 4, -4, -4);
      painter.setPen(widget.palette().color(QPalette::Text));
      painter.drawText(text,
                       look.kind == FieldLook::Kind::TextArea
                           ? int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
                           : int(Qt::AlignLeft | Qt::AlignVCenter),
                       look.kind == FieldLook::Kind::TextArea
                           ? shown
                           : metrics.elidedText(shown, Qt::ElideRight, text.width()));
      break;
    }
    case FieldLook::Kind::Button: {
      auto option = pictureOption<QStyleOptionButton>(widget, area);
      option.text = look.text;
      option.state |= QStyle::State_Raised;
      style->drawControl(QStyle::CE_PushButton, &option, &painter, &widget);
      break;
    }
    case FieldLook::Kind::Check:
    case FieldLook::Kind::Radio: {
      // The indicator is inset by one pixel inside the side + 2 square.
      auto option = pictureOption<QStyleOptionButton>(widget, area.adjusted(1, 1, -1, -1));
      option.state |= look.checked ? QStyle::State_On : QStyle::State_Off;
      style->drawPrimitive(look.kind == FieldLook::Kind::Radio ? QStyle::PE_IndicatorRadioButton
                                                               : QStyle::PE_IndicatorCheckBox,
                           &option, &painter, &widget);
      break;
    }
    case FieldLook::Kind::Select: {
      auto option = pictureOption<QStyleOptionComboBox>(widget, area);
      option.currentText = look.text;
      option.editable = false;
      // The complex control draws the frame and the arrow; the label call then draws currentText
      // over them.
      style->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &widget);
      style->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, &widget);
      break;
    }
  }
  return image;
}

}  // namespace termlynx::app
