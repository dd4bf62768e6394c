#pragma once

namespace voxelle {

// A finger (or the mouse, as finger 0) as the window saw it, in drawable
// pixels from the bottom-left corner — the input layer's convention.
struct PointerEvent {
  enum class Phase { Began, Moved, Ended, Canceled };
  Phase phase = Phase::Began;
  long long finger = 0;
  float x = 0;
  float y = 0;
};

}  // namespace voxelle
