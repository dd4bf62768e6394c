#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace voxelle {

namespace {
enum ChannelKind { kNone, kTouchChannel, kMouseChannel, kKeyChannel };
}  // namespace

Input::Input() = default;

void Input::Push(InputEvent event) { queue_.push_back(std::move(event)); }

void Input::AddSource(IInputSource* source) { sources_.push_back(source); }

void Input::RemoveSource(IInputSource* source) { std::erase(sources_, source); }

Input::Channel Input::ChannelOf(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
    case T::TouchCancel:
      return {kTouchChannel, e.pointer};
    case T::MouseDown:
    case T::MouseUp:
      return {kMouseChannel, e.button};
    case T::MouseMove:
      return {kMouseChannel, 0};  // moves drag the stand-in finger
    case T::KeyDown:
    case T::KeyUp:
      return {kKeyChannel, std::int64_t(e.key)};
    case T::MouseWheel:
    case T::Text:
      break;
  }
  return {kNone, 0};
}

void Input::BeginFrame() {
  for (IInputSource* s : std::vector<IInputSource*>(sources_)) s->PumpEvents(*this);
  touches_.BeginFrame();
  mouse_.BeginFrame();
  keys_.BeginFrame();
  scroll_ = Vec2::Zero();
  text_.clear();
  mouseMoved_ = false;

  std::vector<InputEvent> events = std::move(waiting_);
  waiting_.clear();
  events.insert(events.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_.clear();
  std::vector<Channel> blocked;
  for (InputEvent& e : events) {
    const Channel ch = ChannelOf(e);
    const bool mustWait = ch.kind != kNone && std::find(blocked.begin(), blocked.end(), ch) != blocked.end();
    if (mustWait || !Apply(e)) {
      if (ch.kind != kNone && !mustWait) blocked.push_back(ch);
      waiting_.push_back(std::move(e));
    }
  }
  touches_.EndFrame();
  UpdatePointer();
}

bool Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  using R = TouchTracker::Result;
  switch (e.type) {
    case T::TouchDown:
      return touches_.Down(e.pointer, e.position) == R::Done;
    case T::TouchMove:
      return touches_.Move(e.pointer, e.position) == R::Done;
    case T::TouchUp:
    case T::TouchCancel:
      return touches_.Up(e.pointer, e.position) == R::Done;
    case T::MouseDown:
    case T::MouseUp:
    case T::MouseMove:
      return ApplyMouse(e);
    case T::MouseWheel:
      scroll_ += e.wheel;
      return true;
    case T::KeyDown:
      return keys_.Press(int(e.key));
    case T::KeyUp:
      return keys_.Release(int(e.key));
    case T::Text:
      text_ += e.text;
      return true;
  }
  return true;
}

bool Input::ApplyMouse(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::MouseDown:
      if (mouse_.held(e.button)) break;
      if (!mouse_.Press(e.button)) return false;
      // The left button is a finger only while no real finger is down.
      if (e.button == 0 && !touches_.AnyOtherThan(kMousePointer)) touches_.Down(kMousePointer, e.position);
      break;
    case T::MouseUp:
      if (!mouse_.held(e.button)) break;
      if (!mouse_.Release(e.button)) return false;
      if (e.button == 0 && touches_.IsDown(kMousePointer)) touches_.Up(kMousePointer, e.position);
      break;
    case T::MouseMove:
      if (touches_.IsDown(kMousePointer)) touches_.Move(kMousePointer, e.position);
      break;
    default:
      break;
  }
  mousePosition_ = e.position;
  mouseMoved_ = true;
  return true;
}

void Input::UpdatePointer() {
  const auto& list = touches_.touches();
  const bool wasHeld = pointerHeld_;
  pointerHeld_ = std::any_of(list.begin(), list.end(), [](const Touch& t) { return t.phase != TouchPhase::Ended; });
  pointerPressed_ = pointerHeld_ && !wasHeld;
  pointerReleased_ = !pointerHeld_ && wasHeld;
  if (!list.empty())
    pointerPosition_ = list.front().position;
  else if (mouseMoved_)
    pointerPosition_ = mousePosition_;
}

const Touch& Input::GetTouch(int index) const {
  const auto& list = touches_.touches();
  if (index < 0 || index >= int(list.size())) {
    static const Touch kNoTouch{};
    Log::Error("[Input] GetTouch(" + std::to_string(index) + "): only " + std::to_string(list.size()) +
               " touches this frame");
    return kNoTouch;
  }
  return list[std::size_t(index)];
}

void Input::SetPointerOverUi(const IPointerOverUi* provider) { overUi_ = provider ? provider : &noUi_; }

bool Input::IsPointerOverUi() const { return overUi_->IsPointerOverUi(pointerPosition_, -1); }

bool Input::IsPointerOverUi(const Touch& touch) const {
  return overUi_->IsPointerOverUi(touch.position, touch.fingerId);
}

}  // namespace voxelle
