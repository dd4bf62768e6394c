#include "engine/share/MainThreadDispatcher.h"

namespace voxelle {

void MainThreadDispatcher::Post(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(action));
}

void MainThreadDispatcher::BeginFrame() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    run.swap(queue_);
  }
  for (auto& action : run) action();
}

}  // namespace voxelle
