// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/proportional_layout.h"

namespace qvocx6::elastic {

namespace {

// Each edge scales by current / recorded with MulDiv rounding. Edge 51, recorded against 200 and
// scaled to 300, gives 76.5, which rounds to 77. A recorded extent of zero returns the edge
// unchanged.
std::int32_t scaleEdge(std::int32_t edge, std::int32_t current, std::int32_t recorded) {
  return recorded == 0 ? edge : mulDivSat(edge, current, recorded);
}

}  // namespace

Rect scaleRect(Rect recorded, Size recordedClient, Size currentClient) {
  return {scaleEdge(recorded.left, currentClient.cx, recordedClient.cx),
          scaleEdge(recorded.top, currentClient.cy, recordedClient.cy),
          scaleEdge(recorded.right, currentClient.cx, recordedClient.cx),
          scaleEdge(recorded.bottom, currentClient.cy, recordedClient.cy)};
}

}  // namespace qvocx6::elastic
