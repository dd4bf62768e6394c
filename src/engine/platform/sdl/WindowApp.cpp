#include "engine/platform/sdl/WindowApp.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#endif

namespace voxelle {

WindowApp::WindowApp(WindowOptions options) : options_(std::move(options)) {
  SdlSession::PreferOffscreenWithoutDisplay();
  session_ = std::make_unique<SdlSession>();
  // The runtime exists even without a window, so callers can always tear down.
  runtime_ = std::make_unique<Runtime>(options_.runtime);
  if (!session_->videoOk()) {
    error_ = session_->error();
    return;
  }
  window_ = std::make_unique<SdlWindow>(options_.title, options_.size, options_.hidden, options_.fitDisplay);
  if (!window_->ok()) {
    error_ = window_->error();
    Log::Error(error_);
    return;
  }
  renderer_ = std::make_unique<GlRenderer>(window_->flavour());
  if (!renderer_->ok()) {
    error_ = renderer_->error();
    return;
  }
  // The interface draws at the end of the frame, over the scene and before
  // the renderer serves screen captures, so captures show it.
  ui_ = std::make_unique<UiRenderer>(window_->flavour());
  runtime_->AddStage(ui_.get());
  runtime_->AddStage(renderer_.get());
  SdlEventPump::Hooks hooks;
  hooks.input = [this](InputEvent e) {
    if (onInput) onInput(e);
    runtime_->input().Push(std::move(e));
  };
  hooks.pause = [this](bool paused) { runtime_->Pause(paused); };
  hooks.resized = [this] { SyncScreen(); };
  hooks.quit = [this] { quitting_ = true; };
  hooks.shown = [this](bool shown) {
    if (auto* audio = runtime_->platform().audio) audio->SetPaused(!shown);
  };
  pump_ = std::make_unique<SdlEventPump>(*window_, std::move(hooks));
#ifdef __EMSCRIPTEN__
  // A hidden page stops its animation frames at once, so SDL's own events
  // would come only once it shows again: it pauses (and saves) and holds
  // its sounds from the page's event, and saved files go on to lasting storage.
  BrowserPage::OnVisibility([this](bool hidden) {
    runtime_->Pause(hidden);
    if (auto* audio = runtime_->platform().audio) audio->SetPaused(hidden);
  });
  BrowserPage::KeepWritesDurable();
#endif
  SyncScreen();
  Log::Info("[WindowApp] " + window_->glVersion() + (window_->flavour() == GlFlavour::Es3 ? " (ES)" : " (desktop)"));
}

WindowApp::~WindowApp() {
  painter_.Wait();
  if (ui_) runtime_->RemoveStage(ui_.get());
  if (renderer_) {
    runtime_->RemoveStage(renderer_.get());
  }
  // Behaviours hear of the quit while the GL context still exists.
  if (runtime_) runtime_->Shutdown();
  pump_.reset();
  ui_.reset();
  renderer_.reset();
  runtime_.reset();
  window_.reset();
  session_.reset();
}

void WindowApp::SyncScreen() {
  const WindowSize s = window_->drawableSize();
  Screen& screen = runtime_->screen();
  screen.width = std::max(s.width, 1);
  screen.height = std::max(s.height, 1);
  screen.dpi = window_->dpi();
}

bool WindowApp::Step() {
  if (!ok() || quitting_) return false;
  pump_->Poll();
  if (quitting_ || runtime_->quitRequested()) {
    quitting_ = true;
    return false;
  }
  if (!pump_->shown() && options_.fixedFrameTime <= 0) {
    // Out of sight, as a phone app in the background: no frames, no drawing;
    // the thread sleeps until the window system has news.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, kHiddenWaitMs)) pump_->Handle(e);
    lastTicks_ = 0;  // the time away is not one long frame
    return true;
  }
  SyncScreen();
  const unsigned long long now = SDL_GetPerformanceCounter();
  float dt = options_.fixedFrameTime;
  if (dt <= 0) {
    // A long stall (debugger, window drag) must not become one huge step.
    dt = lastTicks_ == 0 ? 1.f / 60.f
                         : float(double(now - lastTicks_) / double(SDL_GetPerformanceFrequency()));
    dt = std::clamp(dt, 0.f, 0.1f);
  }
  lastTicks_ = now;
  // Pictures the interface made are painted aside while this frame draws
  // the ones it shows.
  painter_.Start();
  runtime_->Frame(dt);
  window_->Swap();
  if (afterFrame) afterFrame();
  if (options_.fixedFrameTime <= 0) KeepFrameRate(now);
  return true;
}

Vec2 WindowApp::ScreenToWindowPoint(Vec2 screen) const {
  const WindowSize px = window_->drawableSize();
  const WindowSize pt = window_->windowSize();
  const float sx = px.width > 0 ? float(pt.width) / float(px.width) : 1.f;
  const float sy = px.height > 0 ? float(pt.height) / float(px.height) : 1.f;
  return {screen.x * sx, (float(px.height) - screen.y) * sy};
}

// Vsync already paces a real display; without it (offscreen, some drivers)
// this holds frames to the target rate instead of spinning.
void WindowApp::KeepFrameRate(unsigned long long frameStart) {
#ifdef __EMSCRIPTEN__
  (void)frameStart;
  return;  // the browser's animation frames set the pace
#endif
  const int rate = runtime_->time().targetFrameRate;
  if (rate <= 0) return;
  const double freq = double(SDL_GetPerformanceFrequency());
  const double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
  const double left = 1.0 / double(rate) - spent;
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

void WindowApp::Run(int maxFrames) {
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: this returns at once, and the app must live on.
  (void)maxFrames;
  BrowserPage::RunFrames([this] { Step(); });
  return;
#endif
  for (int i = 0; maxFrames <= 0 || i < maxFrames; ++i)
    if (!Step()) break;
}

Image WindowApp::CaptureFrame() {
  Image shot;
  if (!ok()) return shot;
  renderer_->RequestCapture([&shot](Image img) { shot = std::move(img); });
  Step();
  return shot;
}

}  // namespace voxelle
