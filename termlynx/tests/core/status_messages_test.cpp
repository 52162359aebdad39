// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's wording: why a load failed, read from the browser's error page,
// the messages that say it, and the board that keeps one message per topic.
#include <gtest/gtest.h>

#include "termlynx/core/status_messages.h"

namespace termlynx {
namespace {

// The cases show that under the "Cannot find server" title, known error texts are turned into
// plain reasons. An unknown text is quoted in parentheses, and no text at all gives "the load
// failed". A title that only starts with HTTP, or an error text under some other title, gives no
// reason.
TEST(StatusMessages, LoadFailureReasonNamesWhatTheUserCanActOn) {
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

TEST(StatusMessages, ExtractionFailuresCountAndListThePages) {
  // No failed pages give an empty text whatever the total, and an empty text clears the topic on
  // the board.
  EXPECT_EQ(extractionFailuresMessage({}, 4).text, "");
  const StatusMessage message =
      extractionFailuresMessage({{"http://a/", "no such host"}, {"http://b/", "the load failed"}}, 2);
  EXPECT_EQ(message.topic, StatusMessage::Topic::Extraction);
  EXPECT_EQ(message.text, "2 of 2 pages of the extraction could not be read.");
  EXPECT_EQ(message.detail, "http://a/: no such host\nhttp://b/: the load failed");
  // With a total of one, the count uses the singular "page".
  EXPECT_EQ(extractionFailuresMessage({{"http://a/", "x"}}, 1).text,
            "1 of 1 page of the extraction could not be read.");
}

// A saved-file message and a keyword-files message share one topic, so the second replaces the
// first. The replacement ends up after the page-rank message that arrived between them.
TEST(StatusMessages, BoardKeepsTheNewestOfEachTopicInArrivalOrder) {
  StatusBoard board;
  board.post(fileSavedMessage("/tmp/a.txt"));
  board.post(rankServiceSilentMessage("rank.example", "no such host"));
  board.post(keywordFilesMessage("/k", {"seo.txt"}));
  const std::vector<StatusMessage> taken = board.take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].topic, StatusMessage::Topic::PageRank);
  EXPECT_EQ(taken[1].text, "The keyword search wrote 1 file to /k");
  EXPECT_EQ(taken[1].detail, "seo.txt");
  // take hands over every message and leaves the board empty.
  EXPECT_TRUE(board.messages().empty());

  // An empty text clears its topic: a clean extraction pass removes an earlier
  // pass's failures.
  board.post(extractionFailuresMessage({{"http://a/", "no such host"}}, 3));
  board.post(fileSavedMessage("/tmp/b.txt"));
  // The empty extraction message removes the earlier failures, and the saved-file message in
  // between is untouched.
  board.post(extractionFailuresMessage({}, 3));
  ASSERT_EQ(board.messages().size(), 1u);
  EXPECT_EQ(board.messages()[0].topic, StatusMessage::Topic::Files);
}

}  // namespace
}  // namespace termlynx
