// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/canvas.h"

#include "qvocx6/base/control.h"

namespace qvocx6 {

// Canvases that don't override this get colorToRgb's result unchanged.
std::uint32_t Canvas::resolveColor(OleColor c) {
  return colorToRgb(c);
}

}  // namespace qvocx6
