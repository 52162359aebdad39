#include "transfer.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

namespace termlynx {
namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void initCurlOnce() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

// State of the one transfer in flight, reached from libcurl's callbacks.
struct Active {
  uint64_t id = 0;
  std::size_t cap = 0;
  TransferResult result;
  const TransferWorker::Callbacks* callbacks = nullptr;
  int64_t lastReported = -1;
  std::chrono::steady_clock::time_point lastReportTime{};
  Slist headers;
  bool running = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* active = static_cast<Active*>(user);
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

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* active = static_cast<Active*>(user);
  if (now <= 0 || now == active->lastReported) return 0;
  // Report at most every 20 ms, and always the last chunk of a known length.
  const auto clock = std::chrono::steady_clock::now();
  if (now != total && clock - active->lastReportTime < std::chrono::milliseconds(20)) return 0;
  active->lastReported = now;
  active->lastReportTime = clock;
  if (active->callbacks->progress) active->callbacks->progress(active->id, now, total);
  return 0;
}

// Options that hold for every request of one browser.
void configure(CURL* easy, const EngineSettings& settings, curl_slist* connectTo) {
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // in-memory cookies for this browser
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, settings.timeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_AUTOREFERER, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  if (connectTo) curl_easy_setopt(easy, CURLOPT_CONNECT_TO, connectTo);
}

void prepare(CURL* easy, Active& active, const NavigationRequest& request) {
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &active);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &active);
  if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    const std::string type =
        "Content-Type: " + (request.contentType.empty()
                                ? std::string("application/x-www-form-urlencoded")
                                : request.contentType);
    active.headers.reset(curl_slist_append(nullptr, type.c_str()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    active.headers.reset();
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active.headers.get());
}

void finish(CURL* easy, CURLcode code, Active& active) {
  TransferResult& result = active.result;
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

TransferWorker::TransferWorker(EngineSettings settings, Callbacks callbacks)
    : settings_(std::move(settings)), callbacks_(std::move(callbacks)) {
  initCurlOnce();
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { run(); });
}

TransferWorker::~TransferWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  thread_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void TransferWorker::start(uint64_t id, NavigationRequest request) {
  {
    std::lock_guard lock(mutex_);
    pending_.cancel = true;
    pending_.start.emplace(id, std::move(request));
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void TransferWorker::cancel() {
  {
    std::lock_guard lock(mutex_);
    pending_.cancel = true;
    pending_.start.reset();
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// The worker's loop: apply the latest command, drive the transfer, report its end,
// and sleep in curl_multi_poll until data arrives or a command wakes it.
void TransferWorker::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  EasyHandle easy(curl_easy_init());
  Slist connectTo;
  for (const auto& mapping : settings_.connectTo) {
    curl_slist* grown = curl_slist_append(connectTo.get(), mapping.c_str());
    if (grown) {
      connectTo.release();
      connectTo.reset(grown);
    }
  }
  if (easy) configure(easy.get(), settings_, connectTo.get());
  Active active;
  active.callbacks = &callbacks_;
  active.cap = settings_.maxBodyBytes;

  for (;;) {
    Command command;
    {
      std::lock_guard lock(mutex_);
      if (quit_) break;
      command = std::move(pending_);
      pending_ = Command{};
    }
    if (command.cancel && active.running) {
      curl_multi_remove_handle(multi, easy.get());
      active.running = false;
    }
    if (command.start) {
      active.id = command.start->first;
      active.result = TransferResult{};
      active.lastReported = -1;
      if (!easy) {
        active.result.effectiveUrl = command.start->second.url;
        active.result.error = "cannot create a transfer";
        if (callbacks_.done) callbacks_.done(active.id, std::move(active.result));
      } else {
        prepare(easy.get(), active, command.start->second);
        active.result.effectiveUrl = command.start->second.url;
        active.running = curl_multi_add_handle(multi, easy.get()) == CURLM_OK;
      }
    }
    if (active.running) {
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        const CURLcode code = message->data.result;
        finish(easy.get(), code, active);
        curl_multi_remove_handle(multi, easy.get());
        active.running = false;
        if (callbacks_.done) callbacks_.done(active.id, std::move(active.result));
        active.result = TransferResult{};
      }
    }
    curl_multi_poll(multi, nullptr, 0, active.running ? 100 : 60000, nullptr);
  }
  if (active.running) curl_multi_remove_handle(multi, easy.get());
}

}  // namespace termlynx
