// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace termlynx {

/// One message for the window's status bar (and the runner's `status` command): a
/// short line and, optionally, a longer detail the window shows as its tooltip.
struct StatusMessage {
  /// What the message is about; a newer message of a topic replaces the older one,
  /// so the status bar holds at most one line per topic, in the order they arrived.
  enum class Topic {
    StartPage,    ///< the start page could not be loaded
    Extraction,   ///< pages of an extraction failed
    PageRank,     ///< the page-rank service did not answer
    Files,        ///< where a save or the keyword search wrote its files
    RobotsSkips,  ///< URLs left out because robots.txt disallows them
  };
  Topic topic = Topic::StartPage;
  std::string text;
  std::string detail;  ///< empty when there is nothing more to say
};

/// Where the core sends its status messages; the window renders them, the runner
/// prints them. An empty function drops them.
using StatusSink = std::function<void(const StatusMessage&)>;

/// The status line of the robots.txt skips of the current crawl: "1 URL skipped
/// (robots.txt)", "3 URLs skipped (robots.txt)"; the detail names the latest skipped
/// address ("Last skipped: ADDRESS").
StatusMessage robotsSkipsMessage(long count, const std::string& lastSkipped);

}  // namespace termlynx
