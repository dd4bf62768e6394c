#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace voxelle {

// Turns finger downs, moves and lifts into the touches of each frame, the
// way a phone reports them. Each finger changes phase at most once a frame:
// a lift in the frame its finger came down waits for the next frame, so
// even the quickest tap shows Began, then Ended. Fingers get the lowest
// number not in use, so the first finger down is finger 0.
class TouchTracker {
 public:
  enum class Result { Done, Wait };  // Wait: hand the event in again next frame

  // Drops the touches that ended last frame and marks where the others were.
  void BeginFrame();
  Result Down(std::int64_t pointer, Vec2 at);
  Result Move(std::int64_t pointer, Vec2 at);
  Result Up(std::int64_t pointer, Vec2 at);
  // Works out phases and movements once this frame's events are in.
  void EndFrame();

  const std::vector<Touch>& touches() const { return touches_; }
  // A finger of this pointer is down and has not been lifted.
  bool IsDown(std::int64_t pointer) const;
  // Some finger other than `pointer` is on the screen (or just left it).
  bool AnyOtherThan(std::int64_t pointer) const;

 private:
  struct Tracked {
    std::int64_t pointer = 0;
    Touch touch;
    Vec2 previous;
    bool began = false;
    bool ended = false;
  };
  Tracked* Find(std::int64_t pointer);
  const Tracked* Find(std::int64_t pointer) const;
  int FreeFinger() const;

  std::vector<Tracked> tracked_;
  std::vector<Touch> touches_;  // this frame's touches, by finger number
};

}  // namespace voxelle
