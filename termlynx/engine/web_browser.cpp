#include "web_browser.h"

#include <libxml/parser.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <limits>

#include "termlynx/components/ascii_case.h"
#include "termlynx/components/html_escape.h"

namespace termlynx {
namespace {

std::string trimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

const char* reasonPhrase(long status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 407:
      return "Proxy Authentication Required";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Content Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return status < 500 ? "Client Error" : "Server Error";
  }
}

int32_t clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

bool isBlankAddress(const std::string& url) {
  return asciiLower(url).rfind("about:", 0) == 0;
}

}  // namespace

// What the worker's callbacks reach: the browser while it lives. Tasks hold it weakly,
// so a task queued for a browser that is gone does nothing.
struct WebBrowser::Shared {
  WebBrowser* browser = nullptr;
};

WebBrowser::WebBrowser(EventLoop& loop, EngineSettings settings)
    : loop_(loop),
      location_(),
      document_(HtmlDocument::blank()),
      shared_(std::make_shared<Shared>()) {
  static const bool parserReady = [] {
    xmlInitParser();
    return true;
  }();
  (void)parserReady;
  shared_->browser = this;
  std::weak_ptr<Shared> weak = shared_;
  EventLoop* target = &loop_;
  TransferWorker::Callbacks callbacks;
  callbacks.progress = [weak, target](uint64_t id, int64_t received, int64_t announced) {
    target->post([weak, id, received, announced] {
      auto shared = weak.lock();
      if (!shared || shared->browser->current_ != id || !shared->browser->busy_) return;
      if (shared->browser->events_.ProgressChange)
        shared->browser->events_.ProgressChange(clamp32(received), clamp32(announced));
    });
  };
  callbacks.done = [weak, target](uint64_t id, TransferResult result) {
    // Decoding and parsing happen here, on the worker, so a large page does not hold
    // up the loop.
    std::string location = result.effectiveUrl;
    std::shared_ptr<HtmlDocument> document = documentFor(result);
    target->post([weak, id, document, location = std::move(location)] {
      if (auto shared = weak.lock()) shared->browser->complete(id, document, location);
    });
  };
  worker_ = std::make_unique<TransferWorker>(std::move(settings), std::move(callbacks));
}

WebBrowser::~WebBrowser() {
  worker_.reset();  // joins the worker: no callback runs after this
  shared_->browser = nullptr;
}

std::string WebBrowser::normalizeAddress(const std::string& typed) {
  std::string url = trimBlanks(typed);
  if (url.find("://") != std::string::npos || isBlankAddress(url)) return url;
  return "http://" + url;
}

std::unique_ptr<HtmlDocument> WebBrowser::documentFor(const TransferResult& result) {
  const std::string& url = result.effectiveUrl;
  if (!result.ok) {
    return HtmlDocument::errorPage("Cannot find server",
                                   "The page cannot be displayed: " + result.error, url);
  }
  if (result.status >= 400) {
    const std::string title =
        "HTTP " + std::to_string(result.status) + " " + reasonPhrase(result.status);
    return HtmlDocument::errorPage(title, "The server answered " + title + " for " + url, url);
  }
  std::string media = asciiLower(result.contentType.substr(0, result.contentType.find(';')));
  media = trimBlanks(media);
  if (media.empty() || media == "text/html" || media == "application/xhtml+xml") {
    return HtmlDocument::parse(result.body, result.contentType, url);
  }
  if (media.rfind("text/", 0) == 0) {
    // Plain text shows as preformatted text, as browsers show it.
    return HtmlDocument::parse(
        "<html><body><pre>" + escapeHtml(result.body) + "</pre></body></html>", result.contentType,
        url);
  }
  auto document = HtmlDocument::parseUtf8("", url);  // images, archives: nothing to read
  return document;
}

void WebBrowser::Navigate(const std::string& url) {
  NavigationRequest request;
  request.url = url;
  navigateRequest(std::move(request));
}

void WebBrowser::Navigate2(const std::string& url) {
  Navigate(url);
}

void WebBrowser::navigateRequest(NavigationRequest request) {
  request.url = normalizeAddress(request.url);
  const uint64_t id = ++current_;
  busy_ = true;
  std::weak_ptr<Shared> weak = shared_;
  loop_.post([weak, id] {
    auto shared = weak.lock();
    if (!shared || shared->browser->current_ != id || !shared->browser->busy_) return;
    if (shared->browser->events_.DownloadBegin) shared->browser->events_.DownloadBegin();
  });
  if (isBlankAddress(request.url)) {
    worker_->cancel();
    loop_.post([weak, id] {
      if (auto shared = weak.lock())
        shared->browser->complete(id, HtmlDocument::blank(), "about:blank");
    });
    return;
  }
  worker_->start(id, std::move(request));
}

void WebBrowser::Stop() {
  if (!busy_) return;
  ++current_;  // whatever is still queued for the load no longer counts
  busy_ = false;
  worker_->cancel();
}

void WebBrowser::openNewWindow(const std::string& url) {
  std::weak_ptr<Shared> weak = shared_;
  loop_.post([weak, url] {
    auto shared = weak.lock();
    if (!shared) return;
    bool cancel = false;
    if (shared->browser->events_.NewWindow) shared->browser->events_.NewWindow(cancel, url);
    if (!cancel && weak.lock()) shared->browser->Navigate(url);
  });
}

void WebBrowser::installDocument(std::shared_ptr<HtmlDocument> document) {
  std::weak_ptr<Shared> weak = shared_;
  document->setSubmitHandler([weak](const NavigationRequest& request) {
    if (auto shared = weak.lock()) shared->browser->navigateRequest(request);
  });
  document_ = std::move(document);
}

void WebBrowser::complete(uint64_t id, std::shared_ptr<HtmlDocument> document,
                          std::string location) {
  if (id != current_ || !busy_) return;
  busy_ = false;
  location_ = std::move(location);
  installDocument(std::move(document));
  if (events_.DocumentComplete) events_.DocumentComplete();
}

}  // namespace termlynx
