#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlSession.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/view/DeferredPainter.h"
#include "engine/view/Image.h"

namespace voxelle {

struct WindowOptions {
  std::string title = "Voxelle";
  WindowSize size{540, 960};  // a portrait phone
  bool hidden = false;
  bool fitDisplay = false;  // shrink `size` to the display when it does not fit
  // > 0: every frame lasts this long (repeatable screenshots), run flat out;
  // else real time, held to the runtime's target frame rate.
  float fixedFrameTime = 0;
  RuntimeOptions runtime;
};

// The game in a window: SDL, the GL context, a runtime with the renderer
// as a frame stage, and the event pump. Frames run with real time.
class WindowApp {
 public:
  explicit WindowApp(WindowOptions options = {});
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // False when no window or GL context could be had; error() says why.
  bool ok() const { return renderer_ != nullptr && renderer_->ok(); }
  const std::string& error() const { return error_; }

  Runtime& runtime() { return *runtime_; }
  Scene& scene() { return runtime_->scene(); }
  GlRenderer& renderer() { return *renderer_; }
  UiRenderer& ui() { return *ui_; }
  SdlWindow& window() { return *window_; }
  // The system clipboard; the application puts it, the renderer (as the
  // screen capture) and the interface's font in the runtime's table.
  Clipboard& clipboard() { return clipboard_; }

  // Sees every input event on its way to the runtime's input layer.
  std::function<void(const InputEvent&)> onInput;
  // Runs after each frame has been shown.
  std::function<void()> afterFrame;

  // Screen pixels (origin bottom-left) to window points (origin top-left),
  // the units of the desktop's mouse; they differ on high-density screens.
  Vec2 ScreenToWindowPoint(Vec2 screen) const;

  // One frame: events, the runtime's frame, present. False once quitting.
  bool Step();
  // Until the window closes, or `maxFrames` frames when above zero. In the
  // browser it hands the frames to the page and returns at once.
  void Run(int maxFrames = 0);
  // Runs one more frame and returns what it showed.
  Image CaptureFrame();

 private:
  static constexpr int kHiddenWaitMs = 250;  // longest sleep while out of sight (quit requests are checked between)
  void SyncScreen();
  void KeepFrameRate(unsigned long long frameStart);

  WindowOptions options_;
  std::string error_;
  std::unique_ptr<SdlSession> session_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<SdlEventPump> pump_;
  SdlClipboard clipboard_;
  DeferredPainter painter_;  // joined before the runtime and what it drew go
  unsigned long long lastTicks_ = 0;
  bool quitting_ = false;
};

}  // namespace voxelle
