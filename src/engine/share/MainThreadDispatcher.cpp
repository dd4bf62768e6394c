#include "engine/share/MainThreadDispatcher.h"

#include <atomic>

namespace voxelle {

namespace {
std::atomic<MainThreadDispatcher*> g_current{nullptr};
}

MainThreadDispatcher::MainThreadDispatcher() { g_current = this; }

MainThreadDispatcher::~MainThreadDispatcher() {
  MainThreadDispatcher* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

MainThreadDispatcher* MainThreadDispatcher::Current() { return g_current; }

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
