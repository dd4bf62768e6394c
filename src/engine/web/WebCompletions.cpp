#include "engine/web/WebCompletions.h"

namespace voxelle {

void WebCompletions::Post(std::shared_ptr<WebRequestState> state, WebResponse response) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(std::move(state), std::move(response));
  }
  posted_.notify_all();
}

std::size_t WebCompletions::Deliver() {
  std::vector<std::pair<std::shared_ptr<WebRequestState>, WebResponse>> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(queue_);
  }
  for (auto& [state, response] : ready) {
    state->response = std::move(response);
    state->done = true;
    // Moved out first: the callback may start another request on this state's owner.
    if (auto callback = std::exchange(state->onDone, {})) callback(state->response);
  }
  return ready.size();
}

bool WebCompletions::WaitForAny(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

std::size_t WebCompletions::Queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace voxelle
