#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Sequence.h"
#include "engine/web/WebResponse.h"

namespace voxelle {

// Bytes of a body received so far and announced in all (0: not known),
// written by the transfer's thread while it runs, read by the main loop.
struct WebProgress {
  std::atomic<long long> received{0};
  std::atomic<long long> total{0};
};

// What a request shares between its handle and the client. `done` and
// `response` are written only on the main thread, when the client delivers
// completions, so sequences read them without locks.
struct WebRequestState {
  std::string url;
  bool done = false;
  WebResponse response;
  std::function<void(const WebResponse&)> onDone;  // called once, on the main thread
  WebProgress progress;
};

// A started GET or POST. A sequence waits for it with
//   WebResponse r = co_await web.Get(url);
// or with `co_await request.Until();` and then reads `response()`.
class WebRequest {
 public:
  WebRequest() = default;
  explicit WebRequest(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}

  bool Valid() const { return state_ != nullptr; }
  bool isDone() const { return state_ && state_->done; }
  // Only meaningful once isDone().
  const WebResponse& response() const;
  const std::string& url() const;
  // While it runs: the body's bytes received and announced (0 when unknown).
  long long received() const { return state_ ? state_->progress.received.load() : 0; }
  long long total() const { return state_ ? state_->progress.total.load() : 0; }
  // Runs `callback` on the main thread at delivery (at once if already done).
  void OnDone(std::function<void(const WebResponse&)> callback) const;
  // A WaitUntil that holds once the response has been delivered.
  WaitUntil Until() const;

  struct Awaiter {
    std::shared_ptr<WebRequestState> state;
    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(Sequence::Handle h) const;
    WebResponse await_resume() const;
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::shared_ptr<WebRequestState> state_;
};

}  // namespace voxelle
