#include "engine/platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/files/FileSystem.h"

namespace voxelle {

namespace {

std::function<void()>& FrameCallback() {
  static std::function<void()> frame;
  return frame;
}

std::function<void(bool)>& VisibilityListener() {
  static std::function<void(bool)> listener;
  return listener;
}

std::function<void()>& AfterFirstFrameCall() {
  static std::function<void()> then;
  return then;
}

std::function<void()>& LateFileListener() {
  static std::function<void()> arrived;
  return arrived;
}

// The stack pointer where RunFrames was called. Leaving for the browser's
// loop unwinds through frames whose exception landing pads put the stack
// pointer back up, over the objects of RunFrames' callers that the game goes
// on using. From the first animation frame on, the stack pointer stays
// below them, for the frames and for every event the page hands to the game.
std::uintptr_t& LoopStack() {
  static std::uintptr_t sp = 0;
  return sp;
}

void CallFrame() {
  static bool first = true;
  FrameCallback()();
  if (first) {
    first = false;
    EM_ASM({ if (Module.voxellePage) Module.voxellePage.firstFrame(); });
    std::function<void()> then;
    then.swap(AfterFirstFrameCall());
    if (then) then();
  }
}

EM_JS(void, voxelle_start_frames, (std::uintptr_t sp, std::uintptr_t frame), {
  var first = true;
  function tick() {
    if (first) {
      first = false;
      stackRestore(sp);
    }
    dynCall('v', frame, []);
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
});

}  // namespace

void BrowserPage::RunFrames(std::function<void()> frame) {
  FrameCallback() = std::move(frame);
  // A little below this frame, so nothing of the callers' is ever reused.
  LoopStack() = (emscripten_stack_get_current() - 256) & ~std::uintptr_t(15);
  voxelle_start_frames(LoopStack(), reinterpret_cast<std::uintptr_t>(&CallFrame));
  emscripten_exit_with_live_runtime();  // unwinds to the browser, which then calls the frames
  std::abort();  // not reached
}

void BrowserPage::OnVisibility(std::function<void(bool hidden)> listener) {
  VisibilityListener() = std::move(listener);
}

void BrowserPage::AfterFirstFrame(std::function<void()> then) { AfterFirstFrameCall() = std::move(then); }

void BrowserPage::FetchLateFiles(const std::string& folder, std::function<void()> arrived) {
  LateFileListener() = std::move(arrived);
  EM_ASM({ if (Module.voxellePage) Module.voxellePage.fetchLateFiles(UTF8ToString($0)); }, folder.c_str());
}

void BrowserPage::KeepWritesDurable() {
  SetWriteCommitListener([](const std::filesystem::path&) { FlushFiles(); });
}

void BrowserPage::FlushFiles() {
  EM_ASM({ if (Module.voxellePage) Module.voxellePage.flushFiles(); });
}

}  // namespace voxelle

// Called by the page each time a late file has been written.
extern "C" EMSCRIPTEN_KEEPALIVE void voxelle_page_late_file() {
  if (const auto& arrived = voxelle::LateFileListener()) arrived();
}

// Called by the page on visibilitychange and pagehide.
extern "C" EMSCRIPTEN_KEEPALIVE void voxelle_page_visibility(int hidden) {
  if (const auto& listener = voxelle::VisibilityListener()) listener(hidden != 0);
  voxelle::BrowserPage::FlushFiles();
}
