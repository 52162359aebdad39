// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/status_messages.h"

#include <algorithm>
#include <utility>

#include "termlynx/components/browser_texts.h"
#include "termlynx/core/suggestion_rules.h"
#include "termlynx/core/text_functions.h"

namespace termlynx {
namespace {

StatusMessage message(StatusMessage::Topic topic, std::string text, std::string detail = {}) {
  StatusMessage made;
  made.topic = topic;
  made.text = std::move(text);
  made.detail = std::move(detail);
  return made;
}

std::string lines(const std::vector<std::string>& items) {
  std::string joined;
  // Items are joined with a line break between them and none at the end: {"a", "b"} gives "a\nb".
  for (const std::string& item : items) joined += (joined.empty() ? "" : "\n") + item;
  return joined;
}

}  // namespace

void StatusBoard::post(const StatusMessage& message) {
  // Any earlier message of the same topic is removed first, and one with empty text is not added,
  // so posting empty text clears that topic from the board.
  std::erase_if(messages_, [&](const StatusMessage& m) { return m.topic == message.topic; });
  if (!message.text.empty()) messages_.push_back(message);
}

std::vector<StatusMessage> StatusBoard::take() {
  // Hands over every queued message in arrival order and leaves the board empty.
  return std::exchange(messages_, {});
}

std::string loadFailureReason(std::string_view title, std::string_view text) {
  if (isHttpErrorTitle(title)) return "the server answered " + std::string(title);
  // A title that is neither an HTTP error nor the cannot-find-server title answers empty.
  if (title != kCannotFindServerTitle) return {};
  std::string_view error = trimBlanks(text);
  // Strips the load-failure prefix so that only the transfer's error text is matched and shown.
  if (error.substr(0, kLoadFailurePrefix.size()) == kLoadFailurePrefix)
    error = trimBlanks(error.substr(kLoadFailurePrefix.size()));
  // The transfer's own words for the failures a user can act on.
  if (containsNoCase(error, "resolve host")) return "no such host";
  // The checks run in order and the first match wins, so a text naming both an unresolvable host
  // and a timeout reads "no such host".
  if (containsNoCase(error, "connect to server")) return "the connection was refused";
  if (containsNoCase(error, "timeout") || containsNoCase(error, "timed out"))
    return "the server did not answer in time";
  // An empty error gets the plain phrase; any unrecognised error is passed through in parentheses.
  if (error.empty()) return "the load failed";
  return "the load failed (" + std::string(error) + ")";
}

StatusMessage startPageFailedMessage(std::string_view address, std::string_view reason) {
  return message(StatusMessage::Topic::StartPage, "The start page " + std::string(address) +
                                                      " could not be loaded: " +
                                                      std::string(reason) + ".");
}

StatusMessage extractionFailuresMessage(const std::vector<FailedPage>& failed, int pages) {
  // With no failures the text is empty, which StatusBoard::post treats as clearing the Extraction
  // line.
  if (failed.empty()) return message(StatusMessage::Topic::Extraction, {});
  std::vector<std::string> detail;
  for (const FailedPage& page : failed) detail.push_back(page.address + ": " + page.reason);
  // `pages` is the extraction's page count, so two failures in five read "2 of 5 pages of the
  // extraction could not be read."; each failure becomes one detail line, "ADDRESS: REASON".
  return message(StatusMessage::Topic::Extraction,
                 std::to_string(failed.size()) + " of " + std::to_string(pages) +
                     (pages == 1 ? " page" : " pages") + " of the extraction could not be read.",
                 lines(detail));
}

StatusMessage rankServiceSilentMessage(std::string_view host, std::string_view reason) {
  return message(StatusMessage::Topic::PageRank,
                 "The page-rank service " + std::string(host) + " did not answer (" +
                     std::string(reason) + "); the rank column stays empty.");
}

StatusMessage fileSavedMessage(std::string_view path) {
  return message(StatusMessage::Topic::Files, "Saved to " + std::string(path));
}

StatusMessage keywordFilesMessage(std::string_view folder, const std::vector<std::string>& files) {
  // A count of one reads "file to" and any other count "files to"; the detail lists each file on
  // its own line.
  return message(StatusMessage::Topic::Files,
                 "The keyword search wrote " + std::to_string(files.size()) +
                     (files.size() == 1 ? " file to " : " files to ") + std::string(folder),
                 lines(files));
}

}  // namespace termlynx
