#pragma once
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/core/Runtime.h"

namespace voxelle {

// Runs `work` on a thread of its own; where no thread can be had (the
// browser), when its result is first asked for. Either way no runtime is
// current while it runs, so what it builds (templates, their colliders)
// joins no world of the running game. What `work` throws is thrown by the
// future's get(), and a future let go of waits for its thread.
template <typename Work>
std::future<std::invoke_result_t<Work>> RunAside(Work work) {
  auto off = [work = std::move(work)]() mutable {
    const Runtime::OffThisThread noRuntime;
    return work();
  };
#ifdef __EMSCRIPTEN__
  // The browser build has no threads, and there an asynchronous std::async
  // waits for ever instead of failing as std::thread does.
  return std::async(std::launch::deferred, std::move(off));
#else
  try {
    return std::async(std::launch::async, off);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(off));
  }
#endif
}

}  // namespace voxelle
