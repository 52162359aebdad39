// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/engine/web_browser.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "termlynx/components/ascii_case.h"
#include "termlynx/components/browser_texts.h"
#include "termlynx/components/html_escape.h"

namespace termlynx {
namespace {

// Returns the text between the first and last character that is not a space, tab, CR or LF, so "
// a b\n" gives "a b". Empty or all-blank text gives an empty string.
std::string trimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Only documentFor() calls this, and only for a status of 400 or more. A code that is not listed
// falls back by range: 418 gives "Client Error" and 599 gives "Server Error".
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

// Clamps the 64-bit byte counts into 0..2147483647 before narrowing. A negative figure becomes 0,
// and a count past 2 GiB saturates instead of wrapping.
int32_t clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// A case-insensitive prefix test, since rfind at position 0 only matches at the start.
// "About:Blank" matches, and so does any other "about:" address.
bool isBlankAddress(const std::string& url) {
  return asciiLower(url).rfind("about:", 0) == 0;
}

}  // namespace

// What posted tasks reach: the browser while it lives. Tasks hold it weakly, so a
// task queued for a browser that is gone does nothing.
struct WebBrowser::Shared {
  // Set to `this` by the constructor and cleared by the destructor. Every posted task locks Shared
  // and then checks this pointer before it touches the browser.
  WebBrowser* browser = nullptr;
};

WebBrowser::WebBrowser(EventLoop& loop, EngineSettings settings)
    : loop_(loop),
      location_(),
      document_(HtmlDocument::blank()),
      shared_(std::make_shared<Shared>()),
      manners_(settings) {
  // A function-local static runs its initializer once per process, so libxml2 is initialised
  // before any page is parsed.
  static const bool parserReady = [] {
    xmlInitParser();
    return true;
  }();
  (void)parserReady;
  shared_->browser = this;
  Transfer::Callbacks callbacks;
  // These callbacks capture `this` directly. The browser owns transfer_ and resets it in its
  // destructor.
  callbacks.progress = [this](uint64_t id, int64_t received, int64_t announced) {
    progressed(id, received, announced);
  };
  callbacks.done = [this](uint64_t id, TransferResult result) { arrived(id, std::move(result)); };
  // manners_ was already built from `settings` in the initializer list, so moving it here comes
  // after its other use.
  transfer_ = std::make_unique<Transfer>(loop_, std::move(settings), std::move(callbacks));
}

WebBrowser::~WebBrowser() {
  // Cancels a robots or delay timer whose callback captures `this`, so that callback cannot fire
  // after destruction.
  dropPending();
  parser_.reset();  // waits for a page being parsed; what it posts finds no browser
  transfer_.reset();
  // Any task still queued on the loop locks Shared, finds a null browser, and does nothing.
  shared_->browser = nullptr;
}

// Progress is coalesced: one task at a time carries the latest figures, so a burst of
// data costs one event.
void WebBrowser::progressed(uint64_t id, int64_t received, int64_t announced) {
  // Figures are dropped for an older load, when nothing is loading, or while robots.txt is being
  // read. The robots.txt fetch therefore shows no progress.
  if (id != current_ || !busy_ || (pending_ && pending_->readingRobots)) return;
  // The latest figures are always stored, even when a task is already queued, so that task reports
  // the newest ones. For example, three callbacks before the loop runs cost one task, and it
  // reports the third callback's numbers.
  progress_ = {id, received, announced};
  if (progressPosted_) return;
  progressPosted_ = true;
  std::weak_ptr<Shared> weak = shared_;
  loop_.post([weak] {
    auto shared = weak.lock();
    if (!shared || !shared->browser) return;
    WebBrowser& self = *shared->browser;
    // Cleared before the handler runs, so a callback arriving after this point posts a fresh task.
    self.progressPosted_ = false;
    // Checked again because Stop() or a new navigation may have happened between the post and the
    // run.
    if (self.progress_.id != self.current_ || !self.busy_) return;
    if (self.events_.ProgressChange)
      self.events_.ProgressChange(clamp32(self.progress_.received),
                                  clamp32(self.progress_.announced));
  });
}

// A small page is parsed on the loop, in the completion task; a large one on the
// background worker, so that the loop stays free while it is parsed.
void WebBrowser::arrived(uint64_t id, TransferResult result) {
  // Stop() and every navigation bump current_, so results of an abandoned transfer end here.
  if (id != current_ || !busy_) return;
  // The result belongs to this load's robots.txt request, which runs under the same id as the
  // page.
  if (pending_ && pending_->id == id && pending_->readingRobots) {
    manners_.learnRobots(pending_->origin, result);
    pending_->readingRobots = false;
    // On success the load continues with the host's delay and then the page request, still under
    // the same id.
    if (result.ok) return proceed();
    // A host that cannot be reached allows nothing; its page fails as unreachable.
    result.effectiveUrl = pending_->request.url;
    pending_.reset();
  }
  std::weak_ptr<Shared> weak = shared_;
  // The result is held by a shared pointer, so the loop task or the worker task copies a pointer
  // rather than the body.
  auto shared = std::make_shared<TransferResult>(std::move(result));
  // With kParseOnLoopBytes = 1048576, a body of exactly 1048576 bytes stays on the loop and a body
  // of 1048577 bytes goes to the worker.
  if (shared->body.size() <= kParseOnLoopBytes) {
    loop_.post([weak, id, shared] {
      auto owner = weak.lock();
      if (!owner || !owner->browser) return;
      WebBrowser& self = *owner->browser;
      if (id != self.current_ || !self.busy_) return;
      self.complete(id, documentFor(*shared, true), shared->effectiveUrl);
    });
    return;
  }
  // The worker is created by the first large body and kept for later large pages and for freeing
  // large documents in installDocument().
  if (!parser_) parser_ = std::make_unique<BackgroundWorker>();
  // The worker task captures the loop and the weak handle, not the browser, so it touches no
  // browser state off the loop's thread.
  EventLoop* loop = &loop_;
  parser_->run([weak, loop, id, shared] {
    std::shared_ptr<HtmlDocument> document = documentFor(*shared);
    // complete() repeats the id and busy check, so a page that finishes parsing after Stop() or a
    // newer navigation is discarded on the loop.
    loop->post([weak, id, document, location = shared->effectiveUrl] {
      if (auto owner = weak.lock(); owner && owner->browser)
        owner->browser->complete(id, document, location, true);
    });
  });
}

std::string WebBrowser::normalizeAddress(const std::string& typed) {
  std::string url = trimBlanks(typed);
  if (url.find("://") != std::string::npos || isBlankAddress(url)) return url;
  return "http://" + url;
}

std::unique_ptr<HtmlDocument> WebBrowser::documentFor(const TransferResult& result, bool lazy) {
  const std::string& url = result.effectiveUrl;
  // No response at all, for example an unknown host or a refused connection, shows the transfer's
  // error text under kCannotFindServerTitle.
  if (!result.ok) {
    return HtmlDocument::errorPage(kCannotFindServerTitle,
                                   std::string(kLoadFailurePrefix) + result.error, url);
  }
  // A 404 gives the title "HTTP 404 Not Found", and the title is repeated in the body text.
  if (result.status >= 400) {
    const std::string title =
        "HTTP " + std::to_string(result.status) + " " + reasonPhrase(result.status);
    return HtmlDocument::errorPage(title, "The server answered " + title + " for " + url, url);
  }
  // The media type is the part before the first ';', lowercased and trimmed, so "Text/HTML;
  // charset=utf-8" gives "text/html". With no ';', find returns npos and substr keeps the whole
  // header.
  std::string media = asciiLower(result.contentType.substr(0, result.contentType.find(';')));
  media = trimBlanks(media);
  // A missing Content-Type is treated as HTML. The full header is still passed on, so the parser
  // sees any charset parameter.
  if (media.empty() || media == "text/html" || media == "application/xhtml+xml") {
    if (lazy) return HtmlDocument::parseLazily(result.body, result.contentType, url);
    return HtmlDocument::parse(result.body, result.contentType, url);
  }
  // Covers any other text/ type, such as text/plain or text/css. The body is escaped so that its
  // markup shows as text.
  if (media.rfind("text/", 0) == 0) {
    // Plain text shows as preformatted text, as browsers show it.
    return HtmlDocument::parse(
        "<html><body><pre>" + escapeHtml(result.body) + "</pre></body></html>", result.contentType,
        url);
  }
  // Any other type yields an empty document that still carries the URL.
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
  // Each navigation takes a fresh id. Anything that arrives later tagged with an older id is
  // ignored by the id checks.
  const uint64_t id = ++current_;
  busy_ = true;
  std::weak_ptr<Shared> weak = shared_;
  // DownloadBegin is posted rather than fired, so the handler runs as a loop task. It is skipped
  // if Stop() or another navigation comes first.
  loop_.post([weak, id] {
    auto shared = weak.lock();
    if (!shared || !shared->browser || shared->browser->current_ != id ||
        !shared->browser->busy_)
      return;
    if (shared->browser->events_.DownloadBegin) shared->browser->events_.DownloadBegin();
  });
  // A previous load still waiting on robots.txt or on a host's delay is abandoned, and its timer
  // is cancelled.
  dropPending();
  // about: addresses never reach the network. Whatever about: address was typed, the location
  // becomes kBlankAddress and a blank document is installed under the new id.
  if (isBlankAddress(request.url)) {
    transfer_->cancel();
    loop_.post([weak, id] {
      if (auto shared = weak.lock(); shared && shared->browser)
        shared->browser->complete(id, HtmlDocument::blank(), std::string(kBlankAddress));
    });
    return;
  }
  // With host manners inactive, the request starts immediately and no Pending is kept.
  if (!manners_.active()) return transfer_->start(id, request);
  const std::string origin = HostManners::originOf(request.url);
  transfer_->cancel();  // the previous load's request, if it still runs
  pending_ = Pending{id, std::move(request), origin};
  proceed();
}

// Each step either starts a request (robots.txt or the page), sets a timer to come
// back when the host's delay has passed, or completes the load as refused. The
// robots.txt request counts as a request to its host for the delay.
void WebBrowser::proceed() {
  // Requires pending_ to be engaged. This step is called from navigateRequest(), from arrived()
  // after a successful robots.txt read, and from the delay timer.
  Pending& pending = *pending_;
  const std::string origin = pending.origin;  // outlives the pending load
  const bool robotsFirst = manners_.needsRobots(origin);
  // The rules are only consulted once robots.txt is known. While it is still needed, the check
  // waits for the run that follows the robots.txt fetch.
  if (!robotsFirst && !manners_.allows(origin, pending.request.url)) {
    // The id and URL are copied before pending_ is reset, because the posted task needs them after
    // the reset.
    const uint64_t id = pending.id;
    const std::string url = pending.request.url;
    pending_.reset();
    transfer_->cancel();
    std::weak_ptr<Shared> weak = shared_;
    // A refusal is delivered through complete() on the loop, like any other finished load, as an
    // error page titled kRobotsBlockedTitle.
    loop_.post([weak, id, url, origin] {
      if (auto shared = weak.lock(); shared && shared->browser)
        shared->browser->complete(
            id,
            HtmlDocument::errorPage(kRobotsBlockedTitle,
                                    "The robots.txt of " + origin + " disallows " + url, url),
            url);
    });
    return;
  }
  const HostManners::Clock::time_point now = HostManners::Clock::now();
  const auto wait = manners_.waitBefore(origin, now);
  if (wait > HostManners::Clock::duration::zero()) {
    // Rounded up, so the timer never fires before the delay has passed.
    const auto delay = std::chrono::ceil<std::chrono::milliseconds>(wait);
    const uint64_t id = pending.id;
    // The timer re-enters this step for the same pending load. If pending_ was replaced or dropped
    // meanwhile, the id check makes the callback do nothing.
    pending.timer = loop_.startTimer(delay, [this, id] {
      if (!pending_ || pending_->id != id) return;
      // Clearing the id stops dropPending() from cancelling a timer that has already fired.
      pending_->timer = 0;
      proceed();
    });
    return;
  }
  // The host's delay clock restarts here, both for the robots.txt request and for the page
  // request.
  manners_.requestStarted(origin, now);
  if (robotsFirst) {
    pending.readingRobots = true;
    NavigationRequest robots;
    // The robots.txt request reuses the load's id. arrived() tells it apart from the page only
    // through readingRobots.
    robots.url = origin + "/robots.txt";
    return transfer_->start(pending.id, robots);
  }
  const uint64_t id = pending.id;
  // pending_ is cleared before the page request starts, so arrived() treats the page's result as
  // the page and not as robots.txt.
  const NavigationRequest request = std::move(pending.request);
  pending_.reset();
  transfer_->start(id, request);
}

void WebBrowser::dropPending() {
  // A timer id of 0 means no timer is set.
  if (pending_ && pending_->timer != 0) loop_.cancelTimer(pending_->timer);
  pending_.reset();
}

bool WebBrowser::robotsAllow(const std::string& url) const {
  const std::string normal = normalizeAddress(url);
  return manners_.allows(HostManners::originOf(normal), normal);
}

void WebBrowser::Stop() {
  // When nothing is loading, current_ is left unchanged and nothing is cancelled.
  if (!busy_) return;
  ++current_;  // whatever is still queued for the load no longer counts
  busy_ = false;
  dropPending();
  transfer_->cancel();
}

void WebBrowser::openNewWindow(const std::string& url) {
  std::weak_ptr<Shared> weak = shared_;
  // The handler may set `cancel` to keep the address from loading. Otherwise it loads in this same
  // browser.
  loop_.post([weak, url] {
    auto shared = weak.lock();
    if (!shared || !shared->browser) return;
    bool cancel = false;
    if (shared->browser->events_.NewWindow) shared->browser->events_.NewWindow(cancel, url);
    if (!cancel && shared->browser) shared->browser->Navigate(url);
  });
}

void WebBrowser::installDocument(std::shared_ptr<HtmlDocument> document, bool large) {
  // The new document's flag is stored, and the old document's flag is kept to decide where the old
  // tree is freed.
  const bool oldIsLarge = std::exchange(documentIsLarge_, large);
  std::weak_ptr<Shared> weak = shared_;
  // The submit handler holds the browser weakly, so a form submitted after the browser is gone
  // starts nothing.
  document->setSubmitHandler([weak](const NavigationRequest& request) {
    if (auto shared = weak.lock(); shared && shared->browser)
      shared->browser->navigateRequest(request);
  });
  std::shared_ptr<HtmlDocument> old = std::exchange(document_, std::move(document));
  // A large page's tree takes long to free too: it goes where it was built.
  if (oldIsLarge && parser_ && old.use_count() == 1) parser_->release(std::move(old));
}

void WebBrowser::complete(uint64_t id, std::shared_ptr<HtmlDocument> document,
                          std::string location, bool large) {
  // Every completion passes through this check, whether it comes from the loop, the worker, a
  // refusal or an about: address. A stopped or superseded load changes nothing.
  if (id != current_ || !busy_) return;
  // Busy(), LocationURL() and Document() are updated before DocumentComplete fires, so the handler
  // sees the finished state.
  busy_ = false;
  location_ = std::move(location);
  installDocument(std::move(document), large);
  if (events_.DocumentComplete) events_.DocumentComplete();
}

}  // namespace termlynx
