#pragma once

namespace voxelle {

class Input;

// Something that produces input events: a window backend, or a script of
// gestures. Input asks each source for its events at the very start of the
// frame, before it works out the frame's touches.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  virtual void PumpEvents(Input& input) = 0;
};

}  // namespace voxelle
