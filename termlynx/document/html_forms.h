// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Forms over libxml2's tree: their fields' values and what submitting one sends.

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

#include "termlynx/components/browser.h"
#include "termlynx/document/xml_owners.h"

namespace termlynx {

/// The form's first field (input, select, textarea) with this name attribute; null
/// when there is none.
const xmlNode* findFormField(const xmlNode* form, std::string_view name);

/// A field's current value (empty for a node that is no element).
std::string fieldValue(const xmlNode* field);

/// Changes what the field submits. Content a textarea drops is unlinked and handed to
/// `detached` (freed at once when null), since element handles may still point into it.
void setFieldValue(xmlNode* field, std::string_view value, std::vector<XmlNodePtr>* detached);

/// The request that submits `form` to `target` (its action resolved, or the document's
/// address): its successful controls encoded as application/x-www-form-urlencoded,
/// UTF-8, posted as the body or sent as the query by its method.
NavigationRequest formRequest(const xmlNode* form, std::string target);

}  // namespace termlynx
