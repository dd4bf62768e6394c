#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/web/WebRequest.h"

namespace voxelle {

// The hand-over from transfer threads to the main loop: workers post
// finished responses; the main thread delivers them into their requests.
class WebCompletions {
 public:
  // Any thread.
  void Post(std::shared_ptr<WebRequestState> state, WebResponse response);
  // Main thread: marks the posted requests done and runs their callbacks;
  // returns how many were delivered.
  std::size_t Deliver();
  // Blocks until at least one completion waits for delivery, or the time-out.
  bool WaitForAny(std::chrono::milliseconds timeout);
  std::size_t Queued() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::pair<std::shared_ptr<WebRequestState>, WebResponse>> queue_;
};

}  // namespace voxelle
