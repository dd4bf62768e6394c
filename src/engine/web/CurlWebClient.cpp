#include "engine/web/CurlWebClient.h"

#include <system_error>

#include "engine/web/FormEncoding.h"
#include "engine/web/Reachability.h"

namespace voxelle {

CurlWebClient::CurlWebClient(WebOptions options, std::vector<std::string> browserCommand)
    : options_(std::move(options)), browser_(std::move(browserCommand)) {}

CurlWebClient::~CurlWebClient() {
  cancel_ = true;
  for (auto& w : workers_) w.thread.join();
  workers_.clear();
  completions_.Deliver();
}

WebRequest CurlWebClient::Get(std::string url) {
  CurlTransfer t;
  t.method = CurlTransfer::Method::Get;
  t.url = std::move(url);
  return Start(std::move(t));
}

WebRequest CurlWebClient::PostForm(std::string url, std::vector<FormField> fields) {
  CurlTransfer t;
  t.method = CurlTransfer::Method::PostForm;
  t.url = std::move(url);
  t.body = FormEncode(fields);
  return Start(std::move(t));
}

WebRequest CurlWebClient::Start(CurlTransfer transfer) {
  JoinFinished();
  auto state = std::make_shared<WebRequestState>();
  state->url = transfer.url;
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // The thread owns copies of everything it reads except the client's own
  // members, which outlive it because the destructor joins it.
  try {
    std::thread thread([this, state, finished, t = std::move(transfer)] {
      completions_.Post(state, t.Run(options_, &cancel_, &state->progress));
      *finished = true;
    });
    workers_.push_back(Worker{std::move(thread), std::move(finished)});
  } catch (const std::system_error& e) {
    // No thread to be had: the request fails like any other, at the next Poll.
    completions_.Post(state, WebResponse::Failure(std::string("cannot start the request: ") + e.what()));
  }
  return WebRequest(std::move(state));
}

void CurlWebClient::JoinFinished() {
  std::erase_if(workers_, [](Worker& w) {
    if (!w.finished->load()) return false;
    w.thread.join();
    return true;
  });
}

WebResponse CurlWebClient::Head(const std::string& url, std::chrono::milliseconds timeout) {
  CurlTransfer t;
  t.method = CurlTransfer::Method::Head;
  t.url = url;
  t.timeout = timeout.count() > 0 ? timeout : kHeadProbeTimeout;
  WebOptions o = options_;
  o.connectTimeout = t.timeout;
  return t.Run(o, &cancel_);
}

WebRequest CurlWebClient::HeadRequest(std::string url, std::chrono::milliseconds timeout) {
  CurlTransfer t;
  t.method = CurlTransfer::Method::Head;
  t.url = std::move(url);
  t.timeout = timeout.count() > 0 ? timeout : kHeadProbeTimeout;
  return Start(std::move(t));
}

bool CurlWebClient::OpenUrl(const std::string& url, std::string* error) { return browser_.Open(url, error); }

bool CurlWebClient::InternetReachable() { return AnyNetworkInterfaceUp(); }

std::size_t CurlWebClient::Poll() {
  const std::size_t n = completions_.Deliver();
  JoinFinished();
  browser_.Reap();
  return n;
}

bool CurlWebClient::WaitForCompletions(std::chrono::milliseconds timeout) { return completions_.WaitForAny(timeout); }

}  // namespace voxelle
