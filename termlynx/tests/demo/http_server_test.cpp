// SPDX-License-Identifier: GPL-3.0-or-later
// The loopback server takes requests as outside input: a malformed or oversized one
// gets an error answer instead of ending the process or growing without bound.
#include "termlynx/demo/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace termlynx::demo {
namespace {

// Each case gives the expected error and, on success, the body length. A repeated equal
// Content-Length passes while differing ones, signs, letters or an empty value are refused. The
// name is matched in any case and the value trimmed of blanks and tabs. 8388608 is the largest
// length accepted; one more, or a number too long for any integer, is too large.
TEST(RequestHead, ParsesAndRefusesBadLengths) {
  const struct {
    const char* head;
    RequestHeadError error;
    std::size_t length;
  } cases[] = {
      {"GET /a?b=1 HTTP/1.1\r\nHost: x", RequestHeadError::kNone, 0},
      {"POST / HTTP/1.1\r\nContent-Length: 12", RequestHeadError::kNone, 12},
      {"POST / HTTP/1.1\r\ncontent-length:\t7 ", RequestHeadError::kNone, 7},
      {"POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 3", RequestHeadError::kNone, 3},
      {"POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4", RequestHeadError::kMalformed, 0},
      {"POST / HTTP/1.1\r\nContent-Length: abc", RequestHeadError::kMalformed, 0},
      {"POST / HTTP/1.1\r\nContent-Length: -1", RequestHeadError::kMalformed, 0},
      {"POST / HTTP/1.1\r\nContent-Length: +5", RequestHeadError::kMalformed, 0},
      {"POST / HTTP/1.1\r\nContent-Length: ", RequestHeadError::kMalformed, 0},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999",
       RequestHeadError::kBodyTooLarge, 0},
      {"POST / HTTP/1.1\r\nContent-Length: 8388609", RequestHeadError::kBodyTooLarge, 0},
      {"POST / HTTP/1.1\r\nContent-Length: 8388608", RequestHeadError::kNone, 8388608},
      {"GARBAGE", RequestHeadError::kMalformed, 0},
      {" / HTTP/1.1", RequestHeadError::kMalformed, 0},
      {"", RequestHeadError::kMalformed, 0},
  };
  for (const auto& c : cases) {
    HttpRequest request;
    // length starts at 99, so a success that never wrote it would show, including the GET case
    // that must give 0.
    std::size_t length = 99;
    EXPECT_EQ(parseRequestHead(c.head, request, length), c.error) << c.head;
    if (c.error == RequestHeadError::kNone) {
      EXPECT_EQ(length, c.length) << c.head;
    }
  }
  HttpRequest request;
  // Header names are stored in lower case with leading blanks removed from the value, and the
  // target is split at '?' into path and query.
  std::size_t length = 0;
  ASSERT_EQ(parseRequestHead("GET /p?q=1 HTTP/1.1\r\nX-Name:  v", request, length),
            RequestHeadError::kNone);
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/p");
  EXPECT_EQ(request.query, "q=1");
  EXPECT_EQ(request.headers.at("x-name"), "v");
}

// Sends `request` raw and gives the whole answer.
std::string exchange(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  std::string answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    for (std::size_t sent = 0; sent < request.size();) {
      // MSG_NOSIGNAL turns a send on a closed socket into an error return instead of SIGPIPE,
      // which would end the test process.
      const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the server may close before it has read everything
      sent += static_cast<std::size_t>(n);
    }
    char buffer[4096];
    // The loop ends only when recv returns 0 or fails, that is when the server closes the
    // connection after its answer.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
      answer.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  // If no CR LF arrived, find gives npos and substr keeps the whole answer.
  return answer.substr(0, answer.find("\r\n"));
}

// One server answers all cases in turn, so every bad request must leave it able to take the next.
TEST(HttpServer, AnswersBadRequestsAndStaysUp) {
  HttpServer server;
  server.page("/", "<p>ok</p>");
  // The value alone is kMaxRequestHeadBytes long, so the head is past the cap before its blank
  // line.
  const std::string headPastCap =
      "GET / HTTP/1.1\r\nX-Long: " + std::string(kMaxRequestHeadBytes, 'a') + "\r\n\r\n";
  const struct {
    std::string request;
    const char* statusLine;
  } cases[] = {
      {"POST / HTTP/1.1\r\nContent-Length: abc\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"POST / HTTP/1.1\r\nContent-Length: 18446744073709551616\r\n\r\n",
       "HTTP/1.1 413 Content Too Large"},
      {"nonsense\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {headPastCap, "HTTP/1.1 431 Request Header Fields Too Large"},
      {"POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi", "HTTP/1.1 200 OK"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exchange(server.port(), c.request), c.statusLine) << c.request.substr(0, 60);
  }
  // Only the request that could be parsed reached a handler.
  ASSERT_EQ(server.requests().size(), 1u);
  // The body was read exactly as long as Content-Length said, so the handler saw "hi" and nothing
  // more.
  EXPECT_EQ(server.requests()[0].body, "hi");
}

}  // namespace
}  // namespace termlynx::demo
