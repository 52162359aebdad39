// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/elastic/layout_types.h"

namespace qvocx6::elastic {

/// A recorded rectangle scaled from the recorded client size to the current one,
/// edge by edge with MulDiv (left and right by the widths, top and bottom by the
/// heights). Scaling always starts from the recording, so repeated resizes never
/// drift. An axis recorded with no extent keeps its recorded edges.
Rect scaleRect(Rect recorded, Size recordedClient, Size currentClient);

}  // namespace qvocx6::elastic
