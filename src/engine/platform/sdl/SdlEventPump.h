#pragma once
#include <functional>
#include <map>

#include "engine/platform/sdl/PointerEvent.h"
#include "engine/platform/sdl/SdlWindow.h"

union SDL_Event;

namespace voxelle {

// Drains SDL's queue once per frame and turns it into what the game hears:
// pointers (touches; the mouse stands in for finger 0), key presses, pause
// on focus loss or minimising, resume, resize, and quit.
class SdlEventPump {
 public:
  struct Hooks {
    std::function<void(const PointerEvent&)> pointer;
    std::function<void(int sdlKeycode, bool down)> key;
    std::function<void(bool paused)> pause;
    std::function<void()> resized;
    std::function<void()> quit;
  };

  SdlEventPump(SdlWindow& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {}

  void Poll();
  void Handle(const SDL_Event& e);
  bool paused() const { return paused_; }

 private:
  void Pointer(PointerEvent::Phase phase, long long finger, float x, float y);
  void SetPaused(bool p);

  SdlWindow& window_;
  Hooks hooks_;
  bool paused_ = false;
  bool mouseDown_ = false;
};

}  // namespace voxelle
