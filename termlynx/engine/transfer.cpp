// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/engine/transfer.h"

#include <curl/curl.h>

#include <chrono>
#include <utility>

namespace termlynx {
namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

CURLcode initCurlOnce() {
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  return code;
}

// Sets options one after the other; the first that curl refuses is kept as the answer
// and the rest are not tried.
class Options {
 public:
  explicit Options(CURL* easy) : easy_(easy) {}
  template <typename Value>
  Options& set(CURLoption option, Value value) {
    if (code_ == CURLE_OK) code_ = curl_easy_setopt(easy_, option, value);
    return *this;
  }
  CURLcode code() const { return code_; }

 private:
  CURL* easy_;
  CURLcode code_ = CURLE_OK;
};

std::string describe(const char* what, CURLcode code) {
  return std::string(what) + ": " + curl_easy_strerror(code);
}
std::string describe(const char* what, CURLMcode code) {
  return std::string(what) + ": " + curl_multi_strerror(code);
}

}  // namespace

// curl's handles, owned together: the multi handle goes first, as curl asks.
struct Transfer::Handles {
  EasyHandle easy;
  Slist connectTo;
  MultiHandle multi;
  std::string setupError;  // why no transfer can run, when set-up failed
};

// The transfer in flight, reached from libcurl's callbacks.
struct Transfer::Active {
  uint64_t id = 0;
  bool running = false;
  std::size_t cap = 0;
  TransferResult result;
  Slist headers;
  int64_t received = 0;
  int64_t announced = 0;
  int64_t lastReported = -1;
  bool progressDue = false;
  std::chrono::steady_clock::time_point lastReportTime{};
};

// The C callbacks libcurl calls, reaching the Transfer through their user pointers,
// and the set-up of a request that points them at it.
struct CurlCallbacks {
  static size_t body(char* data, size_t size, size_t count, void* user) {
    auto* active = static_cast<Transfer::Active*>(user);
    const size_t bytes = size * count;
    std::string& body = active->result.body;
    if (body.size() + bytes > active->cap) {
      body.append(data, active->cap - body.size());
      active->result.truncated = true;
      return 0;  // ends the transfer; what arrived is kept
    }
    body.append(data, bytes);
    return bytes;
  }

  // Notes the bytes received; the Transfer reports them once curl has returned. At
  // most every 20 ms, and always the last chunk of a known length.
  static int progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* active = static_cast<Transfer::Active*>(user);
    if (now <= 0 || now == active->lastReported) return 0;
    const auto clock = std::chrono::steady_clock::now();
    if (now != total && clock - active->lastReportTime < std::chrono::milliseconds(20)) return 0;
    active->lastReported = now;
    active->lastReportTime = clock;
    active->received = now;
    active->announced = total;
    active->progressDue = true;
    return 0;
  }

  // Options of one request; they point curl's callbacks at `active`.
  static CURLcode prepare(CURL* easy, Transfer::Active& active, const NavigationRequest& request) {
    Options options(easy);
    options.set(CURLOPT_URL, request.url.c_str())
        .set(CURLOPT_WRITEDATA, static_cast<void*>(&active))
        .set(CURLOPT_XFERINFODATA, static_cast<void*>(&active));
    if (request.method == "POST") {
      const std::string type = "Content-Type: " + (request.contentType.empty()
                                                       ? "application/x-www-form-urlencoded"
                                                       : request.contentType);
      active.headers.reset(curl_slist_append(nullptr, type.c_str()));
      if (!active.headers) return CURLE_OUT_OF_MEMORY;
      options
          .set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()))
          .set(CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
      options.set(CURLOPT_HTTPGET, 1L);
      active.headers.reset();
    }
    options.set(CURLOPT_HTTPHEADER, active.headers.get());
    return options.code();
  }

  static int socket(CURL*, curl_socket_t socket, int what, void* user, void*) {
    static_cast<Transfer*>(user)->watch(socket, what);
    return 0;
  }

  static int timer(CURLM*, long milliseconds, void* user) {
    static_cast<Transfer*>(user)->setTimer(milliseconds);
    return 0;
  }
};

