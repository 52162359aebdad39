// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QIcon>

namespace qvocx6::designer {

/// The widget box's icons: an elastic (a framed pane split in two, with its caption
/// bar), an index tab (three tabs over a page) and the line scanner's own design icon.
QIcon elasticIcon();
QIcon indexTabIcon();
QIcon awkIcon();

}  // namespace qvocx6::designer
