// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/html_forms.h"

#include "termlynx/document/html_nodes.h"

namespace termlynx {
namespace {

// The value a select control submits and shows: the last option marked selected
// (single select) or the first (multiple); with none marked, a single select shows
// its first enabled option.
std::vector<const xmlNode*> selectedOptions(const xmlNode* select) {
  std::vector<const xmlNode*> options;
  // The walk answers false at each option, so option content is not entered. Other elements, such
  // as optgroup, are walked into.
  const bool multiple = findAttribute(select, "multiple") != nullptr;
  const xmlNode* firstEnabled = nullptr;
  forEachElement(select, [&](const xmlNode* n) {
    if (nodeName(n) != "option") return true;
    // Disabled options are skipped only for the fallback choice. A marked disabled option is still
    // listed, and `encodedFormData` drops it when submitting.
    if (!firstEnabled && !findAttribute(n, "disabled")) firstEnabled = n;
    if (findAttribute(n, "selected")) {
      // Example: options A and B both marked selected give [B] for a single select and [A, B] for
      // a multiple one.
      if (!multiple) options.clear();
      options.push_back(n);
    }
    return false;
  });
  if (options.empty() && !multiple && firstEnabled) options.push_back(firstEnabled);
  return options;
}

std::string optionValue(const xmlNode* option) {
  // A value attribute wins even when empty: `value=""` gives "" rather than the option's text.
  if (findAttribute(option, "value")) return attributeValue(option, "value");
  return collapseWhitespace(textContent(option));
}

std::string textareaValue(const xmlNode* textarea) {
  return textContent(textarea);
}

// True when a disabled fieldset between node and form disables it (content of the
// fieldset's first legend stays enabled).
bool disabledByFieldset(const xmlNode* node, const xmlNode* form) {
  const xmlNode* child = node;
  // `child` is always the ancestor directly under `p`. This tells whether the path up from the
  // node entered the fieldset through its first legend.
  for (const xmlNode* p = node->parent; p && p != form; child = p, p = p->parent) {
    if (!isNamed(p, "fieldset") || !findAttribute(p, "disabled")) continue;
    const xmlNode* legend = p->children;
    while (legend && !isNamed(legend, "legend")) legend = legend->next;
    // Without any legend this is `null != child` and the node is disabled. Example: disabled
    // fieldset > legend > input stays enabled at this fieldset, and the walk goes on to outer
    // fieldsets.
    if (legend != child) return true;
  }
  return false;
}

bool insideDatalist(const xmlNode* node, const xmlNode* form) {
  for (const xmlNode* p = node->parent; p && p != form; p = p->parent)
    if (isNamed(p, "datalist")) return true;
  return false;
}

// Line breaks in submitted names and values are sent as CR LF.
std::string normalizeNewlines(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += "\r\n";
      // Example: `"a\rb\nc\r\nd"` becomes `"a\r\nb\r\nc\r\nd"`. A CR LF pair stays one break.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

// Encoding is per UTF-8 byte. Example: "é" (C3 A9) gives "%C3%A9", a space gives "+", and a
// newline gives "%0D%0A".
void appendFormEncoded(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : normalizeNewlines(s)) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
        c == '-' || c == '.' || c == '_') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

// The form's successful controls as name=value pairs joined by '&'.
std::string encodedFormData(const xmlNode* form) {
  std::string body;
  auto add = [&](std::string_view name, std::string_view value) {
    if (!body.empty()) body += '&';
    appendFormEncoded(body, name);
    body += '=';
    appendFormEncoded(body, value);
  };
  forEachElement(form, [&](const xmlNode* n) {
    const std::string_view tag = nodeName(n);
    // Non-field elements answer true, so fields nested in divs, tables or fieldsets are reached.
    if (tag != "input" && tag != "select" && tag != "textarea") return true;
    const std::string name = attributeValue(n, "name");
    // Unnamed, disabled, fieldset-disabled and datalist controls are skipped, but the walk still
    // goes into them.
    if (name.empty() || findAttribute(n, "disabled") || disabledByFieldset(n, form) ||
        insideDatalist(n, form))
      return true;
    if (tag == "select") {
      for (const xmlNode* option : selectedOptions(n))
        if (!findAttribute(option, "disabled")) add(name, optionValue(option));
      // The select is not walked into; its options were read by `selectedOptions`.
      return false;
    }
    if (tag == "textarea") {
      add(name, textareaValue(n));
      return false;
    }
    // Type is trimmed and lowered, so `" Checkbox "` counts as checkbox. Button-like and file
    // inputs never contribute a pair.
    const std::string type = asciiLower(trimAscii(attributeValue(n, "type")));
    if (type == "submit" || type == "button" || type == "image" || type == "reset" ||
        type == "file")
      return true;
    // A checked box or radio with no value attribute sends "on" through `fieldValue`.
    if ((type == "checkbox" || type == "radio") && !findAttribute(n, "checked")) return true;
    add(name, fieldValue(n));
    return true;
  });
  return body;
}

}  // namespace

const xmlNode* findFormField(const xmlNode* form, std::string_view name) {
  const xmlNode* found = nullptr;
  if (!form) return found;
  forEachElement(form, [&](const xmlNode* n) {
    const std::string_view tag = nodeName(n);
    // Attribute names match without regard to case, but the name value must match exactly.
    if ((tag == "input" || tag == "select" || tag == "textarea") && findAttribute(n, "name") &&
        attributeValue(n, "name") == name)
      found = n;
    return found ? Walk::Stop : Walk::Descend;
  });
  return found;
}

std::string fieldValue(const xmlNode* n) {
  if (!isElement(n)) return {};
  const std::string_view tag = nodeName(n);
  if (tag == "textarea") return textareaValue(n);
  if (tag == "select") {
    const auto options = selectedOptions(n);
    return options.empty() ? std::string() : optionValue(options.front());
  }
  if (tag == "option") return optionValue(n);
  // Other inputs without a value attribute answer the empty string.
  if (tag == "input" && !findAttribute(n, "value")) {
    const std::string type = asciiLower(attributeValue(n, "type"));
    if (type == "checkbox" || type == "radio") return "on";
  }
  return attributeValue(n, "value");
}

void setFieldValue(xmlNode* n, std::string_view value, std::vector<XmlNodePtr>* detached) {
  if (!isElement(n)) return;
  const std::string_view tag = nodeName(n);
  const std::string v(value);
  if (tag == "textarea") {
    // The old content may hold elements (libxml2 parses markup in a textarea) that
    // handles still point to: keep it alive, out of the tree.
    while (xmlNode* child = n->children) {
      xmlUnlinkNode(child);
      XmlNodePtr owned(child);
      if (detached) detached->push_back(std::move(owned));
    }
    // An empty value adds no text node, leaving the textarea empty.
    addText(n->doc, n, v);
  } else if (tag == "select") {
    bool matched = false;
    // Every option loses `selected`, then the first whose value equals `v` gets it. With no match
    // none is marked, so a single select falls back to its first enabled option.
    forEachElement(n, [&](const xmlNode* o) {
      if (nodeName(o) != "option") return true;
      auto* option = const_cast<xmlNode*>(o);
      xmlUnsetProp(option, xc("selected"));
      if (!matched && optionValue(option) == v) {
        xmlSetProp(option, xc("selected"), xc(""));
        matched = true;
      }
      return false;
    });
  } else {
    // For checkboxes and radios this changes the value sent, not whether they are checked.
    xmlSetProp(n, xc("value"), reinterpret_cast<const xmlChar*>(v.c_str()));
  }
}

NavigationRequest formRequest(const xmlNode* form, std::string target) {
  NavigationRequest request;
  std::string body = encodedFormData(form);
  // Any method other than "post" after trimming and lowering, including none, is sent as GET.
  if (asciiLower(trimAscii(attributeValue(form, "method"))) == "post") {
    request.method = "POST";
    request.url = std::move(target);
    request.body = std::move(body);
    request.contentType = "application/x-www-form-urlencoded";
  } else {
    target = target.substr(0, target.find('#'));
    target = target.substr(0, target.find('?'));
    request.url = target + "?" + body;
  }
  return request;
}

}  // namespace termlynx
