#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace termlynx {

/// One line of the window's status bar: what happened, in a sentence, and the detail
/// behind it (one entry per line of the tooltip; empty when there is none). These
/// lines add to the captions of the window's own status labels and never replace
/// them.
struct StatusLine {
  std::string text;
  std::vector<std::string> detail;

  bool operator==(const StatusLine&) const = default;
};

/// Where the window logic posts its status lines, in the order they happen. A front
/// end shows them (the desktop window in its status bar, the headless runner on its
/// `status` command). Posting returns at once and never calls back into the logic.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void post(StatusLine line) = 0;
};

/// A sink that keeps the lines in order until they are taken.
class StatusLog : public StatusSink {
 public:
  void post(StatusLine line) override { lines_.push_back(std::move(line)); }
  const std::vector<StatusLine>& lines() const { return lines_; }
  /// The lines posted since the last call, oldest first; the log is then empty.
  std::vector<StatusLine> take() { return std::exchange(lines_, {}); }

 private:
  std::vector<StatusLine> lines_;
};

/// Why a load ended on the browser's error page, in a few words ("the connection was
/// refused", "no such host", "the server answered HTTP 404 Not Found"), from that
/// page's title and text; empty when the page is no error page.
std::string loadFailureReason(std::string_view title, std::string_view text);

/// The start page of a harvest could not be loaded.
StatusLine startPageFailedLine(std::string_view address, std::string_view reason);

/// One page an extraction could not read, and why.
struct FailedPage {
  std::string address;
  std::string reason;
};
/// How many of an extraction's `pages` could not be read, each listed in the detail;
/// nothing to say (empty text) when none failed.
StatusLine extractionFailuresLine(const std::vector<FailedPage>& failed, int pages);

/// The page-rank service did not answer (said once per extraction pass).
StatusLine rankServiceSilentLine(std::string_view host, std::string_view reason);

/// A save wrote its file.
StatusLine fileSavedLine(std::string_view path);

/// The keyword search wrote its files into `folder` (one detail line per file).
StatusLine keywordFilesLine(std::string_view folder, const std::vector<std::string>& files);

}  // namespace termlynx
