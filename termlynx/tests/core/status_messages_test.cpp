// The status bar's wording: why a load failed, read from the browser's error page,
// and the lines that say it.
#include <gtest/gtest.h>

#include "termlynx/core/status_line.h"

namespace termlynx {
namespace {

TEST(StatusLine, LoadFailureReasonNamesWhatTheUserCanActOn) {
  struct Case {
    const char* title;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"Cannot find server", "The page cannot be displayed: Couldn't connect to server",
       "the connection was refused"},
      {"Cannot find server", "The page cannot be displayed: Couldn't resolve host name",
       "no such host"},
      {"Cannot find server", "The page cannot be displayed: Timeout was reached",
       "the server did not answer in time"},
      {"Cannot find server", "The page cannot be displayed: SSL peer certificate was not OK",
       "the load failed (SSL peer certificate was not OK)"},
      {"Cannot find server", "", "the load failed"},
      {"HTTP 404 Not Found", "The server answered HTTP 404 Not Found for http://x/",
       "the server answered HTTP 404 Not Found"},
      {"HTTP 503 Service Unavailable", "", "the server answered HTTP 503 Service Unavailable"},
      // Pages that merely look like failures are none.
      {"HTTP 2 fast", "", ""},
      {"Couldn't connect to server", "Couldn't connect to server", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(loadFailureReason(c.title, c.text), c.reason) << c.title << " / " << c.text;
}

TEST(StatusLine, ExtractionFailuresCountAndListThePages) {
  EXPECT_EQ(extractionFailuresLine({}, 4), StatusLine{});
  const StatusLine line =
      extractionFailuresLine({{"http://a/", "no such host"}, {"http://b/", "the load failed"}}, 2);
  EXPECT_EQ(line.text, "2 of 2 pages of the extraction could not be read.");
  EXPECT_EQ(line.detail,
            (std::vector<std::string>{"http://a/: no such host", "http://b/: the load failed"}));
  EXPECT_EQ(extractionFailuresLine({{"http://a/", "x"}}, 1).text,
            "1 of 1 page of the extraction could not be read.");
}

TEST(StatusLine, LogKeepsOrderUntilTaken) {
  StatusLog log;
  log.post(fileSavedLine("/tmp/a.txt"));
  log.post(keywordFilesLine("/k", {"seo.txt"}));
  const std::vector<StatusLine> taken = log.take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].text, "Saved to /tmp/a.txt");
  EXPECT_EQ(taken[1].text, "The keyword search wrote 1 file to /k");
  EXPECT_EQ(taken[1].detail, std::vector<std::string>{"seo.txt"});
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace termlynx
