// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/status.h"

#include <cstdio>

namespace qvocx6 {

std::string describeStatus(Status s) {
  // Control-facility statuses print their number, 0x800A017C as "380"; every other status, kOk
  // included, prints as hexadecimal.
  if (const int n = controlErrorNumber(s); n != 0) return std::to_string(n);
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(s));
  return buf;
}

}  // namespace qvocx6
