#include "engine/platform/sdl/SdlEventPump.h"

#include <SDL2/SDL.h>

namespace voxelle {

void SdlEventPump::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void SdlEventPump::Pointer(PointerEvent::Phase phase, long long finger, float x, float y) {
  if (hooks_.pointer) hooks_.pointer({phase, finger, x, y});
}

void SdlEventPump::SetPaused(bool p) {
  if (p == paused_) return;
  paused_ = p;
  if (hooks_.pause) hooks_.pause(p);
}

void SdlEventPump::Handle(const SDL_Event& e) {
  const WindowSize px = window_.drawableSize();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(window_.windowId()), &ww, &wh);
  // Mouse positions come in window points; drawing happens in pixels.
  const float sx = ww > 0 ? float(px.width) / float(ww) : 1.f;
  const float sy = wh > 0 ? float(px.height) / float(wh) : 1.f;
  switch (e.type) {
    case SDL_QUIT:
      SetPaused(true);
      if (hooks_.quit) hooks_.quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          if (hooks_.resized) hooks_.resized();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          SetPaused(true);
          if (hooks_.quit) hooks_.quit();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_.ToggleFullscreen();
      if (hooks_.key) hooks_.key(e.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      if (hooks_.key) hooks_.key(e.key.keysym.sym, false);
      break;
    // Touch screens also send synthetic mouse events; those carry
    // SDL_TOUCH_MOUSEID and are skipped so a finger counts once.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        Pointer(PointerEvent::Phase::Began, 0, float(e.button.x) * sx, float(px.height) - float(e.button.y) * sy);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        Pointer(PointerEvent::Phase::Moved, 0, float(e.motion.x) * sx, float(px.height) - float(e.motion.y) * sy);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        Pointer(PointerEvent::Phase::Ended, 0, float(e.button.x) * sx, float(px.height) - float(e.button.y) * sy);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 across the window, top-left origin.
      const auto phase = e.type == SDL_FINGERDOWN   ? PointerEvent::Phase::Began
                         : e.type == SDL_FINGERUP ? PointerEvent::Phase::Ended
                                                  : PointerEvent::Phase::Moved;
      Pointer(phase, static_cast<long long>(e.tfinger.fingerId), e.tfinger.x * float(px.width),
              (1.f - e.tfinger.y) * float(px.height));
      break;
    }
    default:
      break;
  }
}

}  // namespace voxelle
