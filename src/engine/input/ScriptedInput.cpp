#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace voxelle {

ScriptedInput::ScriptedInput(Input& input) : input_(input) { input_.AddSource(this); }

ScriptedInput::~ScriptedInput() { input_.RemoveSource(this); }

void ScriptedInput::PumpEvents(Input& input) {
  if (frames_.empty()) return;
  for (InputEvent& e : frames_.front()) input.Push(std::move(e));
  frames_.pop_front();
}

std::vector<InputEvent>& ScriptedInput::NewFrame() {
  frames_.emplace_back();
  return frames_.back();
}

void ScriptedInput::Glide(std::vector<Finger>& fingers, const std::vector<Vec2>& ends, int steps) {
  std::vector<Vec2> starts;
  for (const Finger& f : fingers) starts.push_back(f.at);
  for (int k = 1; k <= steps; ++k) {
    auto& frame = NewFrame();
    const float s = float(k) / float(steps);
    for (std::size_t i = 0; i < fingers.size(); ++i) {
      fingers[i].at = starts[i] + (ends[i] - starts[i]) * s;
      frame.push_back(InputEvent::TouchMove(fingers[i].pointer, fingers[i].at));
    }
  }
}

ScriptedInput& ScriptedInput::Tap(Vec2 at) {
  const std::int64_t p = NewPointer();
  NewFrame().push_back(InputEvent::TouchDown(p, at));
  NewFrame().push_back(InputEvent::TouchUp(p, at));
  return *this;
}

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int frames, bool release) {
  std::vector<Finger> f = {{NewPointer(), from}};
  NewFrame().push_back(InputEvent::TouchDown(f[0].pointer, from));
  Glide(f, {to}, std::max(frames, 1));
  if (release)
    NewFrame().push_back(InputEvent::TouchUp(f[0].pointer, to));
  else
    held_.push_back(f[0]);
  return *this;
}

ScriptedInput& ScriptedInput::Continue(Vec2 to, int frames) {
  if (held_.empty()) return *this;
  std::vector<Finger> f = {held_.back()};
  Glide(f, {to}, std::max(frames, 1));
  held_.back() = f[0];
  return *this;
}

ScriptedInput& ScriptedInput::Release() {
  if (held_.empty()) return *this;
  auto& frame = NewFrame();
  for (const Finger& f : held_) frame.push_back(InputEvent::TouchUp(f.pointer, f.at));
  held_.clear();
  return *this;
}

ScriptedInput& ScriptedInput::Hold(Vec2 at, int frames) {
  const std::int64_t p = NewPointer();
  NewFrame().push_back(InputEvent::TouchDown(p, at));
  Wait(frames);
  NewFrame().push_back(InputEvent::TouchUp(p, at));
  return *this;
}

ScriptedInput& ScriptedInput::Pinch(Vec2 center, float startDistance, float endDistance, int frames) {
  const Vec2 half0{startDistance * 0.5f, 0}, half1{endDistance * 0.5f, 0};
  std::vector<Finger> f = {{NewPointer(), center - half0}, {NewPointer(), center + half0}};
  auto& down = NewFrame();
  for (const Finger& x : f) down.push_back(InputEvent::TouchDown(x.pointer, x.at));
  Glide(f, {center - half1, center + half1}, std::max(frames, 1));
  auto& up = NewFrame();
  for (const Finger& x : f) up.push_back(InputEvent::TouchUp(x.pointer, x.at));
  return *this;
}

ScriptedInput& ScriptedInput::Pan(Vec2 from, Vec2 to, int frames) {
  const Vec2 half{kPanFingerSpacing * 0.5f, 0};
  std::vector<Finger> f = {{NewPointer(), from - half}, {NewPointer(), from + half}};
  auto& down = NewFrame();
  for (const Finger& x : f) down.push_back(InputEvent::TouchDown(x.pointer, x.at));
  Glide(f, {to - half, to + half}, std::max(frames, 1));
  auto& up = NewFrame();
  for (const Finger& x : f) up.push_back(InputEvent::TouchUp(x.pointer, x.at));
  return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
  for (int i = 0; i < frames; ++i) NewFrame();
  return *this;
}

ScriptedInput& ScriptedInput::Events(std::vector<InputEvent> events) {
  NewFrame() = std::move(events);
  return *this;
}

}  // namespace voxelle
