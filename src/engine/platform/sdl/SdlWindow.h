#pragma once
#include <string>

#include "engine/render/ShaderProgram.h"

struct SDL_Window;

namespace voxelle {

struct WindowSize {
  int width = 540;
  int height = 960;
};

// A resizable, high-density aware window with a GL context: OpenGL ES 3.0
// first, desktop GL 3.3 core when ES is not offered. Same shaders for both.
class SdlWindow {
 public:
  // With `fitDisplay`, a size larger than the display's usable area shrinks
  // to fit it, keeping its shape (a portrait phone window on a laptop).
  SdlWindow(const std::string& title, WindowSize size, bool hidden, bool fitDisplay = false);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  GlFlavour flavour() const { return flavour_; }
  std::string glVersion() const;

  // Pixels actually drawn (larger than the window on high-density screens).
  WindowSize drawableSize() const;
  // Window points, in which SDL reports the mouse.
  WindowSize windowSize() const;
  // Dots per inch of the window's display, with a fallback.
  float dpi() const;
  void ToggleFullscreen();
  void Swap();
  unsigned windowId() const;

 private:
  bool TryContext(GlFlavour flavour, WindowSize size);
  static WindowSize FitDisplay(WindowSize size);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlFlavour flavour_ = GlFlavour::Es3;
  bool fullscreen_ = false;
  std::string error_;
};

}  // namespace voxelle
