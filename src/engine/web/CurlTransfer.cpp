#include "engine/web/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace voxelle {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string* body;
  std::size_t maxBytes;
  bool overflow = false;
  const std::atomic<bool>* cancel;
  WebProgress* progress = nullptr;
};

std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (sink->body->size() + n > sink->maxBytes) {
    sink->overflow = true;
    return 0;  // a short count makes curl stop with a write error
  }
  sink->body->append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  const auto* sink = static_cast<Sink*>(user);
  if (sink->progress) {
    sink->progress->received = static_cast<long long>(now);
    sink->progress->total = static_cast<long long>(total);
  }
  return sink->cancel && sink->cancel->load() ? 1 : 0;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

WebResponse CurlTransfer::Run(const WebOptions& options, const std::atomic<bool>* cancel, WebProgress* progress) const {
  GlobalInit();
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return WebResponse::Failure("cannot start a transfer");
  CURL* c = easy.get();

  const auto total = timeout.count() > 0 ? timeout : options.totalTimeout;
  const auto connect = std::min(total, options.connectTimeout);
  WebResponse out;
  Sink sink{&out.body, options.maxBytes, false, cancel, progress};
  char errorText[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(total.count()));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(connect.count()));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_USERAGENT, options.userAgent.c_str());
  // A probe reads no body, so a large file must not make it fail.
  if (method != Method::Head) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
  if (method == Method::Head) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  if (method == Method::PostForm) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());  // sent as x-www-form-urlencoded
  }

  const CURLcode rc = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.status);
  if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
    out.body.clear();
    out.error = "response larger than " + std::to_string(options.maxBytes) + " bytes";
    return out;
  }
  if (rc == CURLE_ABORTED_BY_CALLBACK) {
    out.body.clear();
    out.error = "request cancelled";
    return out;
  }
  if (rc != CURLE_OK) {
    out.body.clear();
    out.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(rc));
    return out;
  }
  if (out.status >= 400) {
    out.error = "HTTP error " + std::to_string(out.status);
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace voxelle
