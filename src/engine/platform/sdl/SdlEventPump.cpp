#include "engine/platform/sdl/SdlEventPump.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlKeyMap.h"

namespace voxelle {

namespace {
// SDL numbers buttons from 1 (left, middle, right); the input layer from 0
// (left, right, middle).
int ButtonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

void SdlEventPump::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void SdlEventPump::Emit(InputEvent e) {
  if (hooks_.input) hooks_.input(std::move(e));
}

void SdlEventPump::SetPaused(bool p) {
  if (p == paused_) return;
  paused_ = p;
  if (hooks_.pause) hooks_.pause(p);
}

void SdlEventPump::SetShown(bool s) {
  if (s == shown_) return;
  shown_ = s;
  Log::Info(s ? "[Window] in sight again" : "[Window] out of sight: no frames until it is shown");
  if (hooks_.shown) hooks_.shown(s);
}

Vec2 SdlEventPump::FromWindowPoint(int x, int y) const {
  const WindowSize px = window_.drawableSize();
  const WindowSize pt = window_.windowSize();
  const float sx = pt.width > 0 ? float(px.width) / float(pt.width) : 1.f;
  const float sy = pt.height > 0 ? float(px.height) / float(pt.height) : 1.f;
  return {float(x) * sx, float(px.height) - float(y) * sy};
}

void SdlEventPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      SetPaused(true);
      if (hooks_.quit) hooks_.quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetPaused(true);
          SetShown(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetShown(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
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
      if (!e.key.repeat) Emit(InputEvent::KeyDown(SdlKeyMap::FromSdl(e.key.keysym.sym)));
      break;
    case SDL_KEYUP:
      Emit(InputEvent::KeyUp(SdlKeyMap::FromSdl(e.key.keysym.sym)));
      break;
    case SDL_TEXTINPUT:
      Emit(InputEvent::Text(e.text.text));
      break;
    // Touch screens also send mouse events made up from the first finger;
    // those carry SDL_TOUCH_MOUSEID and are skipped so a finger counts once.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && ButtonIndex(e.button.button) >= 0) {
        const Vec2 at = FromWindowPoint(e.button.x, e.button.y);
        const int b = ButtonIndex(e.button.button);
        Emit(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(b, at) : InputEvent::MouseUp(b, at));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Emit(InputEvent::MouseMove(FromWindowPoint(e.motion.x, e.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        Emit(InputEvent::MouseWheel({float(e.wheel.x) * flip, float(e.wheel.y) * flip}));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 across the window from the top-left.
      const WindowSize px = window_.drawableSize();
      const Vec2 at{e.tfinger.x * float(px.width), (1.f - e.tfinger.y) * float(px.height)};
      const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
      Emit(e.type == SDL_FINGERDOWN ? InputEvent::TouchDown(id, at)
           : e.type == SDL_FINGERUP ? InputEvent::TouchUp(id, at)
                                    : InputEvent::TouchMove(id, at));
      break;
    }
    default:
      break;
  }
}

}  // namespace voxelle