namespace {

// Options that hold for every request of one browser.
CURLcode configure(CURL* easy, const EngineSettings& settings, curl_slist* connectTo) {
  Options options(easy);
  options.set(CURLOPT_FOLLOWLOCATION, 1L)
      .set(CURLOPT_MAXREDIRS, settings.maxRedirects)
      .set(CURLOPT_PROTOCOLS_STR, "http,https")
      .set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https")
      .set(CURLOPT_COOKIEFILE, "")  // in-memory cookies for this browser
      .set(CURLOPT_ACCEPT_ENCODING, "")
      .set(CURLOPT_USERAGENT, settings.userAgent.c_str())
      .set(CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds)
      .set(CURLOPT_TIMEOUT, settings.timeoutSeconds)
      .set(CURLOPT_NOSIGNAL, 1L)
      .set(CURLOPT_AUTOREFERER, 1L)
      .set(CURLOPT_WRITEFUNCTION, CurlCallbacks::body)
      .set(CURLOPT_XFERINFOFUNCTION, CurlCallbacks::progress)
      .set(CURLOPT_NOPROGRESS, 0L);
  if (connectTo) options.set(CURLOPT_CONNECT_TO, connectTo);
  return options.code();
}

void finish(CURL* easy, CURLcode code, TransferResult& result) {
  char* url = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
    result.effectiveUrl = url;
  long status = 0;
  if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) result.status = status;
  char* type = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
    result.contentType = type;
  const bool cutAtCap = code == CURLE_WRITE_ERROR && result.truncated;
  result.ok = (code == CURLE_OK || cutAtCap) && status > 0;
  if (!result.ok) result.error = curl_easy_strerror(code);
}

}  // namespace

Transfer::Transfer(EventLoop& loop, EngineSettings settings, Callbacks callbacks)
    : loop_(loop),
      settings_(std::move(settings)),
      callbacks_(std::move(callbacks)),
      active_(std::make_unique<Active>()),
      handles_(std::make_unique<Handles>()),
      self_(std::make_shared<Transfer*>(this)) {
  active_->cap = settings_.maxBodyBytes;
  Handles& h = *handles_;
  if (const CURLcode code = initCurlOnce(); code != CURLE_OK) {
    h.setupError = describe("cannot start libcurl", code);
    return;
  }
  h.easy.reset(curl_easy_init());
  h.multi.reset(curl_multi_init());
  if (!h.easy || !h.multi) {
    h.setupError = "cannot create a transfer";
    return;
  }
  for (const auto& mapping : settings_.connectTo) {
    curl_slist* grown = curl_slist_append(h.connectTo.get(), mapping.c_str());
    if (!grown) {
      h.setupError = "cannot hold the host mappings";
      return;
    }
    h.connectTo.release();
    h.connectTo.reset(grown);
  }
  if (const CURLcode code = configure(h.easy.get(), settings_, h.connectTo.get());
      code != CURLE_OK) {
    h.setupError = describe("cannot set up the transfer", code);
    return;
  }
  CURLMcode code = curl_multi_setopt(h.multi.get(), CURLMOPT_SOCKETFUNCTION, CurlCallbacks::socket);
  if (code == CURLM_OK) code = curl_multi_setopt(h.multi.get(), CURLMOPT_SOCKETDATA, this);
  if (code == CURLM_OK)
    code = curl_multi_setopt(h.multi.get(), CURLMOPT_TIMERFUNCTION, CurlCallbacks::timer);
  if (code == CURLM_OK) code = curl_multi_setopt(h.multi.get(), CURLMOPT_TIMERDATA, this);
  if (code != CURLM_OK) h.setupError = describe("cannot set up the transfer", code);
}

Transfer::~Transfer() {
  detach();
  // Cleaning up the multi handle may still tell us to stop watching sockets.
  handles_->multi.reset();
  for (const int socket : watched_) loop_.watchSocket(socket, 0, {});
  watched_.clear();
  if (timer_ != 0) loop_.cancelTimer(timer_);
  timer_ = 0;
}

