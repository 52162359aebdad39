// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/demo/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>

#include "termlynx/components/ascii_case.h"

namespace termlynx::demo {
namespace {

// Binds 127.0.0.1 at `port` (0 for any free one) and reports the port bound.
int listenOnLoopback(int& port) {
  // SOCK_CLOEXEC keeps the socket out of child processes. A failure to open or bind throws.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("cannot open a socket");
  // SO_REUSEADDR lets a port still in TIME_WAIT from an earlier run be bound again.
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // getsockname gives the port actually bound; it differs from the one asked for only when 0 was
  // asked.
  port = ntohs(addr.sin_port);
  return fd;
}

bool sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. Partial sends are
    // continued, and a return of 0 or an error gives false.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// A status answer of the server's own, for a request it will not serve.
std::string refusal(int status, const char* reason) {
  const std::string body = std::to_string(status) + " " + reason + "\n";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Content-Length := DIGIT+, at most kMaxRequestBodyBytes.
RequestHeadError parseContentLength(std::string_view text, std::size_t& length) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Trailing blanks are cut here and leading ones by the caller, so " 12 " reads as 12. An empty
  // value, or any byte other than a digit, is malformed.
  if (text.empty()) return RequestHeadError::kMalformed;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return RequestHeadError::kMalformed;
    value = value * 10 + static_cast<std::size_t>(c - '0');
    if (value > kMaxRequestBodyBytes) return RequestHeadError::kBodyTooLarge;
  }
  length = value;
  return RequestHeadError::kNone;
}

}  // namespace

RequestHeadError parseRequestHead(std::string_view head, HttpRequest& request,
                                  std::size_t& contentLength) {
  contentLength = 0;
  const std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
  const std::string_view requestLine = head.substr(0, lineEnd);
  const std::size_t sp1 = requestLine.find(' ');
  const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
  // The request line needs two spaces with a nonempty method and target between them; what follows
  // the second space is not checked. "GET /a?b HTTP/1.1" gives the path "/a" and the query "b".
  if (sp1 == 0 || sp2 == std::string_view::npos || sp2 == sp1 + 1) {
    return RequestHeadError::kMalformed;
  }
  request.method = requestLine.substr(0, sp1);
  request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  const auto question = request.target.find('?');
  request.path = request.target.substr(0, question);
  if (question != std::string::npos) request.query = request.target.substr(question + 1);
  bool sawLength = false;
  // Header lines start after the request line's CR LF. A head made of only a request line leaves
  // pos past the end, so the loop does not run.
  for (std::size_t pos = lineEnd + 2; pos < head.size();) {
    const std::size_t end = std::min(head.find("\r\n", pos), head.size());
    const std::string_view line = head.substr(pos, end - pos);
    pos = end + 2;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
    const std::string name = asciiLower(line.substr(0, colon));
    if (name == "content-length") {
      std::size_t length = 0;
      if (const RequestHeadError e = parseContentLength(value, length); e != RequestHeadError::kNone)
        return e;
      // A repeated Content-Length must agree with the earlier one; two different lengths make the
      // head malformed.
      if (sawLength && length != contentLength) return RequestHeadError::kMalformed;
      sawLength = true;
      contentLength = length;
    }
    // Names are lower-cased, and a later header of the same name replaces the earlier one.
    request.headers[name] = value;
  }
  return RequestHeadError::kNone;
}

HttpServer::HttpServer(int port) : port_(port) {
  // The socket is bound and listening before the accepting thread starts, because acceptLoop polls
  // listenFd_ at once.
  listenFd_ = listenOnLoopback(port_);
  ::listen(listenFd_, 64);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
  // Setting stopping_ first makes every loop here end within one poll or sleep. Connection threads
  // are joined outside the lock, because serve takes mutex_ to record its request.
  stopping_ = true;
  acceptor_.join();
  ::close(listenFd_);
  std::vector<Connection> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (auto& connection : connections) connection.thread.join();
}

std::string HttpServer::origin(const std::string& host) const {
  return "http://" + host + ":" + std::to_string(port_);
}

void HttpServer::route(const std::string& path, Handler handler) {
  // Connection threads read routes_, hence the lock. A second route for the same path replaces the
  // first.
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(handler);
}

void HttpServer::page(const std::string& path, std::string body, std::string contentType) {
  route(path, [body = std::move(body), contentType = std::move(contentType)](const HttpRequest&) {
    HttpResponse response;
    response.headers = {{"Content-Type", contentType}};
    response.body = body;
    return response;
  });
}

void HttpServer::redirect(const std::string& path, std::string location, int status) {
  route(path, [location = std::move(location), status](const HttpRequest&) {
    HttpResponse response;
    response.status = status;
    response.reason = "Found";
    response.headers = {{"Location", location}};
    return response;
  });
}

