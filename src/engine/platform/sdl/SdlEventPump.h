#pragma once
#include <functional>

#include "engine/input/InputEvent.h"
#include "engine/platform/sdl/SdlWindow.h"

union SDL_Event;

namespace voxelle {

// Drains SDL's queue once per frame and turns it into what the game hears:
// input events for the input layer (touches from touch screens, the mouse,
// keys and typed text, in drawable pixels from the bottom-left corner),
// pause on focus loss or minimising, resume, resize, and quit.
class SdlEventPump {
 public:
  struct Hooks {
    std::function<void(InputEvent)> input;
    std::function<void(bool paused)> pause;
    std::function<void()> resized;
    std::function<void()> quit;
    std::function<void(bool shown)> shown;  // the window came into sight or went out of it
  };

  SdlEventPump(SdlWindow& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {}

  void Poll();
  void Handle(const SDL_Event& e);
  bool paused() const { return paused_; }
  // False while the window is minimised or hidden: nothing of it can be seen.
  bool shown() const { return shown_; }

 private:
  void Emit(InputEvent e);
  void SetPaused(bool p);
  void SetShown(bool s);
  // Window points (mouse) to drawable pixels, y flipped to grow upward.
  Vec2 FromWindowPoint(int x, int y) const;

  SdlWindow& window_;
  Hooks hooks_;
  bool paused_ = false;
  bool shown_ = true;
};

}  // namespace voxelle
