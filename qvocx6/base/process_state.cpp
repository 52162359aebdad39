// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/process_state.h"

namespace qvocx6 {

ProcessState& processState() {
  static ProcessState state;
  return state;
}

}  // namespace qvocx6