void Transfer::start(uint64_t id, const NavigationRequest& request) {
  detach();
  Active& active = *active_;
  active.id = id;
  active.result = TransferResult{};
  active.result.effectiveUrl = request.url;
  active.received = active.announced = 0;
  active.lastReported = -1;
  active.progressDue = false;
  Handles& h = *handles_;
  if (!h.setupError.empty()) return failLater(id, request.url, h.setupError);
  if (const CURLcode code = CurlCallbacks::prepare(h.easy.get(), active, request); code != CURLE_OK)
    return failLater(id, request.url, describe("cannot set up the request", code));
  // Adding sets curl's timer (at once), which starts the transfer at the loop's next turn.
  if (const CURLMcode code = curl_multi_add_handle(h.multi.get(), h.easy.get()); code != CURLM_OK)
    return failLater(id, request.url, describe("cannot start the request", code));
  active.running = true;
}

void Transfer::cancel() {
  detach();
}

void Transfer::detach() {
  Active& active = *active_;
  if (!active.running) return;
  active.running = false;
  // Removal only fails for handles curl does not know; the transfer is over either way.
  const CURLMcode code = curl_multi_remove_handle(handles_->multi.get(), handles_->easy.get());
  if (code != CURLM_OK) handles_->setupError = describe("cannot reuse the transfer", code);
}

void Transfer::failLater(uint64_t id, std::string url, std::string error) {
  TransferResult result;
  result.effectiveUrl = std::move(url);
  result.error = std::move(error);
  std::weak_ptr<Transfer*> weak = self_;
  loop_.post([weak, id, result = std::move(result)]() mutable {
    if (auto self = weak.lock(); self && (*self)->callbacks_.done)
      (*self)->callbacks_.done(id, std::move(result));
  });
}

void Transfer::watch(int socket, int what) {
  if (what == CURL_POLL_REMOVE) {
    watched_.erase(socket);
    loop_.watchSocket(socket, 0, {});
    return;
  }
  const int wanted = ((what & CURL_POLL_IN) ? kSocketRead : 0) |
                     ((what & CURL_POLL_OUT) ? kSocketWrite : 0);
  watched_.insert(socket);
  loop_.watchSocket(socket, wanted, [this, socket](int ready) { drive(socket, ready); });
}

void Transfer::setTimer(long milliseconds) {
  if (timer_ != 0) loop_.cancelTimer(timer_);
  timer_ = 0;
  if (milliseconds < 0) return;
  // curl asks not to be called from inside its timer callback: the loop calls later.
  timer_ = loop_.startTimer(std::chrono::milliseconds(milliseconds), [this] {
    timer_ = 0;
    drive(CURL_SOCKET_TIMEOUT, 0);
  });
}

// Lets curl act on a ready socket (or its timer), then reports what that produced:
// the progress, and the end of the transfer.
void Transfer::drive(int socket, int readiness) {
  Handles& h = *handles_;
  Active& active = *active_;
  const int mask = ((readiness & kSocketRead) ? CURL_CSELECT_IN : 0) |
                   ((readiness & kSocketWrite) ? CURL_CSELECT_OUT : 0);
  int running = 0;
  const CURLMcode code = curl_multi_socket_action(h.multi.get(), socket, mask, &running);
  if (!active.running) return;  // an idle connection closed, or a timer of none
  const uint64_t id = active.id;
  if (code != CURLM_OK) {
    std::string url = active.result.effectiveUrl;
    detach();
    return failLater(id, std::move(url), describe("transfer failed", code));
  }
  bool finished = false;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(h.multi.get(), &queued)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != h.easy.get()) continue;
    finish(h.easy.get(), message->data.result, active.result);
    finished = true;
  }
  if (finished) detach();
  // The callbacks may start or cancel a request: what they need is taken out first.
  const bool progressDue = std::exchange(active.progressDue, false);
  const int64_t received = active.received;
  const int64_t announced = active.announced;
  TransferResult result;
  if (finished) result = std::exchange(active.result, TransferResult{});
  if (progressDue && callbacks_.progress) callbacks_.progress(id, received, announced);
  if (finished && callbacks_.done) callbacks_.done(id, std::move(result));
}

}  // namespace termlynx
