#include "engine/platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/sdl/DisplayDensity.h"

namespace voxelle {

WindowSize SdlWindow::FitDisplay(WindowSize size) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
  // Room for the title bar and the desktop's panels.
  const float room = 0.92f;
  const float scale = std::min({1.f, room * float(usable.w) / float(size.width), room * float(usable.h) / float(size.height)});
  if (scale >= 1.f) return size;
  return {std::max(16, int(float(size.width) * scale)), std::max(16, int(float(size.height) * scale))};
}

SdlWindow::SdlWindow(const std::string& title, WindowSize size, bool hidden, bool fitDisplay) {
  if (fitDisplay) size = FitDisplay(size);
  // VOXELLE_GL=desktop skips ES, to try the fallback on a machine that has both.
  const char* want = std::getenv("VOXELLE_GL");
  const bool desktopOnly = want && std::string_view(want) == "desktop";
  for (GlFlavour f : {GlFlavour::Es3, GlFlavour::Desktop33}) {
    if (desktopOnly && f == GlFlavour::Es3) continue;
    if (TryContext(f, size)) break;
    if (window_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
  }
  if (!context_) return;
  SDL_SetWindowTitle(window_, title.c_str());
  if (!hidden) SDL_ShowWindow(window_);
  // Late vsync failure is harmless: frames then run as fast as they can.
  SDL_GL_SetSwapInterval(1);
}

bool SdlWindow::TryContext(GlFlavour f, WindowSize size) {
  SDL_GL_ResetAttributes();
  if (f == GlFlavour::Es3) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow("Voxelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error_ = std::string("[SdlWindow] window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("[SdlWindow] GL context: ") + SDL_GetError();
    Log::Info(error_);
    return false;
  }
  flavour_ = f;
  error_.clear();
  return true;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string SdlWindow::glVersion() const {
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return v ? v : "";
}

WindowSize SdlWindow::drawableSize() const {
  WindowSize s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  if (s.width <= 0 || s.height <= 0) SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

WindowSize SdlWindow::windowSize() const {
  WindowSize s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

float SdlWindow::dpi() const {
  float d = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  const bool reported = display >= 0 && SDL_GetDisplayDPI(display, &d, nullptr, nullptr) == 0;
  return DisplayDensity::Choose(reported, d);
}

void SdlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

unsigned SdlWindow::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace voxelle
