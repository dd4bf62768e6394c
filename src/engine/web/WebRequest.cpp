#include "engine/web/WebRequest.h"

namespace voxelle {

namespace {
const WebResponse kNoResponse = WebResponse::Failure("no request");
const std::string kNoUrl;
}  // namespace

const WebResponse& WebRequest::response() const { return state_ ? state_->response : kNoResponse; }

const std::string& WebRequest::url() const { return state_ ? state_->url : kNoUrl; }

void WebRequest::OnDone(std::function<void(const WebResponse&)> callback) const {
  if (!state_ || !callback) return;
  if (state_->done) {
    callback(state_->response);
    return;
  }
  state_->onDone = std::move(callback);
}

WaitUntil WebRequest::Until() const {
  auto s = state_;
  return WaitUntil{[s] { return !s || s->done; }};
}

void WebRequest::Awaiter::await_suspend(Sequence::Handle h) const {
  auto s = state;
  detail::SuspendOn(h, WaitKind::Until, 0, [s] { return s->done; });
}

WebResponse WebRequest::Awaiter::await_resume() const { return state ? state->response : kNoResponse; }

}  // namespace voxelle
