// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace termlynx::demo {

struct HttpRequest {
  std::string method;
  std::string target;                          ///< path and query as sent
  std::string path;                            ///< target without the query
  std::string query;                           ///< after "?", without it
  std::map<std::string, std::string> headers;  ///< names lower-cased
  std::string body;
};

/// Largest request head (request line and headers) the server reads.
inline constexpr std::size_t kMaxRequestHeadBytes = 64u << 10;
/// Largest request body the server reads.
inline constexpr std::size_t kMaxRequestBodyBytes = 8u << 20;

/// Why a request head could not be taken.
enum class RequestHeadError {
  kNone,
  kMalformed,      // no "METHOD TARGET VERSION" line, or a bad Content-Length
  kBodyTooLarge,   // a Content-Length above kMaxRequestBodyBytes
};

/// Parses a request head (up to, without, the blank line) into `request`'s method,
/// target, path, query and headers, and `contentLength` (0 when absent). A
/// Content-Length must be decimal digits only, and several must agree.
RequestHeadError parseRequestHead(std::string_view head, HttpRequest& request,
                                  std::size_t& contentLength);

struct HttpResponse {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  /// Sent after the headers, before the body; the server holds the connection this
  /// long (in slices, so that stopping the server ends it).
  std::chrono::milliseconds delay{0};
  /// Leaves out the Content-Length header (the body ends when the connection closes).
  bool noLength = false;
};

/// A small HTTP/1.1 server on loopback for the demo services and the tests: one
/// thread per connection, one request per connection. Requests are outside input:
/// a head over kMaxRequestHeadBytes gets 431, a body over kMaxRequestBodyBytes 413,
/// a malformed request 400, each without reading further. Routes match the path exactly;
/// a fallback handler (or a 404 page) answers the rest.
class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  /// Listens on 127.0.0.1 at `port`, or at a free port when 0. Throws
  /// std::runtime_error when the port cannot be bound.
  explicit HttpServer(int port = 0);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }
  /// "http://HOST:PORT" for a host name under .localhost (which resolves to loopback).
  std::string origin(const std::string& host = "www.site.localhost") const;

  void route(const std::string& path, Handler handler);
  /// Answers every request that no route matches.
  void fallback(Handler handler);
  /// A page with this body and content type.
  void page(const std::string& path, std::string body, std::string contentType = "text/html");
  /// A redirect to `location` with the given status.
  void redirect(const std::string& path, std::string location, int status = 302);

  /// Requests received so far, in arrival order.
  std::vector<HttpRequest> requests() const;

  /// A loopback port on which nothing listens.
  static int closedPort();

 private:
  void acceptLoop();
  void serve(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Handler> routes_;
  Handler fallback_;
  std::vector<HttpRequest> requests_;
  struct Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void reapFinished();
  std::vector<Connection> connections_;
  std::thread acceptor_;
};

}  // namespace termlynx::demo
