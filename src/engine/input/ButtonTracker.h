#pragma once
#include <vector>

namespace voxelle {

// Held / pressed-this-frame / released-this-frame for a set of buttons
// (keys, mouse buttons). A button changes at most once per frame: a second
// change in the same frame must wait for the next one, so a press and
// release that arrive together are still seen as a press, then a release.
class ButtonTracker {
 public:
  explicit ButtonTracker(int count) : state_(std::size_t(count)) {}

  void BeginFrame();
  // False when the button already changed this frame: try again next frame.
  bool Press(int button);
  bool Release(int button);
  bool ChangedThisFrame(int button) const { return Valid(button) && state_[std::size_t(button)].changed; }

  bool held(int button) const { return Valid(button) && state_[std::size_t(button)].held; }
  bool pressed(int button) const { return Valid(button) && state_[std::size_t(button)].pressed; }
  bool released(int button) const { return Valid(button) && state_[std::size_t(button)].released; }

 private:
  struct State {
    bool held = false, pressed = false, released = false, changed = false;
  };
  bool Valid(int b) const { return b >= 0 && std::size_t(b) < state_.size(); }
  std::vector<State> state_;
};

}  // namespace voxelle
