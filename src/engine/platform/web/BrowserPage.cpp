#include "engine/platform/web/BrowserPage.h"

#include <emscripten.h>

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

// What waits for the first frame runs at the start of the second, once the
// browser has had the first to show: it may take a while (the sound device).
void CallFrame() {
  static int frames = 0;
  if (frames == 1) {
    std::function<void()> then;
    then.swap(AfterFirstFrameCall());
    if (then) then();
  }
  FrameCallback()();
  if (frames == 0) EM_ASM({ if (Module.voxellePage) Module.voxellePage.firstFrame(); });
  if (frames < 2) ++frames;
}

EM_JS(void, voxelle_start_frames, (std::uintptr_t frame), {
  function tick() {
    dynCall('v', frame, []);
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
});

}  // namespace

void BrowserPage::RunFrames(std::function<void()> frame) {
  FrameCallback() = std::move(frame);
  voxelle_start_frames(reinterpret_cast<std::uintptr_t>(&CallFrame));
}

void BrowserPage::OnVisibility(std::function<void(bool hidden)> listener) {
  VisibilityListener() = std::move(listener);
}

void BrowserPage::AfterFirstFrame(std::function<void()> then) { AfterFirstFrameCall() = std::move(then); }

// A finger is the only pointer when the page has a coarse one and no fine
// one (a mouse, a pen): a phone or a tablet without a keyboard case.
EM_JS(int, voxelle_finger_only, (), {
  if (!window.matchMedia) return 0;
  return matchMedia('(any-pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches ? 1 : 0;
});

bool BrowserPage::FingerOnly() { return voxelle_finger_only() != 0; }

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
