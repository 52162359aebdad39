#include "termlynx/core/status_line.h"

#include "termlynx/components/browser_texts.h"
#include "termlynx/core/suggestion_rules.h"
#include "termlynx/core/text_functions.h"

namespace termlynx {

std::string loadFailureReason(std::string_view title, std::string_view text) {
  if (isHttpErrorTitle(title)) return "the server answered " + std::string(title);
  if (title != kCannotFindServerTitle) return {};
  std::string_view error = trimBlanks(text);
  if (error.substr(0, kLoadFailurePrefix.size()) == kLoadFailurePrefix)
    error = trimBlanks(error.substr(kLoadFailurePrefix.size()));
  // The transfer's own words for the three failures a user can act on.
  if (containsNoCase(error, "resolve host")) return "no such host";
  if (containsNoCase(error, "connect to server")) return "the connection was refused";
  if (containsNoCase(error, "timeout") || containsNoCase(error, "timed out"))
    return "the server did not answer in time";
  if (error.empty()) return "the load failed";
  return "the load failed (" + std::string(error) + ")";
}

StatusLine startPageFailedLine(std::string_view address, std::string_view reason) {
  return {"The start page " + std::string(address) + " could not be loaded: " +
              std::string(reason) + ".",
          {}};
}

StatusLine extractionFailuresLine(const std::vector<FailedPage>& failed, int pages) {
  if (failed.empty()) return {};
  StatusLine line;
  line.text = std::to_string(failed.size()) + " of " + std::to_string(pages) +
              (pages == 1 ? " page" : " pages") + " of the extraction could not be read.";
  for (const FailedPage& page : failed) line.detail.push_back(page.address + ": " + page.reason);
  return line;
}

StatusLine rankServiceSilentLine(std::string_view host, std::string_view reason) {
  return {"The page-rank service " + std::string(host) + " did not answer (" +
              std::string(reason) + "); the rank column stays empty.",
          {}};
}

StatusLine fileSavedLine(std::string_view path) {
  return {"Saved to " + std::string(path), {}};
}

StatusLine keywordFilesLine(std::string_view folder, const std::vector<std::string>& files) {
  StatusLine line;
  line.text = "The keyword search wrote " + std::to_string(files.size()) +
              (files.size() == 1 ? " file to " : " files to ") + std::string(folder);
  line.detail = files;
  return line;
}

}  // namespace termlynx
