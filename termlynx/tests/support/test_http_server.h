#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace termlynx::testing {

struct HttpRequest {
  std::string method;
  std::string target;                          ///< path and query as sent
  std::string path;                            ///< target without the query
  std::string query;                           ///< after "?", without it
  std::map<std::string, std::string> headers;  ///< names lower-cased
  std::string body;
};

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

/// A small HTTP/1.1 server on loopback for tests: one thread per connection, one
/// request per connection. Routes match the path exactly; others answer 404.
class TestHttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  /// "http://HOST:PORT" for a host name under .localhost (which resolves to loopback).
  std::string origin(const std::string& host = "www.site.localhost") const;

  void route(const std::string& path, Handler handler);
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
  std::vector<HttpRequest> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace termlynx::testing
