#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Runtime.h"

namespace voxelle {

// Runs actions posted from any thread on the main thread, at the start of
// the next frame. Add it as a frame stage.
class MainThreadDispatcher : public FrameStage {
 public:
  MainThreadDispatcher() = default;
  MainThreadDispatcher(const MainThreadDispatcher&) = delete;
  MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

  void Post(std::function<void()> action);  // any thread
  void BeginFrame() override;               // main thread: runs what was posted

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace voxelle
