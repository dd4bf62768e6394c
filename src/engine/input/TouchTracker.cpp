#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace voxelle {

TouchTracker::Tracked* TouchTracker::Find(std::int64_t pointer) {
  for (Tracked& t : tracked_)
    if (t.pointer == pointer) return &t;
  return nullptr;
}

const TouchTracker::Tracked* TouchTracker::Find(std::int64_t pointer) const {
  for (const Tracked& t : tracked_)
    if (t.pointer == pointer) return &t;
  return nullptr;
}

int TouchTracker::FreeFinger() const {
  for (int id = 0;; ++id)
    if (std::none_of(tracked_.begin(), tracked_.end(), [id](const Tracked& t) { return t.touch.fingerId == id; }))
      return id;
}

void TouchTracker::BeginFrame() {
  std::erase_if(tracked_, [](const Tracked& t) { return t.ended; });
  for (Tracked& t : tracked_) {
    t.began = false;
    t.previous = t.touch.position;
  }
}

TouchTracker::Result TouchTracker::Down(std::int64_t pointer, Vec2 at) {
  if (Tracked* t = Find(pointer)) {
    if (t->ended) return Result::Wait;  // the old touch still reports Ended this frame
    return Move(pointer, at);           // a repeated down is just where the finger is
  }
  Tracked t;
  t.pointer = pointer;
  t.touch.fingerId = FreeFinger();
  t.touch.position = at;
  t.previous = at;
  t.began = true;
  tracked_.push_back(t);
  return Result::Done;
}

TouchTracker::Result TouchTracker::Move(std::int64_t pointer, Vec2 at) {
  Tracked* t = Find(pointer);
  if (t == nullptr || t->ended) return Result::Done;  // a stray move: nothing is down
  // A finger that came down this frame is seen where it came down; on a
  // slow frame its first moves would otherwise move the start of the drag.
  if (t->began) return Result::Wait;
  t->touch.position = at;
  return Result::Done;
}

TouchTracker::Result TouchTracker::Up(std::int64_t pointer, Vec2 at) {
  Tracked* t = Find(pointer);
  if (t == nullptr || t->ended) return Result::Done;
  if (t->began) return Result::Wait;
  t->touch.position = at;
  t->ended = true;
  return Result::Done;
}

void TouchTracker::EndFrame() {
  touches_.clear();
  for (Tracked& t : tracked_) {
    Touch& touch = t.touch;
    if (t.began) {
      touch.phase = TouchPhase::Began;
      touch.deltaPosition = Vec2::Zero();
    } else {
      touch.deltaPosition = touch.position - t.previous;
      touch.phase =
          t.ended ? TouchPhase::Ended : (touch.position != t.previous ? TouchPhase::Moved : TouchPhase::Stationary);
    }
    touches_.push_back(touch);
  }
  std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

bool TouchTracker::IsDown(std::int64_t pointer) const {
  const Tracked* t = Find(pointer);
  return t != nullptr && !t->ended;
}

bool TouchTracker::AnyOtherThan(std::int64_t pointer) const {
  return std::any_of(tracked_.begin(), tracked_.end(), [pointer](const Tracked& t) { return t.pointer != pointer; });
}

}  // namespace voxelle