std::vector<HttpRequest> HttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HttpServer::fallback(Handler handler) {
  std::lock_guard lock(mutex_);
  fallback_ = std::move(handler);
}

int HttpServer::closedPort() {
  // Binds a free port and closes it at once, giving a port number that has no listener at that
  // moment.
  int port = 0;
  const int fd = listenOnLoopback(port);
  ::close(fd);
  return port;
}

void HttpServer::acceptLoop() {
  while (!stopping_) {
    pollfd pfd{listenFd_, POLLIN, 0};
    // Waits at most 20 ms so that stopping_ is seen soon; a timeout or an error just loops again.
    if (::poll(&pfd, 1, 20) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    reapFinished();
    // The flag is shared by the thread, which sets it after serve returns, and by the Connection
    // entry that reapFinished checks.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    connections_.push_back({std::thread([this, fd, finished] {
                              serve(fd);
                              *finished = true;
                            }),
                            finished});
  }
}

// Joins the threads of connections that have ended, so a long-running server does
// not keep one thread per request it ever served.
void HttpServer::reapFinished() {
  std::vector<Connection> done;
  {
    std::lock_guard lock(mutex_);
    // Unfinished connections move to the front, and the finished tail is taken out.
    auto split = std::partition(connections_.begin(), connections_.end(),
                                [](const Connection& c) { return !*c.finished; });
    std::move(split, connections_.end(), std::back_inserter(done));
    connections_.erase(split, connections_.end());
  }
  for (auto& connection : done) connection.thread.join();
}

// Reads one request, answers it and closes the connection. The head and the body
// are read only up to their caps; a request past them, or malformed, gets the
// server's own error answer.
void HttpServer::serve(int fd) {
  std::string data;
  char buffer[8192];
  std::size_t headerEnd = std::string::npos;
  // Reads once, at most `cap` minus the bytes already held, polling every 20 ms so that a stop is
  // noticed. Returns false on end of input, error or stop.
  auto readMore = [&](std::size_t cap) {
    pollfd pfd{fd, POLLIN, 0};
    while (!stopping_) {
      if (::poll(&pfd, 1, 20) > 0) {
        const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, cap - data.size()), 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        return true;
      }
    }
    return false;
  };
  auto refuse = [&](int status, const char* reason) {
    // Shutting down the write side before closing lets the peer see where the answer ends.
    sendAll(fd, refusal(status, reason));
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  };
  // The head with its blank line fits in the cap, or the request is refused.
  constexpr std::size_t kHeadCap = kMaxRequestHeadBytes + 4;
  // The head cap is the head limit plus the 4-byte blank-line terminator. Reaching it without
  // finding CR LF CR LF is answered with 431.
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() >= kHeadCap) return refuse(431, "Request Header Fields Too Large");
    // A peer that stops before sending a full head gets no answer.
    if (!readMore(kHeadCap)) {
      ::close(fd);
      return;
    }
  }
  HttpRequest request;
  std::size_t contentLength = 0;
  switch (parseRequestHead(std::string_view(data).substr(0, headerEnd), request, contentLength)) {
    case RequestHeadError::kNone:
      break;
    case RequestHeadError::kMalformed:
      return refuse(400, "Bad Request");
    case RequestHeadError::kBodyTooLarge:
      return refuse(413, "Content Too Large");
  }
  // Bytes read past the head count toward the body. If the peer stops early, the body holds only
  // what arrived; bytes read beyond requestEnd are dropped.
  const std::size_t requestEnd = headerEnd + 4 + contentLength;
  while (data.size() < requestEnd) {
    if (!readMore(requestEnd)) break;
  }
  request.body = data.substr(headerEnd + 4, contentLength);

  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // The request is recorded before its handler runs. The handler is copied, so it runs outside
    // the lock.
    requests_.push_back(request);
    if (auto it = routes_.find(request.path); it != routes_.end()) {
      handler = it->second;
    } else {
      handler = fallback_;
    }
  }
  HttpResponse response;
  // With no route and no fallback, a built-in 404 page is sent.
  if (handler) {
    response = handler(request);
  } else {
    response.status = 404;
    response.reason = "Not Found";
    response.headers = {{"Content-Type", "text/html"}};
    response.body = "<html><head><title>Missing</title></head><body>no such page</body></html>";
  }
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  // With noLength set, the peer sees the end of the body only when the connection closes.
  if (!response.noLength)
    head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (sendAll(fd, head)) {
    // The head goes out first, then the body after response.delay. The wait runs in 10 ms steps,
    // so a stop cuts it short and skips the body.
    const auto until = std::chrono::steady_clock::now() + response.delay;
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!stopping_) sendAll(fd, response.body);
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace termlynx::demo
