// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "termlynx/core/status_line.h"

namespace termlynx {

/// The status bar as it stands: at most one message per topic, in the order they
/// arrived (a newer message of a topic replaces the older one and moves last; one
/// with an empty text only clears its topic).
class StatusBoard {
 public:
  void post(const StatusMessage& message);
  const std::vector<StatusMessage>& messages() const { return messages_; }
  /// The messages posted since the last call, oldest first; the board is then empty.
  std::vector<StatusMessage> take();

 private:
  std::vector<StatusMessage> messages_;
};

/// Why a load ended on the browser's error page, in a few words ("the connection was
/// refused", "no such host", "the server answered HTTP 404 Not Found"), from that
/// page's title and text; empty when the page is no error page.
std::string loadFailureReason(std::string_view title, std::string_view text);

/// The start page of a harvest could not be loaded.
StatusMessage startPageFailedMessage(std::string_view address, std::string_view reason);

/// One page an extraction could not read, and why.
struct FailedPage {
  std::string address;
  std::string reason;
};
/// How many of an extraction's `pages` could not be read, each listed in the detail
/// (one a line); an empty text (which clears an earlier pass's message) when none
/// failed.
StatusMessage extractionFailuresMessage(const std::vector<FailedPage>& failed, int pages);

/// The page-rank service did not answer (said once per extraction pass).
StatusMessage rankServiceSilentMessage(std::string_view host, std::string_view reason);

/// A save wrote its file.
StatusMessage fileSavedMessage(std::string_view path);

/// The keyword search wrote its files into `folder` (their names in the detail, one a
/// line).
StatusMessage keywordFilesMessage(std::string_view folder, const std::vector<std::string>& files);

}  // namespace termlynx
