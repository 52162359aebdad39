// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/status_line.h"

namespace termlynx {

StatusMessage robotsSkipsMessage(long count, const std::string& lastSkipped) {
  StatusMessage message;
  message.topic = StatusMessage::Topic::RobotsSkips;
  // Only a count of exactly 1 takes the singular, so 0 reads "0 URLs skipped (robots.txt)"; the
  // detail stays empty without an address.
  message.text = std::to_string(count) + (count == 1 ? " URL" : " URLs") + " skipped (robots.txt)";
  if (!lastSkipped.empty()) message.detail = "Last skipped: " + lastSkipped;
  return message;
}

}  // namespace termlynx
