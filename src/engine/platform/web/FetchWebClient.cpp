#include "engine/platform/web/FetchWebClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/web/BrowserLauncher.h"
#include "engine/web/FormEncoding.h"

namespace voxelle {

struct FetchWebClient::Pending {
  std::shared_ptr<WebRequestState> state;
  std::shared_ptr<WebCompletions> completions;
  std::shared_ptr<bool> alive;
  std::string body;  // kept until the browser has sent it
  std::size_t maxBytes = 0;
};

namespace {

WebResponse ResponseOf(const emscripten_fetch_t* fetch, std::size_t maxBytes) {
  if (fetch->status == 0) return WebResponse::Failure("no response (network error, time-out or refused by the page)");
  if (std::size_t(fetch->numBytes) > maxBytes)
    return WebResponse::Failure("response larger than " + std::to_string(maxBytes) + " bytes", fetch->status);
  WebResponse r;
  r.status = fetch->status;
  r.body.assign(fetch->data, std::size_t(fetch->numBytes));
  r.ok = fetch->status < 400;
  if (!r.ok) r.error = "HTTP " + std::to_string(fetch->status);
  return r;
}

void Finished(emscripten_fetch_t* fetch) {
  std::unique_ptr<FetchWebClient::Pending> pending(static_cast<FetchWebClient::Pending*>(fetch->userData));
  if (*pending->alive) pending->completions->Post(pending->state, ResponseOf(fetch, pending->maxBytes));
  emscripten_fetch_close(fetch);
}

// A synchronous HEAD request; the status, or 0 when none arrived.
EM_JS(int, voxelle_head_status, (const char* url), {
  try {
    var xhr = new XMLHttpRequest();
    xhr.open('HEAD', UTF8ToString(url), false);
    xhr.send(null);
    return xhr.status;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, voxelle_open_window, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener');
});

EM_JS(int, voxelle_online, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

FetchWebClient::FetchWebClient(WebOptions options)
    : options_(std::move(options)),
      completions_(std::make_shared<WebCompletions>()),
      alive_(std::make_shared<bool>(true)) {}

FetchWebClient::~FetchWebClient() { *alive_ = false; }

WebRequest FetchWebClient::Start(const char* method, std::string url, std::string body,
                                 std::chrono::milliseconds timeout) {
  auto state = std::make_shared<WebRequestState>();
  state->url = url;
  if (!BrowserLauncher::IsOpenableUrl(url)) {
    completions_->Post(state, WebResponse::Failure("not an http or https address"));
    return WebRequest(state);
  }
  auto pending = std::make_unique<Pending>();
  pending->state = state;
  pending->completions = completions_;
  pending->alive = alive_;
  pending->body = std::move(body);
  pending->maxBytes = options_.maxBytes;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned>(timeout.count());
  static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
  if (std::strcmp(method, "POST") == 0) {
    attr.requestHeaders = kFormHeaders;
    attr.requestData = pending->body.data();
    attr.requestDataSize = pending->body.size();
  }
  attr.onsuccess = Finished;
  attr.onerror = Finished;
  attr.userData = pending.release();
  emscripten_fetch(&attr, url.c_str());
  return WebRequest(state);
}

WebRequest FetchWebClient::Get(std::string url) { return Start("GET", std::move(url), {}, options_.totalTimeout); }

WebRequest FetchWebClient::PostForm(std::string url, std::vector<FormField> fields) {
  return Start("POST", std::move(url), FormEncode(fields), options_.totalTimeout);
}

WebRequest FetchWebClient::HeadRequest(std::string url, std::chrono::milliseconds timeout) {
  return Start("HEAD", std::move(url), {}, timeout.count() > 0 ? timeout : kHeadProbeTimeout);
}

WebResponse FetchWebClient::Head(const std::string& url, std::chrono::milliseconds) {
  if (!BrowserLauncher::IsOpenableUrl(url)) return WebResponse::Failure("not an http or https address");
  const int status = voxelle_head_status(url.c_str());
  if (status == 0) return WebResponse::Failure("no response");
  WebResponse r;
  r.status = status;
  r.ok = status < 400;
  if (!r.ok) r.error = "HTTP " + std::to_string(status);
  return r;
}

bool FetchWebClient::OpenUrl(const std::string& url, std::string* error) {
  if (!BrowserLauncher::IsOpenableUrl(url)) {
    if (error) *error = "not an http or https address";
    return false;
  }
  voxelle_open_window(url.c_str());
  return true;
}

bool FetchWebClient::InternetReachable() { return voxelle_online() != 0; }

std::size_t FetchWebClient::Poll() { return completions_->Deliver(); }

// Answers arrive between frames, never while the page's code runs: there is
// nothing to wait on here, only what has already come.
bool FetchWebClient::WaitForCompletions(std::chrono::milliseconds) { return completions_->Queued() > 0; }

}  // namespace voxelle
