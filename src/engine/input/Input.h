#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/ButtonTracker.h"
#include "engine/input/IInputSource.h"
#include "engine/input/IPointerOverUi.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Vec2.h"

namespace voxelle {

// This frame's touches, primary pointer, mouse and keys. Reach it through
// Runtime::Current().input(). Window backends and test scripts push events
// (or act as sources that are asked for them); at the start of each frame,
// before any behaviour runs, the queued events become the frame's state,
// which then holds still for the whole frame.
//
// Screen positions are pixels with the origin at the BOTTOM-left corner and
// y growing upward.
//
// The mouse's left button stands in for a finger when no finger is on the
// screen, so a desktop drag is a one-finger touch. The primary pointer is
// held while any finger (or that stand-in) is down and sits on the first
// finger; it stays where it last was once every finger has gone.
class Input : public FrameStage {
 public:
  // The pointer identifier of the mouse's stand-in finger.
  static constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();

  Input();

  // Queued for the next frame (the current frame's state does not change).
  void Push(InputEvent event);
  // Sources are asked for their events at the start of every frame, in the
  // order added. The caller keeps them alive until it removes them.
  void AddSource(IInputSource* source);
  void RemoveSource(IInputSource* source);
  void BeginFrame() override;

  int touchCount() const { return int(touches_.touches().size()); }
  // Touches are ordered by finger number. Reading past the end is an error;
  // it is logged and an empty touch is returned.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_.touches(); }

  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }    // went down this frame
  bool pointerReleased() const { return pointerReleased_; }  // came up this frame
  Vec2 pointerPosition() const { return pointerPosition_; }

  // 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const { return mouse_.held(button); }
  bool GetMouseButtonDown(int button) const { return mouse_.pressed(button); }
  bool GetMouseButtonUp(int button) const { return mouse_.released(button); }
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseScrollDelta() const { return scroll_; }

  bool GetKey(Key key) const { return keys_.held(int(key)); }
  bool GetKeyDown(Key key) const { return keys_.pressed(int(key)); }
  bool GetKeyUp(Key key) const { return keys_.released(int(key)); }
  // Text typed this frame.
  const std::string& inputString() const { return text_; }

  // The widget layer's answer to "is the pointer over an interface element";
  // null restores the stand-in that always says no.
  void SetPointerOverUi(const IPointerOverUi* provider);
  bool IsPointerOverUi() const;
  bool IsPointerOverUi(const Touch& touch) const;

 private:
  // What an event waits on when it has to wait: one finger, one mouse
  // button or one key. Once an event waits, later ones on the same channel
  // wait behind it, so their order is kept.
  struct Channel {
    int kind;
    std::int64_t id;
    bool operator==(const Channel&) const = default;
  };
  static Channel ChannelOf(const InputEvent& e);
  // False when the event has to wait for the next frame.
  bool Apply(const InputEvent& e);
  bool ApplyMouse(const InputEvent& e);
  void UpdatePointer();

  std::vector<InputEvent> queue_;
  std::vector<InputEvent> waiting_;
  std::vector<IInputSource*> sources_;
  TouchTracker touches_;
  ButtonTracker mouse_{3};
  ButtonTracker keys_{int(Key::Count)};
  Vec2 mousePosition_;
  bool mouseMoved_ = false;
  Vec2 scroll_;
  std::string text_;
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  Vec2 pointerPosition_;
  NoPointerOverUi noUi_;
  const IPointerOverUi* overUi_ = &noUi_;
};

}  // namespace voxelle
