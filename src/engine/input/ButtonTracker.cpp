#include "engine/input/ButtonTracker.h"

namespace voxelle {

void ButtonTracker::BeginFrame() {
  for (State& s : state_) s.pressed = s.released = s.changed = false;
}

bool ButtonTracker::Press(int b) {
  if (!Valid(b)) return true;  // unknown buttons are dropped, never kept waiting
  State& s = state_[std::size_t(b)];
  if (s.held) return true;  // already down: nothing changes
  if (s.changed) return false;
  s.held = s.pressed = s.changed = true;
  return true;
}

bool ButtonTracker::Release(int b) {
  if (!Valid(b)) return true;
  State& s = state_[std::size_t(b)];
  if (!s.held) return true;
  if (s.changed) return false;
  s.held = false;
  s.released = s.changed = true;
  return true;
}

}  // namespace voxelle
