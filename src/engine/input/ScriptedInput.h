#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vec2.h"

namespace voxelle {

class Input;

// Gestures for tests and the headless autoplay, fed to Input frame by frame
// through the same event queue a window backend uses. Gestures play one
// after another; each frame of the script is handed over at the start of a
// frame, so the first frame after queueing a tap already sees it begin.
//
//   ScriptedInput script(app.runtime().input());
//   script.Drag({270, 300}, {270, 420}, 10);  // Began, 10 × Moved, Ended
//   app.RunFrames(script.framesLeft());
//
// The script must not outlive the Input it feeds.
class ScriptedInput : public IInputSource {
 public:
  explicit ScriptedInput(Input& input);
  ~ScriptedInput() override;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // Down, then up on the next frame.
  ScriptedInput& Tap(Vec2 at);
  // Down at `from`, then `frames` even steps to `to`, then (when asked) up
  // at `to` on the frame after. Left down, the finger stays where it ended
  // until Continue or Release.
  ScriptedInput& Drag(Vec2 from, Vec2 to, int frames, bool release = true);
  // Moves the finger a Drag left down on to `to` in `frames` steps.
  ScriptedInput& Continue(Vec2 to, int frames);
  // Lifts every finger still down.
  ScriptedInput& Release();
  // Down, `frames` frames without moving, then up.
  ScriptedInput& Hold(Vec2 at, int frames);
  // Two fingers on a horizontal line through `center`, `startDistance`
  // apart, drawn to `endDistance` apart over `frames` frames, then lifted.
  ScriptedInput& Pinch(Vec2 center, float startDistance, float endDistance, int frames);
  // Two fingers side by side carried together from `from` to `to`.
  ScriptedInput& Pan(Vec2 from, Vec2 to, int frames);
  // Frames with no events (held fingers stay still).
  ScriptedInput& Wait(int frames);
  // Any events, all in one frame.
  ScriptedInput& Events(std::vector<InputEvent> events);

  int framesLeft() const { return int(frames_.size()); }
  bool done() const { return frames_.empty(); }

  void PumpEvents(Input& input) override;

  static constexpr float kPanFingerSpacing = 80.f;

 private:
  struct Finger {
    std::int64_t pointer;
    Vec2 at;
  };
  std::int64_t NewPointer() { return nextPointer_++; }
  std::vector<InputEvent>& NewFrame();
  // Down now, `steps` moves along the way, the fingers left where they end.
  void Glide(std::vector<Finger>& fingers, const std::vector<Vec2>& ends, int steps);

  Input& input_;
  std::deque<std::vector<InputEvent>> frames_;
  std::vector<Finger> held_;
  std::int64_t nextPointer_ = 1;
};

}  // namespace voxelle
