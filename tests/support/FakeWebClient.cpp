#include "support/FakeWebClient.h"

#include "engine/web/BrowserLauncher.h"
#include "engine/web/FormEncoding.h"

namespace voxelle {

void FakeWebClient::Serve(const std::string& url, WebResponse response) { routes_[url] = std::move(response); }

void FakeWebClient::ServeBody(const std::string& url, std::string body) {
  WebResponse r;
  r.ok = true;
  r.status = 200;
  r.body = std::move(body);
  Serve(url, std::move(r));
}

WebResponse FakeWebClient::Answer(const std::string& url) const {
  if (!reachable_) return WebResponse::Failure("Could not resolve host");
  auto it = routes_.find(url);
  if (it == routes_.end()) return WebResponse::Failure("HTTP error 404", 404);
  return it->second;
}

WebRequest FakeWebClient::Start(Call call) {
  auto state = std::make_shared<WebRequestState>();
  state->url = call.url;
  WebResponse answer = Answer(call.url);
  state->progress.received = static_cast<long long>(answer.body.size());
  state->progress.total = static_cast<long long>(answer.body.size());
  completions_.Post(state, std::move(answer));
  calls_.push_back(std::move(call));
  return WebRequest(std::move(state));
}

WebRequest FakeWebClient::Get(std::string url) { return Start(Call{"GET", std::move(url), {}}); }

WebRequest FakeWebClient::PostForm(std::string url, std::vector<FormField> fields) {
  return Start(Call{"POST", std::move(url), FormEncode(fields)});
}

WebResponse FakeWebClient::Head(const std::string& url, std::chrono::milliseconds) {
  calls_.push_back(Call{"HEAD", url, {}});
  WebResponse r = Answer(url);
  r.body.clear();
  return r;
}

WebRequest FakeWebClient::HeadRequest(std::string url, std::chrono::milliseconds) {
  auto state = std::make_shared<WebRequestState>();
  state->url = url;
  WebResponse r = Answer(url);
  r.body.clear();
  completions_.Post(state, std::move(r));
  calls_.push_back(Call{"HEAD", std::move(url), {}});
  return WebRequest(std::move(state));
}

bool FakeWebClient::OpenUrl(const std::string& url, std::string* error) {
  if (!BrowserLauncher::IsOpenableUrl(url)) {
    if (error) *error = "refused address '" + url.substr(0, 80) + "'";
    return false;
  }
  opened_.push_back(url);
  return true;
}

std::size_t FakeWebClient::Poll() { return hold_ ? 0 : completions_.Deliver(); }

bool FakeWebClient::WaitForCompletions(std::chrono::milliseconds) { return completions_.Queued() > 0; }

}  // namespace voxelle
